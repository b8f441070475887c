/*
 * Runs modal dialogs on Tk. The file dialogs and the message box call Tk's own commands through
 * run_dialog. ask_question builds its own window with Question, which registers three Commands
 * that its buttons and key bindings call by name, and then makes a DialogWindow. Question::ask
 * shows the window and turns the event loop until a command sets answer_ or the window or the main
 * window goes. A TclError raised once the main window has vanished counts as a cancel, not a
 * failure.
 */
#include "tk_dialog.h"

#include <tcl.h>

#include <optional>
#include <stdexcept>
#include <utility>

#include "file_paths.h"
#include "tk_command.h"
#include "tk_style.h"
#include "tk_widget.h"

namespace zelvoth::tk {
namespace {

// Runs a modal dialog command. Returns "" when the main window was
// destroyed while the dialog was open: the dialog's own clean-up then fails
// on the vanished application, which is no failure of the caller's.
// The file dialogs answer "" when they are cancelled, and "/" between the
// parts of a path on every system; the path goes on in the system's form.
std::optional<std::string> chosen_path(const std::string& answer) {
    // Only a non-empty answer is converted; the empty one stands for a cancel.
    return answer.empty() ? std::nullopt : std::optional<std::string>(shown_path(answer));
}

std::string run_dialog(Interp& interp, const Words& words) {
    try {
        return interp.call(words);
    } catch (const TclError&) {
        // The check runs after the failure: the main window's absence at that moment is what marks
        // the error as the dialog's clean-up rather than the caller's.
        if (!interp.has_main_window()) {
            return "";
        }
        throw;
    }
}

// Each pair becomes a two-word list and the whole a list of those lists, so a label with spaces
// such as "G-code files" stays one element.
Word filetypes_word(const FileTypes& filetypes) {
    Words items;
    for (const auto& [label, pattern] : filetypes) {
        items.push_back(Word::list({label, pattern}));
    }
    return Word::list(items);
}

// An empty value drops both the option and its value, so Tk falls back to its own default.
void add_option(Words& words, const char* option, const std::string& value) {
    if (!value.empty()) {
        words.insert(words.end(), {option, value});
    }
}

// Tk's images for the message icons, named as tk_messageBox names the icons.
std::string icon_image(Interp& interp, const std::string& icon) {
    if (icon.empty()) {
        return "";
    }
    // Only "info" is renamed, to Tk's "information"; "error", for instance, gives
    // ::tk::icons::error.
    const std::string image = "::tk::icons::" + (icon == "info" ? "information" : icon);
    // The image is used only if Tk has created it; otherwise the question shows no icon instead of
    // failing on an unknown image.
    for (const Word& name : interp.result_of({"image", "names"}).items()) {
        if (name.text() == image) {
            return image;
        }
    }
    return "";
}

// The question's window and what it shows, laid out as Tk's own message
// box on X11 lays out its own: icon and texts above, buttons below.
class Question {
public:
    // Members are built in declaration order, so choose_ exists before window_'s constructor uses
    // choose() for the close button. The commands capture this, which is why copying is deleted.
    Question(Interp& interp, const QuestionOptions& options)
        : interp_(interp),
          options_(options),
          parent_(options.parent.empty() ? "." : options.parent),
          choose_(interp,
                  [this](const std::vector<std::string>& args) {
                      // Buttons and Escape pass their index as the only argument, e.g. "2" gives
                      // 2; setting answer_ ends the loop in ask().
                      answer_ = std::stoul(args.at(0));
                      return std::string();
                  }),
          press_focused_(interp,
                         [this](const std::vector<std::string>&) {
                             // With the focus on no button, e.g. on the dialog itself, Return
                             // answers the default button.
                             answer_ = focused_button().value_or(options_.default_button);
                             return std::string();
                         }),
          show_default_(interp,
                        [this](const std::vector<std::string>& args) {
                            // args: the window that gained or lost the focus, and "active"
                            // or "normal".
                            for (std::size_t i = 0; i < options_.buttons.size(); ++i) {
                                // The binding sits on the toplevel's tag, so %W can be any window
                                // inside; only the button whose path matches is reconfigured.
                                if (args.at(0) == button(i)) {
                                    interp_.call({button(i), "configure", "-default", args.at(1)});
                                }
                            }
                            return std::string();
                        }),
          window_(interp, parent_, "zelvoth_question", options.title,
                  choose(options.cancel_button)) {
        build();
    }
    Question(const Question&) = delete;
    Question& operator=(const Question&) = delete;

    std::size_t ask() {
        const std::string focus = button(options_.default_button);
        window_.show(focus);
        // Each turn handles one event and then checks again, so the loop also stops when a script
        // or the window manager destroys the dialog or the main window.
        while (!answer_ && interp_.has_main_window() && window_.exists()) {
            Tcl_DoOneEvent(TCL_ALL_EVENTS);
        }
        // Focus and grab are given back only while the window still stands.
        if (interp_.has_main_window() && window_.exists()) {
            window_.close(focus);
        }
        // No answer means the dialog went without a button press, which counts as the cancel
        // button.
        return answer_.value_or(options_.cancel_button);
    }

private:
    // Button i of a dialog at path P is P.b<i>; build, focused_button and show_default_ all derive
    // the path this way.
    std::string button(std::size_t i) const { return window_.path() + ".b" + std::to_string(i); }

    std::optional<std::size_t> focused_button() const {
        // "focus" with no arguments answers the focused window's path; only an exact match with a
        // button's path counts.
        const std::string focus = interp_.call({"focus"});
        for (std::size_t i = 0; i < options_.buttons.size(); ++i) {
            if (focus == button(i)) {
                return i;
            }
        }
        return std::nullopt;
    }

    // The script is a two-word list of the command's name and the index, so button 2 runs the
    // command with "2" and nothing in it is substituted.
    Word choose(std::size_t i) const { return Word::list({choose_.name(), std::to_string(i)}); }

    void build() {
        const std::string& w = window_.path();
        interp_.call({"wm", "iconname", w, "Dialog"});
        // The -type attribute exists only on X11, so it is set only there.
        if (interp_.call({"tk", "windowingsystem"}) == "x11") {
            interp_.call({"wm", "attributes", w, "-type", "dialog"});
        }

        // The bottom frame is packed first so that, when space runs short, the buttons keep their
        // room and the text area shrinks.
        const std::string top = w + ".top";
        const std::string bottom = w + ".bot";
        interp_.call({"ttk::frame", bottom});
        interp_.call({"grid", "anchor", bottom, "center"});
        interp_.call({"pack", bottom, "-side", "bottom", "-fill", "both"});
        interp_.call({"ttk::frame", top});
        interp_.call({"pack", top, "-side", "top", "-fill", "both", "-expand", 1});

        const std::string image = icon_image(interp_, options_.icon);
        if (!image.empty()) {
            interp_.call({"ttk::label", w + ".icon", "-image", image});
            interp_.call({"grid", w + ".icon", "-in", top, "-row", 0, "-column", 0, "-sticky", "nw",
                          "-padx", "2m", "-pady", "2m"});
        }
        interp_.call({"ttk::label", w + ".msg", "-anchor", "nw", "-justify", "left", "-text",
                      options_.message, "-font", "TkCaptionFont", "-wraplength", "3i"});
        interp_.call({"grid", w + ".msg", "-in", top, "-row", 0, "-column", 1, "-sticky", "news",
                      "-padx", "2m", "-pady", "2m"});
        if (!options_.detail.empty()) {
            interp_.call({"ttk::label", w + ".dtl", "-anchor", "nw", "-justify", "left", "-text",
                          options_.detail, "-font", "TkDefaultFont", "-wraplength", "3i"});
            interp_.call({"grid", w + ".dtl", "-in", top, "-row", 1, "-column", 1, "-sticky",
                          "news", "-padx", "2m", "-pady", Word::list({"0", "2m"})});
        }
        // Only the text column grows, so the icon keeps its size.
        interp_.call({"grid", "columnconfigure", top, 1, "-weight", 1});

        for (std::size_t i = 0; i < options_.buttons.size(); ++i) {
            const bool is_default = i == options_.default_button;
            interp_.call({"ttk::button", button(i), "-text", options_.buttons[i], "-command",
                          choose(i), "-default", is_default ? "active" : "normal"});
            interp_.call({"grid", button(i), "-in", bottom, "-row", 0, "-column",
                          static_cast<long long>(i), "-padx", "3m", "-pady", "2m", "-sticky",
                          "ew"});
            // Sharing the uniform group "buttons" gives every button column the same width.
            interp_.call({"grid", "columnconfigure", bottom, static_cast<long long>(i), "-uniform",
                          "buttons"});
        }

        const Word press_focused = Word::list({press_focused_.name()});
        // Both Enter keys go to press_focused_, so the answer follows the focus rather than the
        // default.
        interp_.call({"bind", w, "<Return>", press_focused});
        interp_.call({"bind", w, "<KP_Enter>", press_focused});
        interp_.call({"bind", w, "<Escape>", choose(options_.cancel_button)});
        // The button that Return presses shows the default ring.
        interp_.call({"bind", w, "<FocusIn>", Word::list({show_default_.name(), "%W", "active"})});
        interp_.call({"bind", w, "<FocusOut>", Word::list({show_default_.name(), "%W", "normal"})});
    }

    Interp& interp_;
    const QuestionOptions& options_;
    const std::string parent_;
    std::optional<std::size_t> answer_;
    Command choose_;
    Command press_focused_;
    Command show_default_;
    DialogWindow window_;  // last: it goes before the commands its bindings call
};

}  // namespace

// -title, -filetypes, -defaultextension and -initialfile are always passed, even empty; only
// -parent and -initialdir are dropped when empty.
std::optional<std::string> ask_save_file(Interp& interp, const SaveFileOptions& options) {
    Words words{"tk_getSaveFile"};
    add_option(words, "-parent", options.parent);
    words.insert(words.end(), {"-title", options.title, "-filetypes",
                               filetypes_word(options.filetypes), "-defaultextension",
                               options.defaultextension, "-initialfile", options.initialfile});
    add_option(words, "-initialdir", options.initialdir);
    return chosen_path(run_dialog(interp, words));
}

std::optional<std::string> ask_open_file(Interp& interp, const OpenFileOptions& options) {
    Words words{"tk_getOpenFile"};
    add_option(words, "-parent", options.parent);
    words.insert(words.end(),
                 {"-title", options.title, "-filetypes", filetypes_word(options.filetypes)});
    add_option(words, "-initialdir", options.initialdir);
    return chosen_path(run_dialog(interp, words));
}

void hide_hidden_files(Interp& interp) {
    // Only Tk's script dialogs on X11 read these variables.
    if (interp.call({"tk", "windowingsystem"}) != "x11") {
        return;
    }
    // Both settings are variables of the dialogs' script, which Tk loads
    // at the first dialog and which then sets them to its own defaults. A
    // call with an unknown option loads it and fails before it opens
    // anything.
    try {
        // The error here is expected and ignored; only the loading matters.
        interp.call({"tk_getOpenFile", "-load-only"});
    } catch (const TclError&) {
    }
    // Set after the load, so the script's own defaults do not overwrite them.
    interp.call({"set", "::tk::dialog::file::showHiddenBtn", 1});
    interp.call({"set", "::tk::dialog::file::showHiddenVar", 0});
}

void show_message_box(Interp& interp, const MessageBoxOptions& options) {
    Words words{"tk_messageBox"};
    add_option(words, "-parent", options.parent);
    words.insert(words.end(), {"-icon", options.icon, "-type", "ok", "-title", options.title,
                               "-message", options.message});
    add_option(words, "-detail", options.detail);
    // With -type ok the only answer is "ok", so it is dropped.
    run_dialog(interp, words);
}

DialogWindow::DialogWindow(Interp& interp, const std::string& owner, const std::string& stem,
                           const std::string& title, const Word& on_close)
    : interp_(interp),
      owner_(owner),
      path_(Widget{&interp, owner}.child_path(interp.unique_name(stem))) {
    Words toplevel{"toplevel", path_, "-class", "Dialog"};
    // The toplevel takes the theme's background for ".", so it matches the themed widgets; when
    // the style names none, the option is left out.
    add_option(toplevel, "-background", Style{&interp}.lookup(".", "-background"));
    interp.call(toplevel);
    // Withdrawn at once, so it stays unseen until show() has placed it.
    interp.call({"wm", "withdraw", path_});
    interp.call({"wm", "title", path_, title});
    interp.call({"wm", "protocol", path_, "WM_DELETE_WINDOW", on_close});
    // A transient window of an owner that is not shown may never show.
    if (interp.call({"winfo", "viewable", owner_}) == "1") {
        interp.call({"wm", "transient", path_, owner_});
    }
}

DialogWindow::~DialogWindow() {
    try {
        // With the main window gone there is nothing left to destroy; a TclError is swallowed
        // because a destructor must not throw.
        if (interp_.has_main_window() && exists()) {
            interp_.call({"destroy", path_});
        }
    } catch (const TclError&) {
    }
}

bool DialogWindow::exists() const {
    return interp_.call({"winfo", "exists", path_}) == "1";
}

void DialogWindow::show(const std::string& focus) {
    // ::tk::PlaceWindow in "widget" mode centres the window over the owner.
    interp_.call({"::tk::PlaceWindow", path_, "widget", owner_});
    // Placed with a frame like its owner's, then moved by its own once the
    // window manager has framed it.
    fit_on_screen(interp_, path_, frame_margins(interp_, owner_));
    // Kept until the DialogWindow is destroyed, so the window stays on screen for as long as it is
    // shown.
    on_screen_ = std::make_unique<KeepOnScreen>(interp_, path_);
    interp_.call({"::tk::SetFocusGrab", path_, focus});
}

void DialogWindow::close(const std::string& focus) {
    interp_.call({"::tk::RestoreFocusGrab", path_, focus});
}

std::size_t ask_question(Interp& interp, const QuestionOptions& options) {
    // These are checked before any window is built, because Question indexes the buttons with both
    // values and ask() may return cancel_button.
    if (options.buttons.empty() || options.default_button >= options.buttons.size() ||
        options.cancel_button >= options.buttons.size()) {
        throw std::invalid_argument("a question needs its default and cancel buttons");
    }
    try {
        // The Question is a temporary, so its window and then its commands are destroyed before
        // the answer is returned.
        return Question(interp, options).ask();
    } catch (const TclError&) {
        // As in run_dialog, a failure after the main window has vanished counts as the cancel
        // button.
        if (!interp.has_main_window()) {
            return options.cancel_button;
        }
        throw;
    }
}

}  // namespace zelvoth::tk
