// The window's start paths and the hooks they call.
//
// The names in this file (gui::validate, vp_start_gui, create_Toplevel,
// destroy_Toplevel, and gui_support with w, top_level, root, set_Tk_var,
// init and destroy_window) are the window's documented entry points. They keep these
// spellings on purpose, although they follow no other convention of the
// code base; nothing outside this file takes them as a model.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "tk_interp.h"
#include "tk_widget.h"
#include "toplevel.h"

namespace zelvoth::gui_support {

// What a start path records about its form: the form as `w`, its window as
// `top_level` and `root`. The start path keeps it as long as the form.
struct Support {
    Toplevel* w = nullptr;
    std::optional<tk::Widget> top_level;
    std::optional<tk::Widget> root;

    // Every start path calls it once before it builds the form. The form
    // needs nothing prepared, so it does nothing.
    void set_Tk_var() const {}

    // Called right after the form is built. Extra arguments are ignored.
    template <typename... Extra>
    void init(const tk::Widget& top, Toplevel& form, const Extra&...) {
        w = &form;
        top_level = top;
        root = top;
    }

    // Destroys `top_level` and clears it, for a host that embeds the form
    // and takes its window down itself; the programs here never call it.
    void destroy_window() {
        if (top_level) {
            top_level->interp->call({"destroy", top_level->path});
        }
        top_level.reset();
    }
};

}  // namespace zelvoth::gui_support

namespace zelvoth::gui {

// The key filter: accepts the proposed text of an entry when it is empty
// or a partial signed decimal number ("-", ".", "12.", "+.5").
bool validate(std::string_view proposed);

// Builds the form in `window` as every start path does: set_Tk_var, the
// form, then init with `window`, the form and any extra arguments.
template <typename... Extra>
std::unique_ptr<Toplevel> build_form(const tk::Widget& window, gui_support::Support& support,
                                     const Extra&... extra) {
    support.set_Tk_var();
    auto form = std::make_unique<Toplevel>(window);
    support.init(window, *form, extra...);
    return form;
}

// The standalone start without its event loop: the form in the root
// window of `interp`, empty, with the key filter on every entry and no
// live check or command. `interp` must outlive it.
class Standalone {
public:
    explicit Standalone(tk::Interp& interp);

    tk::Widget root;
    gui_support::Support support;
    std::unique_ptr<Toplevel> top;
};

// Standalone start: a Standalone on a new interpreter, then the event loop
// until the window is closed. Throws tk::TclError when Tk cannot start
// (e.g. no display).
void vp_start_gui();

// The embedding start, for a host program that runs the event loop itself:
// the form in a new toplevel window `w` inside the host's root. The form
// and `w` live until destroy_Toplevel or the end of this object.
class Embedding {
public:
    Embedding() = default;
    Embedding(const Embedding&) = delete;
    Embedding& operator=(const Embedding&) = delete;
    ~Embedding();

    // Replaces any form made before. Returns the new window and the form.
    template <typename... Extra>
    std::pair<tk::Widget, Toplevel&> create_Toplevel(const tk::Widget& rt, const Extra&... extra) {
        destroy_Toplevel();
        root = rt;
        w = tk::Widget{rt.interp, rt.child_path(rt.interp->unique_name("toplevel"))};
        rt.interp->call({"toplevel", w->path});
        top = build_form(*w, support, extra...);
        return {*w, *top};
    }

    // Drops the form, then destroys `w` and clears it.
    void destroy_Toplevel();

    std::optional<tk::Widget> root;
    std::optional<tk::Widget> w;
    gui_support::Support support;

private:
    std::unique_ptr<Toplevel> top;
};

}  // namespace zelvoth::gui
