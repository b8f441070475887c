// The settings file: a settings record written as INI text and read back
// field by field, and one key set as a key line of the file would set it.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings.h"

namespace zelvoth {

// The settings file's name. Both programs keep it in the working directory.
inline constexpr char settings_file_name[] = "Zelvoth.cfg";

// Something in a settings file that cost no field: a line of [Extras] kept
// as written or passed over. The file, its line and the key it is about
// ("" for a line without a key).
struct SettingsWarning {
    std::string path;
    std::size_t line;
    std::string key;
    std::string why;
};

// The warning as one line: '<path>: [Extras] line 53: acceleration: "fast"
// does not read as a number; using 0; the line is kept as written'.
std::string warning_text(const SettingsWarning& warning);

// Each warning's text on a line of its own.
std::string warnings_text(const std::vector<SettingsWarning>& warnings);

// A [Config] setting that did not read: it keeps the value it had.
struct UnreadSetting {
    std::size_t line;  // its key line; 0 when the file lacks the key
    std::string key;   // "" when [Config] is missing or holds none of the keys
    std::string why;
    std::string kept;  // the value it keeps, as the file would hold it
};

// The setting's place and fault: 'line 3: speed_fast: "120 ; my fast" is
// not a number', 'def_cooling: missing from [Config]'.
std::string unread_text(const UnreadSetting& unread);

// What a read that loaded the file tells besides: the warnings of
// [Extras] and the settings of [Config] that did not read, in table order.
struct ConfigRead {
    std::vector<SettingsWarning> warnings;
    std::vector<UnreadSetting> unread;
};

// Writes the settings file at `path` (safely: a crash never leaves a
// truncated file). Throws FileWriteError (safe_file.h) when the file cannot
// be written.
void save_config(const SettingClass& config, const std::string& path);

// Reads the settings file at `path` as read_config_text does. A path that
// cannot be read, or holds no regular file, fails with the reason before
// any word about sections or keys.
ConfigRead read_config(SettingClass& config, const std::string& path);

// Reads settings-file text into `config` as read_config_text_tolerant
// does, then refuses a text of which a setting did not read: throws
// ConfigReadError naming `path` and each such line and key, with the
// warnings met, the first key as the key at fault.
ConfigRead read_config_text(SettingClass& config, std::string text, const std::string& path);

// Reads the settings file at `path` as read_config_text_tolerant does.
ConfigRead read_config_tolerant(SettingClass& config, const std::string& path);

// Reads settings-file text into `config`: first the extras of [Extras],
// then the twenty-four fields of [Config] in table order. A UTF-8 byte
// order mark that starts the text is passed over. The extras never fail
// the read: a value that does not read leaves its extra at the default and
// its line is kept as written, to be written back by every save; a
// structural fault inside [Extras] costs only its line. Each is a warning.
// Every field that reads takes the text's value; one that does not (its
// key missing, its value unreadable, a tuple with fewer numbers than its
// factory value, a choice off its list) keeps its value and is listed as
// unread. A structural fault outside [Extras] fails the whole read before
// any field changes: throws ConfigReadError naming `path` (the file the
// text came from, used only in messages) and the line. The bytes are taken
// as they are and values literally (no % substitution, no DEFAULT section).
ConfigRead read_config_text_tolerant(SettingClass& config, std::string text,
                                     const std::string& path);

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
// own rule whether `strict` is set or not; one that reads drops the line
// the file kept for it as written. With `strict` set, a field reads as a
// person's typing does (setting_values.h: ValueSource::typed). Throws
// ConfigReadError (empty path) naming the key; an unknown key throws
// std::invalid_argument.
void set_config_value(SettingClass& config, const std::string& key, const std::string& value,
                      bool strict);

// A settings file that could not be read. `key()` is the key at fault as
// it is written in the file (lower case; the first, when several settings
// did not read), empty when the whole file failed before any field (a
// structural fault such as a line without a delimiter). `why()` is the
// message without the file's name: "line 4: text before the first section
// header".
class ConfigReadError : public std::runtime_error {
public:
    ConfigReadError(std::string path, std::string key, const std::string& why);
    // The file at `path` cannot be read at all: 'cannot read "<path>": <reason>'.
    static ConfigReadError unreadable(const std::string& path, const std::string& reason);
    // Settings of the file at `path` did not read: each on a line of its
    // own, 'Settings file "<path>": line 3: speed_fast: <why>'.
    static ConfigReadError unread_settings(const std::string& path,
                                           const std::vector<UnreadSetting>& unread);
    const std::string& path() const { return path_; }
    const std::string& key() const { return key_; }
    const std::string& why() const { return why_; }
    // What the read met in [Extras] before it failed.
    std::vector<SettingsWarning> warnings;

private:
    struct Message {
        std::string text;
    };
    ConfigReadError(Message message, std::string path, std::string key, std::string why);

    std::string path_;
    std::string key_;
    std::string why_;
};

}  // namespace zelvoth
