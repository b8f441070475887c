// The console lines of the settings file and the Save command of the main
// window's button.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

namespace zelvoth {
class SettingClass;
class Toplevel;
}  // namespace zelvoth

namespace zelvoth::app {

// Writes the settings file at `path`, then prints "Configuration saved". A
// file that cannot be written (FileWriteError) propagates.
void write_settings(const SettingClass& config, const std::string& path, std::ostream& console);

// Prints "Configuration loaded", which follows a settings file read into
// the window's record.
void tell_loaded(std::ostream& console);

// "Save configuration": copies the form into `config` by updatesettings,
// then writes the settings file at `path`. A field that does not read
// (FormReadError) or a file that cannot be written (FileWriteError)
// propagates; the fields read before a bad one stay in `config`.
void save_form(SettingClass& config, const Toplevel& form, const std::string& path,
               std::ostream& console);

}  // namespace zelvoth::app
