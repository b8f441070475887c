#include "beside_placement.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "value_text.h"

namespace zelvoth {

namespace {

int winfo(tk::Interp& tk, const char* what, const std::string& path) {
    return static_cast<int>(read_integer(tk.call({"winfo", what, path})).value_or(0));
}

// The corner of a "WxH+X+Y" geometry, where X and Y may be negative
// ("+-8"); nullopt for one measured from the right or bottom edge.
std::optional<WindowPosition> frame_corner(const std::string& geometry) {
    const std::size_t at = geometry.find('+');
    const std::size_t between = at == std::string::npos ? at : geometry.find('+', at + 1);
    if (between == std::string::npos) {
        return std::nullopt;
    }
    const std::optional<std::int64_t> x = read_integer(geometry.substr(at + 1, between - at - 1));
    const std::optional<std::int64_t> y = read_integer(geometry.substr(between + 1));
    if (!x || !y) {
        return std::nullopt;
    }
    return WindowPosition{static_cast<int>(*x), static_cast<int>(*y)};
}

}  // namespace

WindowPosition beside_or_over(const ScreenRect& owner, int width, int height,
                              const ScreenRect& area) {
    int x = area.right - width;  // over the owner, at the area's right edge
    if (area.right - owner.right >= width) {
        x = owner.right;
    } else if (owner.left - area.left >= width) {
        x = owner.left - width;
    }
    return fit_in_area({x, owner.top}, width, height, area);
}

ScreenRect work_area_of(tk::Interp& tk, const std::string& path) {
    const std::optional<ScreenRect> area = screen_work_area();
    if (area && area->right > area->left && area->bottom > area->top) {
        return *area;
    }
    return {0, 0, winfo(tk, "screenwidth", path), winfo(tk, "screenheight", path)};
}

ScreenRect frame_of(tk::Interp& tk, const std::string& path) {
    const ScreenRect least = window_frame_margins(false);
    if (tk.call({"winfo", "ismapped", path}) != "1") {
        return least;
    }
    // "wm geometry" gives the frame's corner, "winfo root*" the content's.
    const std::optional<WindowPosition> corner =
        frame_corner(tk.call({"wm", "geometry", path}));
    if (!corner) {
        return least;
    }
    const int frame_x = corner->x;
    const int frame_y = corner->y;
    const int side = std::max(winfo(tk, "rootx", path) - frame_x, least.left);
    const int top = std::max(winfo(tk, "rooty", path) - frame_y, least.top);
    return {side, top, std::max(side, least.right), std::max(side, least.bottom)};
}

}  // namespace zelvoth
