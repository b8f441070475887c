// The window unit's start paths: standalone and embedded.
#include "gui.h"

#include "gui_support.h"

namespace zelvoth::gui {

std::optional<tk::Widget> root;
std::optional<tk::Widget> w;

namespace {

// Clears the unit's and the support unit's references to a window whose
// interpreter is about to die.
struct ForgetWindows {
    ~ForgetWindows() {
        gui_support::forget();
        root.reset();
    }
};

}  // namespace

std::unique_ptr<Toplevel> start_standalone(const tk::Interp& interp) {
    root = tk::Widget{&interp, "."};
    gui_support::set_Tk_var();
    auto top = std::make_unique<Toplevel>(*root);
    gui_support::init(*root, *top);
    top->register_validator();
    return top;
}

void vp_start_gui() {
    const tk::Interp interp;
    const ForgetWindows forget;
    const std::unique_ptr<Toplevel> top = start_standalone(interp);
    interp.mainloop();
}

std::pair<tk::Widget, std::unique_ptr<Toplevel>> create_Toplevel(const tk::Widget& rt) {
    root = rt;
    w = tk::Widget{rt.interp, rt.child_path(rt.interp->unique_name("toplevel"))};
    rt.interp->call({"toplevel", w->path});
    gui_support::set_Tk_var();
    auto top = std::make_unique<Toplevel>(*w);
    gui_support::init(*w, *top);
    return {*w, std::move(top)};
}

void destroy_Toplevel() {
    if (w) {
        w->interp->call({"destroy", w->path});
    }
    w.reset();
}

}  // namespace zelvoth::gui
