#include "tk_dialog.h"

namespace zelvoth::tk {
namespace {

// Runs a modal dialog command. Returns "" when the main window was
// destroyed while the dialog was open: the dialog's own clean-up then fails
// on the vanished application, which is no failure of the caller's.
std::string run_dialog(Interp& interp, const Words& words) {
    try {
        return interp.call(words);
    } catch (const TclError&) {
        if (!interp.has_main_window()) {
            return "";
        }
        throw;
    }
}

}  // namespace

std::string ask_save_file(Interp& interp, const SaveFileOptions& options) {
    Words filetypes;
    for (const auto& [label, pattern] : options.filetypes) {
        filetypes.push_back(Word::list({label, pattern}));
    }
    Words words{"tk_getSaveFile"};
    if (!options.parent.empty()) {
        words.insert(words.end(), {"-parent", options.parent});
    }
    words.insert(words.end(),
                 {"-title", options.title, "-filetypes", Word::list(filetypes), "-defaultextension",
                  options.defaultextension, "-initialfile", options.initialfile});
    return run_dialog(interp, words);
}

void hide_hidden_files(Interp& interp) {
    if (interp.call({"tk", "windowingsystem"}) != "x11") {
        return;
    }
    // Both settings are variables of the dialogs' script, which Tk loads
    // at the first dialog and which then sets them to its own defaults. A
    // call with an unknown option loads it and fails before it opens
    // anything.
    try {
        interp.call({"tk_getOpenFile", "-load-only"});
    } catch (const TclError&) {
    }
    interp.call({"set", "::tk::dialog::file::showHiddenBtn", 1});
    interp.call({"set", "::tk::dialog::file::showHiddenVar", 0});
}

void show_message_box(Interp& interp, const MessageBoxOptions& options) {
    Words words{"tk_messageBox"};
    if (!options.parent.empty()) {
        words.insert(words.end(), {"-parent", options.parent});
    }
    words.insert(words.end(), {"-icon", options.icon, "-type", "ok", "-title", options.title,
                               "-message", options.message});
    run_dialog(interp, words);
}

}  // namespace zelvoth::tk
