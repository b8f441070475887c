#include "window_placement.h"

#include <algorithm>
#include <optional>

#include "value_text.h"

namespace zelvoth {

namespace {

int fit_on_axis(int start, int length, int area_start, int area_end) {
    return std::max(std::min(start, area_end - length), area_start);
}

int screen_size(tk::Interp& tk, const char* what, const std::string& path) {
    return static_cast<int>(read_integer(tk.call({"winfo", what, path})).value_or(0));
}

}  // namespace

WindowPosition fit_in_area(WindowPosition wanted, int width, int height, const ScreenRect& area) {
    return {fit_on_axis(wanted.x, width, area.left, area.right),
            fit_on_axis(wanted.y, height, area.top, area.bottom)};
}

std::string on_screen_geometry(tk::Interp& tk, const std::string& path, int width, int height,
                               WindowPosition wanted) {
    const std::optional<ScreenRect> work_area = screen_work_area();
    const ScreenRect area = work_area.value_or(ScreenRect{
        0, 0, screen_size(tk, "screenwidth", path), screen_size(tk, "screenheight", path)});
    const ScreenRect frame = window_frame_margins();
    const bool known = area.right > area.left && area.bottom > area.top;
    const WindowPosition position = known ? fit_in_area(wanted, width + frame.left + frame.right,
                                                        height + frame.top + frame.bottom, area)
                                          : wanted;
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(position.x) +
           "+" + std::to_string(position.y);
}

}  // namespace zelvoth
