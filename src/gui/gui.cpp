// The window's start paths: standalone and embedded.
#include "gui.h"

namespace zelvoth::gui {

Standalone::Standalone(tk::Interp& interp)
    : root{&interp, "."}, top(build_form(root, support)) {
    top->register_validator();
}

void vp_start_gui() {
    tk::Interp interp;
    const Standalone start(interp);
    interp.mainloop();
}

Embedding::~Embedding() {
    try {
        destroy_Toplevel();
    } catch (const tk::TclError&) {
        // The interpreter is already gone, and the window with it.
    }
}

void Embedding::destroy_Toplevel() {
    top.reset();
    if (w) {
        w->interp->call({"destroy", w->path});
    }
    w.reset();
}

}  // namespace zelvoth::gui
