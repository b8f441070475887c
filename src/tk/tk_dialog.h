// The toolkit's modal dialogs: the save-file dialog and the message box.
//
// Both run a local event loop. When the user closes the main window while
// one is open, the dialog goes with it: that counts as a cancel, not as a
// failure.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tk_interp.h"

namespace zelvoth::tk {

struct SaveFileOptions {
    std::string parent;  // path of the owning window, e.g. "."
    std::string title;
    std::vector<std::pair<std::string, std::string>> filetypes;  // {label, pattern}
    std::string defaultextension;                                // e.g. ".gcode"
    std::string initialfile;
};

// Shows tk_getSaveFile modally; returns the chosen path, or "" on cancel.
std::string ask_save_file(Interp& interp, const SaveFileOptions& options);

// Makes Tk's own file dialogs, those of X11, list no hidden files and
// folders (names starting with a dot) until the user ticks their "Show
// Hidden Files and Directories" box, which the dialogs then offer. Call it
// once, before the first dialog: the box keeps the user's choice from one
// dialog to the next. The native dialogs of other systems follow the
// system's own setting, so there it does nothing.
void hide_hidden_files(Interp& interp);

struct MessageBoxOptions {
    std::string parent;  // path of the owning window, e.g. "."
    std::string icon;    // "error", "info", "question" or "warning"
    std::string title;
    std::string message;
};

// Shows tk_messageBox modally with an OK button until the user dismisses it.
void show_message_box(Interp& interp, const MessageBoxOptions& options);

}  // namespace zelvoth::tk
