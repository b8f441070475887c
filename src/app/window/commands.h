// The console lines of the settings file.
#pragma once

#include <iosfwd>
#include <string>

namespace zelvoth {
class SettingClass;
}  // namespace zelvoth

namespace zelvoth::app {

// Writes the settings file at `path`, then prints "Configuration saved". A
// file that cannot be written (FileWriteError) propagates.
void write_settings(const SettingClass& config, const std::string& path, std::ostream& console);

// Prints "Configuration loaded", which follows a settings file read into
// the window's record.
void tell_loaded(std::ostream& console);

}  // namespace zelvoth::app
