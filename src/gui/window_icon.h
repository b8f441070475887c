// The icon of the program's windows.
#pragma once

#include <string>
#include <vector>

#include "tk_interp.h"

namespace zelvoth::gui {

// Gives every window of `interp`, the main window and those still to come
// (dialogs, message boxes), Zelvoth's icon at each size embedded in the
// program, for the title bar, the taskbar and the task switcher. Returns
// the names of the photo images it made.
std::vector<std::string> show_window_icon(tk::Interp& interp);

}  // namespace zelvoth::gui
