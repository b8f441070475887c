#include <windows.h>

#include "screen.h"

namespace zelvoth {

std::optional<ScreenRect> screen_work_area() {
    RECT area{};
    if (!SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) {
        return std::nullopt;
    }
    return ScreenRect{area.left, area.top, area.right, area.bottom};
}

ScreenRect window_frame_margins() {
    // The styles Tk gives a top-level window that cannot be resized.
    RECT outer{0, 0, 0, 0};
    if (!AdjustWindowRectEx(&outer, WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, FALSE,
                            0)) {
        return {};
    }
    return ScreenRect{-outer.left, -outer.top, outer.right, outer.bottom};
}

}  // namespace zelvoth
