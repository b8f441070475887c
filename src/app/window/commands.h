// The two commands of the main window's buttons.
#pragma once

#include <functional>
#include <iosfwd>
#include <string>

namespace zelvoth {
class SettingClass;
class Toplevel;
}  // namespace zelvoth

namespace zelvoth::app {

// Asks where to save the G-code, offering `suggested_name`; returns the
// chosen path, or "" when the user cancels.
using AskSavePath = std::function<std::string(const std::string& suggested_name)>;

// Asked, with the sentence that says where ("The print reaches 2.3 mm
// beyond the bed's right edge."), when the print leaves the bed; answers
// whether to write it anyway.
using ConfirmOffBed = std::function<bool(const std::string& off_bed)>;

// "Save configuration": copies the form into `config`, with the K
// calculator's height as the measured height it keeps, then writes the
// settings file at `path`. A field that does not read (FormReadError) or a
// file that cannot be written (FileWriteError) propagates; the fields read
// before a bad one stay in `config`.
void save_config(SettingClass& config, const Toplevel& form, const std::string& path,
                 std::ostream& console);

// "Generate G-code": copies the form into `config`, then runs creategcode.
// Does not write the settings file. Returns whether the G-code was written.
bool update_and_create(SettingClass& config, const Toplevel& form, const AskSavePath& ask,
                       const ConfirmOffBed& confirm_off_bed, std::ostream& console);

// Prints "started creategcode", builds the whole program in memory, asks
// `confirm_off_bed` when the print reaches beyond the bed, asks for a path
// and writes the program there, then prints "stopped creategcode". A "no"
// or a cancelled question writes nothing and prints nothing more. The file
// is replaced only once complete, so a failed write (FileWriteError) keeps
// any earlier file; GcodeError comes before anything is asked. Returns
// whether the program was written.
bool creategcode(const SettingClass& config, const AskSavePath& ask,
                 const ConfirmOffBed& confirm_off_bed, std::ostream& console);

}  // namespace zelvoth::app
