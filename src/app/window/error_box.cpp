/*
 * Words failure texts as sentences for message boxes and shows a failed start in a box: the
 * system's own box if it shows one, else one from a Tk interpreter made just for it.
 */
#include "error_box.h"

#include <exception>

#include "console.h"
#include "tk_dialog.h"
#include "tk_interp.h"
#include "window_icon.h"

namespace zelvoth::app {

std::string sentence(std::string text) {
    // Only an ASCII lower-case first letter is raised: "cannot read" becomes "Cannot read", while
    // a digit, quote or non-ASCII first byte stays as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

void show_start_failure(std::string_view app_name, const std::string& cause) {
    const std::string title = "Cannot start Zelvoth";
    if (show_system_error_box(title, sentence(cause))) {
        return;
    }
    try {
        // This interpreter lives only for this block; its root window is withdrawn so that the box
        // shows alone.
        tk::Interp interp(app_name);
        gui::show_window_icon(interp);
        interp.call({"wm", "withdraw", "."});
        tk::show_message_box(interp, {"", "error", title, sentence(cause)});
    } catch (const std::exception&) {
        // Without a box the report on standard error has to do.
    }
}

}  // namespace zelvoth::app
