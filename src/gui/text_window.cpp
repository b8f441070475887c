/*
 * Shows a read-only, scrollable text in a toplevel whose path is the child `name` of owner. The
 * window is built and placed over owner only when no window of that path exists. Otherwise the
 * existing one is kept where it is, and its title and text are replaced before it is raised with
 * the focus on Close.
 */
#include "text_window.h"

#include "tk_style.h"

namespace zelvoth::gui {

tk::Widget show_text_window(const tk::Widget& owner, const std::string& name,
                            const std::string& title, const std::string& text) {
    tk::Interp& interp = *owner.interp;
    const tk::Widget window{&interp, owner.child_path(name)};
    const std::string view = window.path + ".text";
    // The window is withdrawn while it is built and is placed by ::tk::PlaceWindow before it is
    // deiconified below, so it appears once and already in place.
    if (interp.call({"winfo", "exists", window.path}) != "1") {
        interp.call({"toplevel", window.path, "-background",
                     tk::Style{&interp}.lookup(".", "-background")});
        interp.call({"wm", "withdraw", window.path});
        const std::string bar = window.path + ".scroll";
        const std::string close = window.path + ".close";
        interp.call({"text", view, "-width", 80, "-height", 32, "-wrap", "none", "-font",
                     "TkFixedFont", "-yscrollcommand", tk::Word::list({bar, "set"})});
        interp.call({"ttk::scrollbar", bar, "-orient", "vertical", "-command",
                     tk::Word::list({view, "yview"})});
        // The window's own path as a single word: destroying it closes it.
        interp.call({"ttk::button", close, "-text", "Close", "-command",
                     tk::Word::list({"destroy", window.path})});
        interp.call({"grid", view, "-row", 0, "-column", 0, "-sticky", "news"});
        interp.call({"grid", bar, "-row", 0, "-column", 1, "-sticky", "ns"});
        interp.call({"grid", close, "-row", 1, "-column", 0, "-columnspan", 2, "-sticky", "e",
                     "-padx", "3m", "-pady", "2m"});
        // Row 0 and column 0 take any growth, so the text grows with the window while the
        // scrollbar and Close keep their size.
        interp.call({"grid", "rowconfigure", window.path, 0, "-weight", 1});
        interp.call({"grid", "columnconfigure", window.path, 0, "-weight", 1});
        interp.call({"bind", window.path, "<Escape>", tk::Word::list({"destroy", window.path})});
        interp.call({"::tk::PlaceWindow", window.path, "widget", owner.path});
    }
    interp.call({"wm", "title", window.path, title});
    // The text must be normal to take the edit and is disabled again so the reader cannot type
    // into it.
    interp.call({view, "configure", "-state", "normal"});
    interp.call({view, "delete", "1.0", "end"});
    interp.call({view, "insert", "1.0", text});
    interp.call({view, "configure", "-state", "disabled"});
    interp.call({"wm", "deiconify", window.path});
    interp.call({"raise", window.path});
    // With the focus on Close, Escape still works, because the toplevel is in the button's
    // bindtags.
    interp.call({"focus", window.path + ".close"});
    return window;
}

}  // namespace zelvoth::gui
