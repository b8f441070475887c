/*
 * Builds a modal dialog from a TableDialog: a heading, a read-only treeview of four columns with a
 * horizontal scrollbar, an optional note, and the apply and Cancel buttons. Then it blocks in
 * tkwait until the window is destroyed. The two Tcl commands share the function's locals by
 * reference: apply sets applied, and both close the window and hand it the focus path. window is
 * an optional so the commands can be made before the window they close.
 */
#include "table_dialog.h"

#include <algorithm>
#include <optional>
#include <string>

#include "tk_command.h"
#include "tk_dialog.h"

namespace zelvoth::gui {

bool ask_to_apply(const tk::Widget& owner, const TableDialog& dialog) {
    tk::Interp& interp = *owner.interp;
    bool applied = false;
    std::string focus;
    std::optional<tk::DialogWindow> window;
    // The references captured here stay valid because the function does not return until tkwait
    // sees the window go.
    const tk::Command apply(interp, [&](const std::vector<std::string>&) {
        applied = true;
        window->close(focus);
        return std::string();
    });
    const tk::Command cancel(interp, [&](const std::vector<std::string>&) {
        window->close(focus);
        return std::string();
    });
    const tk::Word apply_word = tk::Word::list({apply.name()});
    const tk::Word cancel_word = tk::Word::list({cancel.name()});

    window.emplace(interp, owner.path, "zelvoth_table", dialog.title, cancel_word);
    const std::string& w = window->path();
    const std::string body = w + ".body";
    interp.call({"ttk::frame", body, "-padding", "3m"});
    interp.call({"pack", body, "-fill", "both", "-expand", 1});
    int row = 0;
    interp.call({"ttk::label", body + ".heading", "-text", dialog.heading, "-justify", "left",
                 "-wraplength", "6i"});
    interp.call({"grid", body + ".heading", "-row", row++, "-column", 0, "-columnspan", 2,
                 "-sticky", "w", "-pady", tk::Word::list({"0", "2m"})});

    // Each value shows on one line; a wide one is read by scrolling.
    const std::string table = body + ".table";
    const std::string scroll = body + ".xscroll";
    // The treeview is as many rows high as the table, but at least one, so an empty table still
    // shows a row; selectmode none keeps it read-only.
    interp.call({"ttk::treeview", table, "-columns", tk::Word::list({"0", "1", "2", "3"}), "-show",
                 "headings", "-selectmode", "none", "-height",
                 static_cast<int>(std::max<std::size_t>(dialog.rows.size(), 1)), "-xscrollcommand",
                 tk::Word::list({scroll, "set"})});
    interp.call({"ttk::scrollbar", scroll, "-orient", "horizontal", "-command",
                 tk::Word::list({table, "xview"})});
    // Each column as wide as its widest text, up to a limit that keeps the
    // dialog on the screen; a wider text is cut, and shows whole in the
    // command line's --import-report.
    constexpr long column_limit = 360;
    constexpr long cell_padding = 16;
    for (std::size_t column = 0; column < 4; ++column) {
        const auto measure = [&interp](const std::string& text) {
            return std::stol(interp.call({"font", "measure", "TkDefaultFont", text}));
        };
        long width = measure(dialog.columns[column]);
        for (const auto& cells : dialog.rows) {
            width = std::max(width, measure(cells[column]));
        }
        const int index = static_cast<int>(column);
        interp.call({table, "heading", index, "-text", dialog.columns[column], "-anchor", "w"});
        interp.call({table, "column", index, "-width",
                     std::min(width + cell_padding, column_limit), "-stretch", 1});
    }
    // Each row goes in as a four-item Tcl list, so a cell with spaces stays one value.
    for (const auto& cells : dialog.rows) {
        interp.call({table, "insert", "", "end", "-values",
                     tk::Word::list({cells[0], cells[1], cells[2], cells[3]})});
    }
    interp.call({"grid", table, "-row", row++, "-column", 0, "-sticky", "news"});
    interp.call({"grid", scroll, "-row", row++, "-column", 0, "-sticky", "ew"});
    // Row 1 is the table, the heading being row 0, so the table takes any extra height.
    interp.call({"grid", "rowconfigure", body, 1, "-weight", 1});
    interp.call({"grid", "columnconfigure", body, 0, "-weight", 1});
    if (!dialog.note.empty()) {
        interp.call({"ttk::label", body + ".note", "-text", dialog.note, "-justify", "left",
                     "-wraplength", "6i"});
        interp.call({"grid", body + ".note", "-row", row++, "-column", 0, "-sticky", "w", "-pady",
                     tk::Word::list({"2m", "0"})});
    }
    const std::string buttons = body + ".buttons";
    interp.call({"ttk::frame", buttons});
    interp.call({"grid", buttons, "-row", row++, "-column", 0, "-sticky", "e", "-pady",
                 tk::Word::list({"3m", "0"})});
    interp.call({"ttk::button", buttons + ".apply", "-text", dialog.apply_label, "-default",
                 "active", "-command", apply_word});
    interp.call({"ttk::button", buttons + ".cancel", "-text", "Cancel", "-command", cancel_word});
    interp.call({"pack", buttons + ".apply", buttons + ".cancel", "-side", "left", "-padx",
                 tk::Word::list({"2m", "0"})});
    // Escape cancels and Return applies anywhere in the dialog, since the toplevel is in each
    // child's bindtags.
    interp.call({"bind", w, "<Escape>", cancel_word});
    interp.call({"bind", w, "<Return>", apply_word});

    // The apply button has the focus first, and the same path is what close receives.
    focus = buttons + ".apply";
    window->show(focus);
    // tkwait returns however the window is destroyed, so applied stays false unless the apply
    // command ran.
    interp.call({"tkwait", "window", w});
    return applied;
}

}  // namespace zelvoth::gui
