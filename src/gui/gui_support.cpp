/*
 * Keeps the form and its window in shared namespace state: init stores them, destroy_window
 * destroys and clears the window, and forget clears all three without destroying anything.
 */
#include "gui_support.h"

namespace zelvoth::gui_support {

Toplevel* w = nullptr;
std::optional<tk::Widget> top_level;
std::optional<tk::Widget> root;

void set_Tk_var() {}

void init(const tk::Widget& top, Toplevel& form) {
    w = &form;
    top_level = top;
    root = top;
}

void destroy_window() {
    if (top_level) {
        top_level->interp->call({"destroy", top_level->path});
    }
    top_level.reset();
}

void forget() {
    w = nullptr;
    top_level.reset();
    root.reset();
}

}  // namespace zelvoth::gui_support
