/*
 * Builds a modal dialog that asks for texts. Each TextField gets a label and either a ttk::entry
 * with a StringVar or a multi-line text widget; then come an optional note, a fault label, and OK
 * and Cancel. OK gathers the values in field order and passes them to dialog.check. A non-empty
 * answer from check is shown in the fault label and the dialog stays open; otherwise the values go
 * to answer and the window closes. Text areas are shortened to fit the work area before the dialog
 * shows. tkwait then blocks until the window is destroyed, and answer is returned, empty unless OK
 * took the texts.
 */
#include "texts_dialog.h"

#include <algorithm>
#include <memory>

#include "form_colours.h"
#include "tk_command.h"
#include "tk_dialog.h"
#include "tk_screen_fit.h"
#include "tk_var.h"

namespace zelvoth::gui {
namespace {

// One field of the open dialog: a one-line entry with its value holder, or
// a text widget that holds its own text.
struct OpenField {
    // Paths are body.f0, body.f1 and so on, one per field in order.
    std::string path;
    // The variable lives on the heap, so when fields grows only the pointer moves.
    std::unique_ptr<tk::StringVar> line;  // null for a text area
};

// The result is read as a real and truncated, so "24" and "24.0" both give 24; a result that does
// not read gives 0.
int integer_of(tk::Interp& interp, const tk::Words& words) {
    return static_cast<int>(interp.result_of(words).real().value_or(0.0));
}

// Takes lines off the text areas `areas` of the dialog `w`, in turn and
// down to three each, until the dialog, in a frame like its owner's, is no
// taller than the screen's work area, so that its buttons stay in sight.
void shorten_to_screen(tk::Interp& interp, const std::string& w, const std::string& owner,
                       const std::vector<std::string>& areas) {
    // Each round takes one line off every area still above three lines, while excess stays
    // positive. With excess 50, line height 16 and two areas of 10 lines, the first round leaves
    // excess 18 and the second leaves −14, with both areas at 8 lines. The loop also ends when no
    // area can shrink.
    constexpr int kFewestLines = 3;
    interp.call({"update", "idletasks"});
    const ScreenRect screen = tk::work_area(interp, w);
    const ScreenRect frame = tk::frame_margins(interp, owner);
    const int room = screen.bottom - screen.top - frame.top - frame.bottom;
    // At least 1, so each line taken off lowers the excess.
    const int line = std::max(
        1, integer_of(interp, {"font", "metrics", "TkFixedFont", "-displayof", w, "-linespace"}));
    int excess = integer_of(interp, {"winfo", "reqheight", w}) - room;
    bool shortened = true;
    while (excess > 0 && shortened) {
        shortened = false;
        for (const std::string& area : areas) {
            const int lines = integer_of(interp, {area, "cget", "-height"});
            if (excess > 0 && lines > kFewestLines) {
                interp.call({area, "configure", "-height", lines - 1});
                excess -= line;
                shortened = true;
            }
        }
    }
}

}  // namespace

std::optional<std::vector<std::string>> ask_texts(const tk::Widget& owner,
                                                  const TextsDialog& dialog) {
    tk::Interp& interp = *owner.interp;
    std::vector<OpenField> fields;
    std::optional<std::vector<std::string>> answer;
    std::string focus;  // the field that has the focus at first
    // Made once its commands exist; no event runs between their end and its.
    std::optional<tk::DialogWindow> window;

    // "end-1c" leaves out the newline that a text widget always keeps at its end.
    const auto texts = [&] {
        std::vector<std::string> values;
        for (const OpenField& field : fields) {
            values.push_back(field.line ? field.line->get()
                                        : interp.call({field.path, "get", "1.0", "end-1c"}));
        }
        return values;
    };
    const tk::Command ok(interp, [&](const std::vector<std::string>&) {
        std::vector<std::string> values = texts();
        const std::string fault = dialog.check ? dialog.check(values) : std::string();
        if (!fault.empty()) {
            interp.call({window->path() + ".fault", "configure", "-text", fault});
            return std::string();
        }
        answer = std::move(values);
        window->close(focus);
        return std::string();
    });
    const tk::Command cancel(interp, [&](const std::vector<std::string>&) {
        window->close(focus);
        return std::string();
    });
    const tk::Word ok_word = tk::Word::list({ok.name()});
    const tk::Word cancel_word = tk::Word::list({cancel.name()});

    // The window is made after the commands it runs, and no event can call them before this.
    window.emplace(interp, owner.path, "zelvoth_texts", dialog.title, cancel_word);
    const std::string& w = window->path();
    const std::string body = w + ".body";
    interp.call({"ttk::frame", body, "-padding", "3m"});
    interp.call({"pack", body, "-fill", "both", "-expand", 1});

    int row = 0;
    for (std::size_t i = 0; i < dialog.fields.size(); ++i) {
        const TextField& wanted = dialog.fields[i];
        const std::string label = body + ".l" + std::to_string(i);
        OpenField& field = fields.emplace_back();
        field.path = body + ".f" + std::to_string(i);
        interp.call({"ttk::label", label, "-text", wanted.label});
        interp.call({"grid", label, "-row", row++, "-column", 0, "-sticky", "w", "-pady",
                     tk::Word::list({"2m", "1m"})});
        // A lines value of 1 or less, zero and negatives included, makes a one-line entry.
        if (wanted.lines <= 1) {
            field.line = std::make_unique<tk::StringVar>(interp);
            field.line->set(wanted.initial);
            interp.call(
                {"ttk::entry", field.path, "-width", 16, "-textvariable", field.line->name()});
            // Selected, so that typing replaces the value shown.
            interp.call({field.path, "selection", "range", 0, "end"});
            interp.call({field.path, "icursor", "end"});
            // Return and keypad Enter run OK from an entry only; text areas are not bound, so
            // Return there starts a new line.
            interp.call({"bind", field.path, "<Return>", ok_word});
            interp.call({"bind", field.path, "<KP_Enter>", ok_word});
            interp.call({"grid", field.path, "-row", row++, "-column", 0, "-sticky", "w"});
        } else {
            interp.call({"text", field.path, "-width", 64, "-height", wanted.lines, "-wrap", "none",
                         "-undo", 1, "-font", "TkFixedFont"});
            interp.call({field.path, "insert", "1.0", wanted.initial});
            interp.call({"grid", field.path, "-row", row++, "-column", 0, "-sticky", "news"});
            // Each text area's row takes extra height, so the areas grow with the dialog.
            interp.call({"grid", "rowconfigure", body, row - 1, "-weight", 1});
        }
    }
    interp.call({"grid", "columnconfigure", body, 0, "-weight", 1});
    if (!dialog.note.empty()) {
        interp.call({"ttk::label", body + ".note", "-text", dialog.note, "-justify", "left",
                     "-wraplength", "4.5i"});
        interp.call({"grid", body + ".note", "-row", row++, "-column", 0, "-sticky", "w", "-pady",
                     tk::Word::list({"2m", "0"})});
    }
    // The fault label is empty until check refuses the texts. It is a child of w but gridded into
    // body, and the OK command finds it by that path.
    interp.call({"ttk::label", w + ".fault", "-foreground", colour::kInvalid, "-justify", "left",
                 "-wraplength", "4.5i"});
    interp.call({"grid", w + ".fault", "-in", body, "-row", row++, "-column", 0, "-sticky", "w",
                 "-pady", tk::Word::list({"2m", "0"})});

    const std::string buttons = body + ".buttons";
    interp.call({"ttk::frame", buttons});
    interp.call({"grid", buttons, "-row", row++, "-column", 0, "-sticky", "e", "-pady",
                 tk::Word::list({"3m", "0"})});
    interp.call(
        {"ttk::button", buttons + ".ok", "-text", "OK", "-default", "active", "-command", ok_word});
    interp.call({"ttk::button", buttons + ".cancel", "-text", "Cancel", "-command", cancel_word});
    interp.call({"pack", buttons + ".ok", buttons + ".cancel", "-side", "left", "-padx",
                 tk::Word::list({"2m", "0"})});
    // Escape is the only key bound on the whole dialog, so Return in a text area is left to the
    // text widget.
    interp.call({"bind", w, "<Escape>", cancel_word});

    std::vector<std::string> areas;
    for (const OpenField& field : fields) {
        if (!field.line) {
            areas.push_back(field.path);
        }
    }
    shorten_to_screen(interp, w, owner.path, areas);

    // The first field has the focus at first, or OK when there are no fields.
    focus = fields.empty() ? buttons + ".ok" : fields.front().path;
    window->show(focus);
    // Returns once the dialog is gone: taken, cancelled, or destroyed with
    // the main window.
    interp.call({"tkwait", "window", w});
    return answer;
}

}  // namespace zelvoth::gui
