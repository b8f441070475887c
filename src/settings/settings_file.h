// The settings file: a settings record written as INI text and read back
// field by field, and one key set as a key line of the file would set it.
#pragma once

#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings.h"

namespace zelvoth {

// The settings file's name. Both programs keep it in the working directory.
inline constexpr char settings_file_name[] = "Zelvoth.cfg";

// Writes the settings file at `path` (safely: a crash never leaves a
// truncated file) and prints "Configuration saved" on `console`. Throws
// FileWriteError (safe_file.h) when the file cannot be written.
void save_config(const SettingClass& config, const std::string& path, std::ostream& console);

// Reads the settings file at `path` as read_config_text does. A path that
// cannot be read, or holds no regular file, reads as an empty file and so
// fails at the first field.
void read_config(SettingClass& config, const std::string& path, std::ostream& console,
                 std::ostream& notes = std::cerr);

// Reads settings-file text into `config`: first the extras of [Extras]
// (config_extras.h), then the twenty-four fields of [Config] in table
// order. The extras never fail the read: a value that does not read leaves
// its extra at the default, a structural fault inside [Extras] costs only
// its line, and each is told in one line on `notes`. On a failure of the
// fields the fields before the failing one keep the text's values and the
// rest keep theirs; throws ConfigReadError naming `path` (the file the text
// came from, used only in messages). On success prints "Configuration
// loaded" on `console`. The bytes are taken as they are and values
// literally (no % substitution, no DEFAULT section).
void read_config_text(SettingClass& config, std::string text, const std::string& path,
                      std::ostream& console, std::ostream& notes = std::cerr);

// The settings-file text of `config`: [Config] with its twenty-four fields
// (fifty lines for the factory record), then [Extras] when an extra differs
// from its default or unknown extras were read.
std::string config_text(const SettingClass& config);

// The twenty-four keys of the settings file, lower case, in file order.
const std::vector<std::string>& config_keys();

// Every key --set takes: the twenty-four, then the extras.
const std::vector<std::string>& setting_keys();

// Sets one field or extra from `value` as the key line `key = value` of the
// settings file would (key without regard to case). An extra reads by its
// own rule whether `strict` is set or not. With `strict` set, a choice that
// is not one of its list's entries, a flag other than True/False (any
// case), and a tuple of another count of numbers than its factory value
// or with a number that the file would read otherwise (a sign, an
// exponent) are errors instead of falling back, since a person typed them.
// Throws ConfigReadError (empty path) naming the key; an unknown key throws
// std::invalid_argument.
void set_config_value(SettingClass& config, const std::string& key, const std::string& value,
                      bool strict);

// A settings file that could not be read. `key()` is the key at fault as
// it is written in the file (lower case), empty when the whole file failed
// before any field (a structural fault such as a line without a delimiter).
class ConfigReadError : public std::runtime_error {
public:
    ConfigReadError(std::string path, std::string key, const std::string& why);
    const std::string& path() const { return path_; }
    const std::string& key() const { return key_; }

private:
    std::string path_;
    std::string key_;
};

}  // namespace zelvoth
