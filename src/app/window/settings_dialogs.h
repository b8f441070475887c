// The file dialogs of the settings file: one to open another settings file
// and one to save the form's settings as a new one.
#pragma once

#include <optional>
#include <string>

#include "tk_widget.h"

namespace zelvoth::app {

// Asks for a settings file to open, modal to `owner`, starting in the
// folder of `open_path` (the file that is open) and offering *.cfg files.
// Returns the chosen path, or none on cancel.
std::optional<std::string> ask_settings_to_open(const tk::Widget& owner,
                                                const std::string& open_path);

// Asks where to save the settings, modal to `owner`, starting in the
// folder of `open_path` with its name and offering *.cfg files; a name
// typed without an extension gets ".cfg". Returns the chosen path, or none
// on cancel.
std::optional<std::string> ask_settings_to_save(const tk::Widget& owner,
                                                const std::string& open_path);

// Asks for a slicer's G-code file or profile to import, modal to `owner`,
// starting in the folder of `open_path`. Returns the chosen path, or none on
// cancel.
std::optional<std::string> ask_slicer_file(const tk::Widget& owner, const std::string& open_path);

// Asks for the printer's or slicer's file to write K into, modal to
// `owner`, starting in the folder of `near_path`. Returns the chosen path,
// or none on cancel.
std::optional<std::string> ask_k_file(const tk::Widget& owner, const std::string& near_path);

}  // namespace zelvoth::app
