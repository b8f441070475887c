// The window unit's free functions and start paths.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "tk_widget.h"
#include "toplevel.h"

namespace zelvoth::gui {

// The key filter: accepts the proposed text of an entry when it is empty
// or a partial signed decimal number ("-", ".", "12.", "+.5").
bool validate(std::string_view proposed);

// The unit's windows: `root` set by both starts, `w` by create_Toplevel.
extern std::optional<tk::Widget> root;
extern std::optional<tk::Widget> w;

// Standalone start: a root window with an empty form whose entries all
// carry the key filter; runs the event loop until the window is closed.
// Throws tk::TclError when Tk cannot start (e.g. no display).
void vp_start_gui();

// The standalone start without its event loop: stores the root of
// `interp` as `root` and builds the form there with the key filter on
// every entry. The caller keeps `interp` alive and clears `root`.
std::unique_ptr<Toplevel> start_standalone(const tk::Interp& interp);

// Embedding start: builds the form in a new toplevel child of `rt`.
// Returns that window and the form; the host runs the event loop.
template <typename... Extra>
std::pair<tk::Widget, std::unique_ptr<Toplevel>> create_Toplevel(const tk::Widget& rt,
                                                                 const Extra&...);
std::pair<tk::Widget, std::unique_ptr<Toplevel>> create_Toplevel(const tk::Widget& rt);

// Destroys the window made by create_Toplevel and clears `w`.
void destroy_Toplevel();

template <typename... Extra>
std::pair<tk::Widget, std::unique_ptr<Toplevel>> create_Toplevel(const tk::Widget& rt,
                                                                 const Extra&...) {
    return create_Toplevel(rt);
}

}  // namespace zelvoth::gui
