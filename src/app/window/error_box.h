// The error boxes of the window program.
#pragma once

#include <string>
#include <string_view>

namespace zelvoth::app {

// The text with its first letter in upper case, for a message box.
std::string sentence(std::string text);

// Shows `cause` in an error box titled "Cannot start Zelvoth", for a start
// that fails before the main window opens, and returns when the user has
// dismissed it: the system's own box where there is one (Windows), else
// Tk's, started under the name `app_name`. Shows nothing when Tk cannot
// start either, e.g. with no display: the caller reports the failure on
// standard error as well.
void show_start_failure(std::string_view app_name, const std::string& cause);

}  // namespace zelvoth::app
