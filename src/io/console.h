// The console of the window program, which on Windows has none of its own,
// and the system's error box for a start that fails.
#pragma once

#include <string>

namespace zelvoth {

// Lets the window program's lines on standard output and standard error
// reach the user. A Windows program of the GUI subsystem opens no console:
// streams redirected to a file or a pipe stay as they are; streams that
// lead nowhere are connected to the console of the program that started
// it (cmd, PowerShell), when there is one; started from Explorer it stays
// without. Elsewhere the streams are right as they are.
void connect_console_streams();

// Shows `text` in the system's own error box titled `title` until the user
// dismisses it, and returns true; returns false where the system has no
// such box (X11), for the caller to show one of its own.
bool show_system_error_box(const std::string& title, const std::string& text);

}  // namespace zelvoth
