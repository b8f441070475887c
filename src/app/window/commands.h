// The two commands of the main window's buttons.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace zelvoth {
class SettingClass;
class Toplevel;
}  // namespace zelvoth

namespace zelvoth::app {

// Asks where to save the G-code, offering `suggested_name`; returns the
// chosen path, or "" when the user cancels.
using AskSavePath = std::function<std::string(const std::string& suggested_name)>;

// "Save configuration": copies the form into `config`, with the K
// calculator's height as the measured height it keeps, then writes the
// settings file at `path`. A field that does not read (FormReadError) or a
// file that cannot be written (FileWriteError) propagates; the fields read
// before a bad one stay in `config`.
void save_config(SettingClass& config, const Toplevel& form, const std::string& path,
                 std::ostream& console);

// "Generate G-code": copies the form into `config`, then runs creategcode.
// Does not write the settings file. Returns the path of the G-code written.
std::optional<std::string> update_and_create(SettingClass& config, const Toplevel& form,
                                             const AskSavePath& ask, std::ostream& console);

// Prints "started creategcode", builds the whole program in memory, asks
// for a path and writes the program there, then prints "stopped
// creategcode". A cancelled question writes nothing and prints nothing
// more. The file is replaced only once complete, so a failed write
// (FileWriteError) keeps any earlier file; GcodeError comes before the
// question is asked. Returns the path the program was written to, nothing
// when the question was cancelled.
std::optional<std::string> creategcode(const SettingClass& config, const AskSavePath& ask,
                                       std::ostream& console);

}  // namespace zelvoth::app
