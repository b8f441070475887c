#include "window_placement.h"

namespace zelvoth {

std::string on_screen_geometry(tk::Interp& tk, const std::string& path, int width, int height,
                               WindowPosition wanted) {
    const ScreenRect area = tk::work_area(tk, path);
    // A menu bar given to the window before it is placed (Tk's -menu) is
    // part of the system's frame on Windows. Where the window manager
    // draws the frame, tk::KeepOnScreen moves the window once it is framed.
    const ScreenRect frame = tk::frame_margins(tk, path);
    const bool known = area.right > area.left && area.bottom > area.top;
    const WindowPosition position = known
                                        ? tk::fit_in_area(wanted, width + frame.left + frame.right,
                                                          height + frame.top + frame.bottom, area)
                                        : wanted;
    return std::to_string(width) + "x" + std::to_string(height) + "+" + std::to_string(position.x) +
           "+" + std::to_string(position.y);
}

}  // namespace zelvoth
