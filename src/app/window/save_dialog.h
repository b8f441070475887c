// The save dialog of the Generate command.
#pragma once

#include <string>

#include "tk_widget.h"

namespace zelvoth::app {

// Shows the toolkit's save-file dialog for a G-code file, modal to `owner`,
// offering `suggested_name`. Returns the chosen path, or "" on cancel.
std::string ask_gcode_path(const tk::Widget& owner, const std::string& suggested_name);

}  // namespace zelvoth::app
