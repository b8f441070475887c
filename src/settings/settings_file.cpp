#include "settings_file.h"

#include <ostream>
#include <utility>

#include "ascii_text.h"
#include "config_fields.h"
#include "config_sections.h"
#include "file_text.h"
#include "safe_file.h"

namespace zelvoth {
namespace {

// A constant, not a std::string, so that records made during static
// initialization elsewhere can already write it.
constexpr char config_section_name[] = "Config";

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
    return text;
}

void save_config(const SettingClass& config, const std::string& path, std::ostream& console) {
    write_file_safely(path, config_text(config));
    console << "Configuration saved\n" << std::flush;
}

void read_config(SettingClass& config, const std::string& path, std::ostream& console) {
    FileText file = read_file_text(path);
    if (!file.read) {
        // An unreadable file counts as an empty one, which has no section.
        throw missing_section_error(path, " (cannot read the file: " + file.error + ")");
    }
    read_config_text(config, std::move(file.text), path, console);
}

void read_config_text(SettingClass& config, std::string text, const std::string& path,
                      std::ostream& console) {
    const ConfigSections sections(std::move(text), path);
    const ConfigSections::Section* section = sections.find(config_section_name);
    if (!section) {
        throw missing_section_error(path, "");
    }
    for (const ConfigField& field : config_fields()) {
        const auto value = section->find(field.key);
        if (value == section->end()) {
            throw ConfigReadError(
                path, field.key, std::string("missing from section [") + config_section_name + "]");
        }
        const std::string why = read_field_value(field, config, value->second, false);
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

void set_config_value(SettingClass& config, const std::string& key, const std::string& value,
                      bool strict) {
    const ConfigField* field = find_config_field(trim_ascii_space(key));
    if (!field) {
        throw std::invalid_argument("unknown key " + quoted_for_message(key));
    }
    const std::string why = read_field_value(*field, config, trim_ascii_space(value), strict);
    if (!why.empty()) {
        throw ConfigReadError("", field->key, why);
    }
}

ConfigReadError::ConfigReadError(std::string path, std::string key, const std::string& why)
    : std::runtime_error(error_message(path, key, why)),
      path_(std::move(path)),
      key_(std::move(key)) {}

}  // namespace zelvoth
