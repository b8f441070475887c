// Where the main window opens: at the position the layout gives it, moved
// just enough to lie wholly on the screen.
#pragma once

#include <string>

#include "screen.h"
#include "tk_interp.h"

namespace zelvoth {

struct WindowPosition {
    int x = 0;
    int y = 0;
};

// The position nearest `wanted` for the top-left corner of a window of
// `width` x `height` pixels (its frame included) at which the window lies
// inside `area`: moved left or up when it would reach past the right or
// bottom edge, then right or down onto the left or top edge. A window
// larger than the area keeps its top-left corner in the area.
WindowPosition fit_in_area(WindowPosition wanted, int width, int height, const ScreenRect& area);

// The "WxH+X+Y" geometry of the top-level window `path` with content of
// `width` x `height` pixels at `wanted`, fitted into the screen's work area
// (the whole screen where the system names none) with the system's frame
// around it.
std::string on_screen_geometry(tk::Interp& tk, const std::string& path, int width, int height,
                               WindowPosition wanted);

}  // namespace zelvoth
