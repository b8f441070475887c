// Where the main window opens: at the position the layout gives it, moved
// just enough to lie wholly on the screen.
#pragma once

#include <string>

#include "tk_interp.h"
#include "tk_screen_fit.h"

namespace zelvoth {

using tk::WindowPosition;

// The "WxH+X+Y" geometry of the top-level window `path` with content of
// `width` x `height` pixels at `wanted`, fitted into the screen's work area
// (the whole screen where the system names none) with the system's frame
// around it, the window's menu bar included when it already has one.
std::string on_screen_geometry(tk::Interp& tk, const std::string& path, int width, int height,
                               WindowPosition wanted);

}  // namespace zelvoth
