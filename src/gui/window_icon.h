// What the desktop knows the program's windows by: their class, which the
// menu entry names as its StartupWMClass, and their icon.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tk_interp.h"

namespace zelvoth::gui {

// The application name to start Tk with (tk::Interp): it makes the
// windows' class "Zelvoth".
inline constexpr std::string_view app_name = "zelvoth";

// Gives every window of `interp`, the main window and those still to come
// (dialogs, message boxes), Zelvoth's icon at each size embedded in the
// program, for the title bar, the taskbar and the task switcher. Returns
// the names of the photo images it made.
std::vector<std::string> show_window_icon(tk::Interp& interp);

}  // namespace zelvoth::gui
