// Hooks that every start path of the window calls, and their undoing.
#pragma once

#include <optional>

#include "tk_widget.h"

namespace zelvoth {
class Toplevel;
}

namespace zelvoth::gui_support {

// The form and its window, as stored by init.
extern Toplevel* w;
extern std::optional<tk::Widget> top_level;
extern std::optional<tk::Widget> root;

// Called once before the form is built; does nothing.
void set_Tk_var();

// Stores the form as `w` and `top` as both `top_level` and `root`.
// Extra arguments are accepted and ignored.
void init(const tk::Widget& top, Toplevel& form);
template <typename... Extra>
void init(const tk::Widget& top, Toplevel& form, const Extra&...) {
    init(top, form);
}

// Destroys `top_level` and clears it.
void destroy_window();

// Clears what init stored, for when the window is about to go.
void forget();

}  // namespace zelvoth::gui_support
