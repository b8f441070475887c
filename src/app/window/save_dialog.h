// The save dialogs of the Generate command and of the printable preview.
#pragma once

#include <optional>
#include <string>

#include "tk_widget.h"

namespace zelvoth::app {

// Shows the toolkit's save-file dialog for a G-code file, modal to `owner`,
// offering `suggested_name` in the folder of `open_path` (the settings file
// that is open). Returns the chosen path, or none on cancel.
std::optional<std::string> ask_gcode_path(const tk::Widget& owner, const std::string& suggested_name,
                                          const std::string& open_path);

// Asks where to save the printable preview, modal to `owner`, starting in
// the folder of `open_path` (the settings file that is open) with a name
// after it ("petg preview.pdf"); PDF comes first, SVG is offered too.
// Returns the chosen path, or none on cancel.
std::optional<std::string> ask_preview_path(const tk::Widget& owner, const std::string& open_path);

}  // namespace zelvoth::app
