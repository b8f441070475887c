// A window that shows a long text to read, such as Help > Reading the
// print: read-only, scrollable, with a Close button. It does not hold up
// the main window.
#pragma once

#include <string>

#include "tk_widget.h"

namespace zelvoth::gui {

// Shows `text` under `title` in the text window named `name` beside
// `owner`; a window of that name that is open already shows the new text
// and comes to the front. Returns the window.
tk::Widget show_text_window(const tk::Widget& owner, const std::string& name,
                            const std::string& title, const std::string& text);

}  // namespace zelvoth::gui
