/*
 * Turns a settings record into INI text and reads such text back into a record. Saving writes each
 * [Config] row in table order after its comment line, then an [Extras] section only when an extra
 * differs from its default or a line was kept. Reading drops a leading UTF-8 byte order mark and
 * splits the text into sections. It reads the extras first, where a fault becomes a warning and
 * may keep its line, then each [Config] row, collecting the rows that did not read. The strict
 * read turns those rows into one ConfigReadError, and set_config_value applies a single key the
 * same way, then drops the line kept for it.
 */
#include "settings_file.h"

#include <algorithm>
#include <utility>

#include "ascii_text.h"
#include "config_extras.h"
#include "config_sections.h"
#include "file_text.h"
#include "safe_file.h"
#include "setting_table.h"
#include "setting_values.h"

namespace zelvoth {
namespace {

// Constants, not std::strings, so that records made during static
// initialization elsewhere can already write them.
constexpr char config_section_name[] = "Config";
constexpr char extras_section_name[] = "Extras";

// What Windows editors put before UTF-8 text ("UTF-8 with BOM"): not part
// of the settings.
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";

// Continuation lines of a value of several lines, deeper than the key line.
constexpr char continuation_indent[] = "    ";

// Each part is optional, so errors from set_config_value, which have no path, start at the key;
// path "a.cfg", key "k" and why "w" give 'Settings file "a.cfg": k: w'.
std::string error_message(const std::string& path, const std::string& key, const std::string& why) {
    std::string message;
    if (!path.empty()) {
        message += "Settings file \"" + path + "\": ";
    }
    if (!key.empty()) {
        message += key + ": ";
    }
    return message + why;
}

bool in_section(const SettingRow& row, SettingSection section) {
    return row.section == section;
}

// "key = value", each further line of the value on a continuation line;
// an empty line of the value stays empty.
void append_key_lines(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    std::size_t end = value.find('\n');
    const std::string_view first = value.substr(0, end);
    // An empty first line writes "key =" with no trailing space, so the value "\nG28" gives "key
    // =\n    G28\n".
    out += first.empty() ? " =" : " = ";
    out += first;
    out += '\n';
    // Each line feed in the value yields one more output line, so a value ending in a line feed
    // ends with an empty line: "a\n" gives "key = a\n\n".
    while (end != std::string_view::npos) {
        const std::size_t begin = end + 1;
        end = value.find('\n', begin);
        // When end is npos, end - begin is a huge count, which substr clamps to the rest of the
        // value.
        const std::string_view line = value.substr(begin, end - begin);
        if (!line.empty()) {
            out += continuation_indent;
            out += line;
        }
        out += '\n';
    }
}

// The value of `key` kept as written because it did not read, or nullptr.
const std::string* unread_value(const SettingClass& config, std::string_view key) {
    // Returns a pointer into config.unread_extras, usable only while that vector is unchanged; the
    // first entry with the key wins.
    for (const auto& [unread_key, value] : config.unread_extras) {
        if (unread_key == key) {
            return &value;
        }
    }
    return nullptr;
}

// The [Extras] section, or "" when every extra has its default and no
// unknown or unread line was kept: then the file is what it was before
// extras existed. An extra at its default whose line did not read is
// written back as the user wrote it.
std::string extras_text(const SettingClass& config) {
    std::string body;
    for (const SettingRow& row : setting_rows()) {
        if (!in_section(row, SettingSection::extras)) {
            continue;
        }
        // A kept line is used only for an extra at its factory value; an extra that code has since
        // changed is written from its value, and the old line is not written.
        const bool factory = holds_factory_value(row, config);
        const std::string* unread = factory ? unread_value(config, row.key) : nullptr;
        if (!factory || unread) {
            body += row.comment;
            body += '\n';
            append_key_lines(body, row.key, unread ? *unread : setting_text(row, config));
        }
    }
    // Unknown keys follow the known extras, without comment lines, in the order they were read.
    for (const auto& [key, value] : config.unknown_extras) {
        append_key_lines(body, key, value);
    }
    if (body.empty()) {
        return "";
    }
    // The section ends in a blank line, as [Config] does in config_text.
    return std::string("[") + extras_section_name + "]\n" + body + "\n";
}

// Sets every extra from the [Extras] section (an extra it lacks takes its
// default), keeps the lines of those that do not read and the keys this
// version does not know. A fault costs only its extra and is a warning.
std::vector<SettingsWarning> read_extras(SettingClass& config, const ConfigSections& sections,
                                         const std::string& path) {
    std::vector<SettingsWarning> warnings;
    // The parser's notes become keyless warnings, placed ahead of any warning about a value.
    for (const ConfigSections::Note& note : sections.notes()) {
        warnings.push_back({path, note.line, "", note.why});
    }
    const ConfigSections::Section* section = sections.find(extras_section_name);
    // Both lists are cleared first, so reading into a used record does not keep lines from an
    // earlier file.
    config.unknown_extras.clear();
    config.unread_extras.clear();
    for (const SettingRow& row : setting_rows()) {
        if (!in_section(row, SettingSection::extras)) {
            continue;
        }
        // Reset before reading: an extra missing from the file, or whose value fails (read_setting
        // then leaves it as it was), ends at its default rather than at the record's earlier
        // value.
        reset_setting(row, config);
        const std::string_view* value = section ? section->find(row.key) : nullptr;
        if (!value) {
            continue;
        }
        const std::string why = read_setting(row, config, *value, ValueSource::file);
        if (why.empty()) {
            continue;
        }
        // A line is kept only when unprintable_byte finds nothing in it, since it is written back
        // by every save.
        const bool kept = unprintable_byte(*value).empty();
        if (kept) {
            config.unread_extras.emplace_back(row.key, *value);
        }
        // section is non-null here because value was found through it.
        warnings.push_back({path, section->lines.at(row.key), row.key,
                            why + "; using " + factory_value_text(row) +
                                (kept ? "; the line is kept as written"
                                      : "; the line is not kept: it holds bytes other than "
                                        "printable ASCII")});
    }
    // Without [Extras] there are no unknown keys to keep, and every extra already sits at its
    // default.
    if (!section) {
        return warnings;
    }
    // Keys are walked in section order, so unknown extras keep their file order; any key
    // find_setting_row knows is passed over here.
    for (const std::string_view key : section->keys) {
        if (find_setting_row(key)) {
            continue;
        }
        const std::string_view value = *section->find(key);
        if (!unprintable_byte(key).empty() || !unprintable_byte(value).empty()) {
            warnings.push_back({path, section->lines.at(key), quoted_for_message(key),
                                "not kept: it holds bytes other than printable ASCII, which a "
                                "settings file cannot hold"});
            continue;
        }
        config.unknown_extras.emplace_back(key, value);
    }
    return warnings;
}

// The text of the file at `path`; throws ConfigReadError when it cannot be read.
std::string file_text_at(const std::string& path) {
    FileText file = read_file_text(path);
    if (!file.read) {
        throw ConfigReadError::unreadable(path, file.error);
    }
    return std::move(file.text);
}

}  // namespace

std::string unread_text(const UnreadSetting& unread) {
    // A line of 0 and an empty key each drop their part, so the whole-file fault {0, "", "no
    // section [Config]"} is just its reason.
    const std::string place = unread.line == 0 ? "" : "line " + std::to_string(unread.line) + ": ";
    return place + (unread.key.empty() ? "" : unread.key + ": ") + unread.why;
}

std::string warning_text(const SettingsWarning& warning) {
    // The section name is fixed because in this file only read_extras makes warnings.
    return warning.path + ": [" + extras_section_name + "] line " + std::to_string(warning.line) +
           ": " + (warning.key.empty() ? "" : warning.key + ": ") + warning.why;
}

std::string warnings_text(const std::vector<SettingsWarning>& warnings) {
    std::string text;
    for (const SettingsWarning& warning : warnings) {
        // Every line, the last included, ends in a line feed; no warnings give "".
        text += warning_text(warning) + "\n";
    }
    return text;
}

std::string config_text(const SettingClass& config) {
    std::string text = std::string("[") + config_section_name + "]\n";
    for (const SettingRow& row : setting_rows()) {
        if (in_section(row, SettingSection::config)) {
            text += row.comment;
            text += '\n';
            text += row.key;
            // [Config] lines are written here rather than through append_key_lines, so an empty
            // value still gets the space after '='.
            text += " = ";
            text += setting_text(row, config);
            text += '\n';
        }
    }
    // The blank line separates [Config] from [Extras], and ends the text when no extras are
    // written.
    text += '\n';
    text += extras_text(config);
    return text;
}

void save_config(const SettingClass& config, const std::string& path) {
    write_file_safely(path, config_text(config));
}

ConfigRead read_config(SettingClass& config, const std::string& path) {
    return read_config_text(config, file_text_at(path), path);
}

ConfigRead read_config_tolerant(SettingClass& config, const std::string& path) {
    return read_config_text_tolerant(config, file_text_at(path), path);
}

ConfigRead read_config_text(SettingClass& config, std::string text, const std::string& path) {
    ConfigRead read = read_config_text_tolerant(config, std::move(text), path);
    // The tolerant read has already stored every field that read, and the extras; throwing here
    // does not undo those changes in config.
    if (!read.unread.empty()) {
        ConfigReadError error = ConfigReadError::unread_settings(path, read.unread);
        // The warnings move into the error, so a caller that catches it still sees what [Extras]
        // held.
        error.warnings = std::move(read.warnings);
        throw error;
    }
    return read;
}

ConfigRead read_config_text_tolerant(SettingClass& config, std::string text,
                                     const std::string& path) {
    // compare with a count past the end is clamped, so a text shorter than the mark compares
    // unequal instead of failing.
    if (text.compare(0, byte_order_mark.size(), byte_order_mark) == 0) {
        text.erase(0, byte_order_mark.size());
    }
    const ConfigSections sections(std::move(text), path, extras_section_name);
    // The extras are read before [Config] is checked, so even a text rejected as a whole has
    // already reset and set the extras in config.
    ConfigRead read{read_extras(config, sections, path), {}};
    const ConfigSections::Section* section = sections.find(config_section_name);
    const std::vector<std::string>& keys = config_keys();
    // A file without one of them is told as a whole, not key by key.
    if (!section || std::none_of(keys.begin(), keys.end(), [section](const std::string& key) {
            return section->find(key) != nullptr;
        })) {
        const std::string name = std::string("[") + config_section_name + "]";
        read.unread.push_back(
            {0, "", section ? name + " holds none of the settings" : "no section " + name, ""});
        return read;
    }
    for (const SettingRow& row : setting_rows()) {
        if (!in_section(row, SettingSection::config)) {
            continue;
        }
        const std::string_view* value = section->find(row.key);
        // An absent key and a value that does not read are both listed; setting_text after the
        // failed read records the value the field keeps, and the line is 0 when the key is absent.
        const std::string why = value ? read_setting(row, config, *value, ValueSource::file)
                                      : std::string("missing from [") + config_section_name + "]";
        if (!why.empty()) {
            read.unread.push_back(
                {value ? section->lines.at(row.key) : 0, row.key, why, setting_text(row, config)});
        }
    }
    return read;
}

const std::vector<std::string>& config_keys() {
    // Built on the first call and held for the program's life, so the returned reference stays
    // valid.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const SettingRow& row : setting_rows()) {
            if (in_section(row, SettingSection::config)) {
                all.emplace_back(row.key);
            }
        }
        return all;
    }();
    return keys;
}

const std::vector<std::string>& setting_keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const SettingRow& row : setting_rows()) {
            all.emplace_back(row.key);
        }
        return all;
    }();
    return keys;
}

void set_config_value(SettingClass& config, const std::string& key, const std::string& value,
                      bool strict) {
    // The key is trimmed before the lookup, but the error message quotes it as it was given.
    const SettingRow* row = find_setting_row(trim_ascii_space(key));
    if (!row) {
        throw std::invalid_argument("unknown key " + quoted_for_message(key));
    }
    const std::string why = read_setting(*row, config, trim_ascii_space(value),
                                         strict ? ValueSource::typed : ValueSource::file);
    // On failure the setting is as it was and any line kept for it as written stays.
    if (!why.empty()) {
        throw ConfigReadError("", row->key, why);
    }
    // Dropped only after a successful read; otherwise a value set back to its factory value would
    // be saved as the old kept text, which extras_text prefers for an extra at its default.
    auto& unread = config.unread_extras;
    unread.erase(std::remove_if(unread.begin(), unread.end(),
                                [row](const auto& line) { return line.first == row->key; }),
                 unread.end());
}

// why_ carries the key but not the path: ("", "k", "w") gives the message 'k: w' and why 'k: w'.
ConfigReadError::ConfigReadError(std::string path, std::string key, const std::string& why)
    : ConfigReadError(Message{error_message(path, key, why)}, path, key,
                      key.empty() ? why : key + ": " + why) {}

ConfigReadError::ConfigReadError(Message message, std::string path, std::string key,
                                 std::string why)
    : std::runtime_error(message.text),
      path_(std::move(path)),
      key_(std::move(key)),
      why_(std::move(why)) {}

ConfigReadError ConfigReadError::unread_settings(const std::string& path,
                                                 const std::vector<UnreadSetting>& unread) {
    std::string text;
    std::string why;
    for (const UnreadSetting& setting : unread) {
        text += (text.empty() ? "" : "\n") + error_message(path, "", unread_text(setting));
        why += (why.empty() ? "" : "\n") + unread_text(setting);
    }
    // The first unread key becomes key(), "" when the list is empty.
    return ConfigReadError(Message{text}, path, unread.empty() ? "" : unread.front().key, why);
}

ConfigReadError ConfigReadError::unreadable(const std::string& path, const std::string& reason) {
    // why() holds just the reader's reason, and key() is empty, since no setting was reached.
    return ConfigReadError(Message{"cannot read \"" + path + "\": " + reason}, path, "", reason);
}

}  // namespace zelvoth
