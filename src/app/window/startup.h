// Start-up's read of the settings file: it keeps every setting that reads
// and never writes a file that exists, and what the window tells of a read.
#pragma once

#include <string>
#include <vector>

#include "settings_file.h"

namespace zelvoth {
class SettingClass;
}  // namespace zelvoth

namespace zelvoth::app {

// What the window's read of a settings file met: the settings that did not
// read and the warnings of [Extras], or, when the whole file did not read,
// why (naming its line; "" when it read).
struct SettingsRead {
    ConfigRead read;
    std::string failure;
};

// Reads the settings file at `path` into `config` when an entry exists
// there (read_config_tolerant): every setting that reads takes the file's
// value, and one that does not keeps its own, here its factory value. A
// file whose structure does not read changes nothing and is the read's
// failure. The file is never written. "Configuration loaded" is printed
// when every setting read. With no entry the record is written as it
// stands ("Configuration saved"). Prints the read's notes (read_notes) on
// `notes`. An entry that cannot be read at all, such as a directory, fails
// (ConfigReadError), as does a failure to write (FileWriteError).
SettingsRead load_settings(SettingClass& config, const std::string& path, std::ostream& console,
                           std::ostream& notes);

// The read's notes, a line each, starting with `path`: 'Zelvoth.cfg: line
// 3: speed_fast: "120 ; my fast" is not a number; using 100.0', then the
// warnings of [Extras] (warnings_text). "" when there are none.
std::string read_notes(const std::string& path, const SettingsRead& read);

// The message box that tells of a read: its title, its message (naming the
// file by `file_name`) and its detail, a line for each line of the file at
// fault. An empty title when there is nothing to tell.
struct ReadBox {
    std::string title;
    std::string message;
    std::string detail;
};
ReadBox read_box(const std::string& file_name, const SettingsRead& read);

// The keys of the settings that did not read.
std::vector<std::string> unread_keys(const ConfigRead& read);

}  // namespace zelvoth::app
