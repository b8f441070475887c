/*
 * Gives no work area and zero frame margins; the window manager handles both.
 */
#include "screen.h"

namespace zelvoth {

std::optional<ScreenRect> screen_work_area() {
    return std::nullopt;
}

ScreenRect window_frame_margins() {
    return {};
}

}  // namespace zelvoth
