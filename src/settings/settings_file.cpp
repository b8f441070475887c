#include "settings_file.h"

#include <ostream>
#include <utility>

#include "ascii_text.h"
#include "config_extras.h"
#include "config_fields.h"
#include "config_sections.h"
#include "file_text.h"
#include "safe_file.h"

namespace zelvoth {
namespace {

// Constants, not std::strings, so that records made during static
// initialization elsewhere can already write them.
constexpr char config_section_name[] = "Config";
constexpr char extras_section_name[] = "Extras";

// Continuation lines of a value of several lines, deeper than the key line.
constexpr char continuation_indent[] = "    ";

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

// Without the section the read fails at the first field.
ConfigReadError missing_section_error(const std::string& path, const std::string& detail) {
    return ConfigReadError(path, config_fields().front().key,
                           std::string("no section [") + config_section_name + "]" + detail);
}

// "key = value", each further line of the value on a continuation line;
// an empty line of the value stays empty.
void append_key_lines(std::string& out, std::string_view key, std::string_view value) {
    out += key;
    std::size_t end = value.find('\n');
    const std::string_view first = value.substr(0, end);
    out += first.empty() ? " =" : " = ";
    out += first;
    out += '\n';
    while (end != std::string_view::npos) {
        const std::size_t begin = end + 1;
        end = value.find('\n', begin);
        const std::string_view line = value.substr(begin, end - begin);
        if (!line.empty()) {
            out += continuation_indent;
            out += line;
        }
        out += '\n';
    }
}

// The [Extras] section, or "" when every extra has its default and no
// unknown one was read: then the file is what it was before extras existed.
std::string extras_text(const SettingClass& config) {
    std::string body;
    for (const ExtraField& field : extra_fields()) {
        if (!extra_is_default(field, config)) {
            body += field.comment;
            body += '\n';
            append_key_lines(body, field.key, extra_value_text(field, config));
        }
    }
    for (const auto& [key, value] : config.unknown_extras) {
        append_key_lines(body, key, value);
    }
    if (body.empty()) {
        return "";
    }
    return std::string("[") + extras_section_name + "]\n" + body + "\n";
}

// Sets every extra from the [Extras] section (an extra it lacks takes its
// default) and keeps the keys this version does not know. A fault costs
// only its extra and is told on `notes` as "<path>: [Extras] <key>: ...".
void read_extras(SettingClass& config, const ConfigSections& sections, const std::string& path,
                 std::ostream& notes) {
    const std::string prefix = path + ": [" + extras_section_name + "] ";
    for (const std::string& note : sections.notes()) {
        notes << prefix << note << '\n';
    }
    const ConfigSections::Section* section = sections.find(extras_section_name);
    config.unknown_extras.clear();
    for (const ExtraField& field : extra_fields()) {
        reset_extra(field, config);
        const std::string_view* value = section ? section->find(field.key) : nullptr;
        if (!value) {
            continue;
        }
        const std::string why = read_extra_value(field, config, *value);
        if (!why.empty()) {
            notes << prefix << field.key << ": " << why << "; using " << extra_default_text(field)
                  << '\n';
        }
    }
    if (!section) {
        return;
    }
    for (const std::string_view key : section->keys) {
        if (find_extra_field(key)) {
            continue;
        }
        const std::string_view value = *section->find(key);
        if (!unprintable_byte(key).empty() || !unprintable_byte(value).empty()) {
            notes << prefix << quoted_for_message(key)
                  << ": not kept: it holds bytes other than printable ASCII, which a settings "
                     "file cannot hold\n";
            continue;
        }
        config.unknown_extras.emplace_back(key, value);
    }
}

}  // namespace

std::string config_text(const SettingClass& config) {
    std::string text = std::string("[") + config_section_name + "]\n";
    for (const ConfigField& field : config_fields()) {
        text += field.comment;
        text += '\n';
        text += field.key;
        text += " = ";
        append_field_value(field, config, text);
        text += '\n';
    }
    text += '\n';
    text += extras_text(config);
    return text;
}

void save_config(const SettingClass& config, const std::string& path, std::ostream& console) {
    write_file_safely(path, config_text(config));
    console << "Configuration saved\n" << std::flush;
}

void read_config(SettingClass& config, const std::string& path, std::ostream& console,
                 std::ostream& notes) {
    FileText file = read_file_text(path);
    if (!file.read) {
        // An unreadable file counts as an empty one, which has no section.
        throw missing_section_error(path, " (cannot read the file: " + file.error + ")");
    }
    read_config_text(config, std::move(file.text), path, console, notes);
}

void read_config_text(SettingClass& config, std::string text, const std::string& path,
                      std::ostream& console, std::ostream& notes) {
    const ConfigSections sections(std::move(text), path, extras_section_name);
    // The extras first: a field that fails below must not cost them.
    read_extras(config, sections, path, notes);
    const ConfigSections::Section* section = sections.find(config_section_name);
    if (!section) {
        throw missing_section_error(path, "");
    }
    for (const ConfigField& field : config_fields()) {
        const std::string_view* value = section->find(field.key);
        if (!value) {
            throw ConfigReadError(
                path, field.key, std::string("missing from section [") + config_section_name + "]");
        }
        const std::string why = read_field_value(field, config, *value, false);
        if (!why.empty()) {
            throw ConfigReadError(path, field.key, why);
        }
    }
    console << "Configuration loaded\n" << std::flush;
}

const std::vector<std::string>& config_keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all;
        for (const ConfigField& field : config_fields()) {
            all.emplace_back(field.key);
        }
        return all;
    }();
    return keys;
}

const std::vector<std::string>& setting_keys() {
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> all = config_keys();
        for (const ExtraField& field : extra_fields()) {
            all.emplace_back(field.key);
        }
        return all;
    }();
    return keys;
}

void set_config_value(SettingClass& config, const std::string& key, const std::string& value,
                      bool strict) {
    const std::string_view name = trim_ascii_space(key);
    const std::string_view text = trim_ascii_space(value);
    std::string why;
    const char* field_key = nullptr;
    if (const ConfigField* field = find_config_field(name)) {
        field_key = field->key;
        why = read_field_value(*field, config, text, strict);
    } else if (const ExtraField* extra = find_extra_field(name)) {
        field_key = extra->key;
        why = read_extra_value(*extra, config, text);
    } else {
        throw std::invalid_argument("unknown key " + quoted_for_message(key));
    }
    if (!why.empty()) {
        throw ConfigReadError("", field_key, why);
    }
}

ConfigReadError::ConfigReadError(std::string path, std::string key, const std::string& why)
    : std::runtime_error(error_message(path, key, why)),
      path_(std::move(path)),
      key_(std::move(key)) {}

}  // namespace zelvoth
