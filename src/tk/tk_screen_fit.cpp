#include "tk_screen_fit.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace zelvoth::tk {
namespace {

int fit_on_axis(int start, int length, int area_start, int area_end) {
    return std::max(std::min(start, area_end - length), area_start);
}

int integer_of(Interp& interp, const Words& words) {
    return static_cast<int>(interp.result_of(words).real().value_or(0.0));
}

int winfo(Interp& interp, const char* what, const std::string& path) {
    return integer_of(interp, {"winfo", what, path});
}

}  // namespace

WindowPosition fit_in_area(WindowPosition wanted, int width, int height, const ScreenRect& area) {
    return {fit_on_axis(wanted.x, width, area.left, area.right),
            fit_on_axis(wanted.y, height, area.top, area.bottom)};
}

ScreenRect work_area(Interp& interp, const std::string& path) {
    const std::optional<ScreenRect> area = screen_work_area();
    if (area && area->right > area->left && area->bottom > area->top) {
        return *area;
    }
    return {0, 0, winfo(interp, "screenwidth", path), winfo(interp, "screenheight", path)};
}

WindowPosition frame_position(Interp& interp, const std::string& path) {
    // "WxH+X+Y"; X and Y may be negative ("+-8").
    const std::string geometry = interp.call({"wm", "geometry", path});
    const std::size_t first = geometry.find('+');
    const std::size_t second = geometry.find('+', first + 1);
    if (first == std::string::npos || second == std::string::npos) {
        return {};
    }
    return {std::stoi(geometry.substr(first + 1, second - first - 1)),
            std::stoi(geometry.substr(second + 1))};
}

ScreenRect frame_margins(Interp& interp, const std::string& path) {
    const bool with_menu_bar = !interp.call({path, "cget", "-menu"}).empty();
    const ScreenRect system = window_frame_margins(with_menu_bar);
    if (interp.call({"winfo", "ismapped", path}) != "1") {
        return system;
    }
    const WindowPosition frame = frame_position(interp, path);
    const int left = winfo(interp, "rootx", path) - frame.x;
    const int top = winfo(interp, "rooty", path) - frame.y;
    if (left < 0 || top < 0 || (left == 0 && top == 0)) {
        return system;  // not framed yet
    }
    // The frame's right and bottom edges are as wide as its left one.
    return {left, top, std::max(left, system.right), std::max(left, system.bottom)};
}

void fit_on_screen(Interp& interp, const std::string& path, const ScreenRect& margins) {
    const ScreenRect area = work_area(interp, path);
    if (area.right <= area.left || area.bottom <= area.top) {
        return;
    }
    const WindowPosition now = frame_position(interp, path);
    // A window not yet shown takes the size it asks for when it is.
    const bool mapped = interp.call({"winfo", "ismapped", path}) == "1";
    const int width =
        winfo(interp, mapped ? "width" : "reqwidth", path) + margins.left + margins.right;
    const int height =
        winfo(interp, mapped ? "height" : "reqheight", path) + margins.top + margins.bottom;
    const WindowPosition fitted = fit_in_area(now, width, height, area);
    if (fitted.x != now.x || fitted.y != now.y) {
        interp.call({"wm", "geometry", path,
                     "+" + std::to_string(fitted.x) + "+" + std::to_string(fitted.y)});
    }
}

KeepOnScreen::KeepOnScreen(Interp& interp, std::string path)
    : interp_(interp), path_(std::move(path)) {
    fit_ = Command(interp_, [this](const std::vector<std::string>&) {
        if (interp_.call({"winfo", "exists", path_}) == "1") {
            fit_on_screen(interp_, path_, frame_margins(interp_, path_));
        }
        return std::string();
    });
    on_map_ = Command(interp_, [this](const std::vector<std::string>& args) {
        // The toplevel's binding also sees the Map events of its children.
        if (done_ || args.empty() || args.front() != path_) {
            return std::string();
        }
        done_ = true;
        // Moved once Tk has taken in the window manager's framing, which
        // the events after the Map event tell it.
        interp_.call({"after", "idle", Word::list({fit_.name()})});
        return std::string();
    });
    interp_.call({"bind", path_, "<Map>", Word::list({on_map_.name(), "%W"})});
}

KeepOnScreen::~KeepOnScreen() {
    try {
        // A move still waiting would call a command that goes with this
        // object, whether or not the window is still there.
        interp_.call({"after", "cancel", Word::list({fit_.name()})});
        if (interp_.has_main_window() && interp_.call({"winfo", "exists", path_}) == "1") {
            interp_.call({"bind", path_, "<Map>", ""});
        }
    } catch (const TclError&) {
    }
}

}  // namespace zelvoth::tk
