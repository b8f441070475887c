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

struct MessageBoxOptions {
    std::string parent;  // path of the owning window, e.g. "."
    std::string icon;    // "error", "info", "question" or "warning"
    std::string title;
    std::string message;
};

// Shows tk_messageBox modally with an OK button until the user dismisses it.
void show_message_box(Interp& interp, const MessageBoxOptions& options);

// Shows tk_messageBox in an interpreter of its own, with no other window,
// for a program whose own window cannot open; `options.parent` is not
// used. Returns false when Tk cannot start (no display) or the box fails.
bool show_lone_message_box(const MessageBoxOptions& options);

}  // namespace zelvoth::tk
