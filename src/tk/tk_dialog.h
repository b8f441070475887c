// The toolkit's modal dialogs: the file dialogs, the message box and a
// question with buttons of the caller's own.
//
// Each runs a local event loop. When the user closes the main window while
// one is open, the dialog goes with it: that counts as a cancel, not as a
// failure.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tk_interp.h"
#include "tk_screen_fit.h"

namespace zelvoth::tk {

// {label, pattern} pairs, e.g. {"G-code files", "*.gcode"}.
using FileTypes = std::vector<std::pair<std::string, std::string>>;

struct SaveFileOptions {
    std::string parent;  // path of the owning window, e.g. "."
    std::string title;
    FileTypes filetypes;
    std::string defaultextension;  // e.g. ".gcode"
    std::string initialfile;
    std::string initialdir;  // empty: the dialog's own default
};

// Shows tk_getSaveFile modally; returns the chosen path, or none on cancel.
std::optional<std::string> ask_save_file(Interp& interp, const SaveFileOptions& options);

struct OpenFileOptions {
    std::string parent;  // path of the owning window, e.g. "."
    std::string title;
    FileTypes filetypes;
    std::string initialdir;  // empty: the dialog's own default
};

// Shows tk_getOpenFile modally for one existing file; returns its path, or
// none on cancel.
std::optional<std::string> ask_open_file(Interp& interp, const OpenFileOptions& options);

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
    std::string detail{};  // a plainer text under the message; empty for none
};

// Shows tk_messageBox modally with an OK button until the user dismisses it.
void show_message_box(Interp& interp, const MessageBoxOptions& options);

struct QuestionOptions {
    std::string parent;  // path of the owning window, e.g. "."
    std::string icon;    // "error", "info", "question", "warning" or "" for none
    std::string title;
    std::string message;
    std::string detail;                // a plainer text under the message; empty for none
    std::vector<std::string> buttons;  // their texts, left to right
    std::size_t default_button = 0;    // has the focus at first; Return presses it
    std::size_t cancel_button = 0;     // Escape and closing the question press it
};

// Asks a question in a small themed dialog, modal to its parent, with the
// buttons of `options`, and waits for the answer. Return presses the
// button that has the focus (at first the default one), Escape the cancel
// one. Returns the index of the button pressed; closing the question, or
// the main window while it is open, answers the cancel button.
std::size_t ask_question(Interp& interp, const QuestionOptions& options);

// The window of a modal dialog of the caller's own, a child of `owner`
// named after `stem`: a themed "Dialog" toplevel, withdrawn until show(),
// titled `title`, with `on_close` as the window manager's close button, and
// transient to an owner that is shown. Where it still stands when this
// object goes (a failure while building or asking), it is destroyed, so
// that no binding outlives the commands it calls.
class DialogWindow {
public:
    DialogWindow(Interp& interp, const std::string& owner, const std::string& stem,
                 const std::string& title, const Word& on_close);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    const std::string& path() const { return path_; }
    bool exists() const;
    // Places it over its owner, wholly on the screen, and shows it, with
    // the focus on `focus` and the grab on the dialog.
    void show(const std::string& focus);
    // Gives back the focus and grab that show() took, which destroys it.
    void close(const std::string& focus);

private:
    Interp& interp_;
    std::string owner_;
    std::string path_;
    std::unique_ptr<KeepOnScreen> on_screen_;
};

}  // namespace zelvoth::tk
