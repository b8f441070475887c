#include "settings.h"

#include <cmath>
#include <ostream>

#include "ascii_text.h"
#include "config_fields.h"
#include "config_sections.h"
#include "file_text.h"
#include "machine_choices.h"
#include "safe_file.h"

namespace zelvoth {
namespace {

// A constant, not a std::string, so that records made during static
// initialization elsewhere can already write it.
constexpr char config_section_name[] = "Config";

// Equal values, NaN equal to NaN, and zeros equal only with the same sign.
bool same_real(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

bool same_reals(const RealTuple& a, const RealTuple& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same_real(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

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

SettingClass::SettingClass()
    : speed_slow(20.0),
      speed_fast(100.0),
      k_start(0.0),
      k_end(0.2),
      k_step(0.01),
      layers_per_k(5),
      z_offset(0.0),
      size{140.0, 70.0},
      retract{4.0, 30.0},
      bed_size{235.0, 235.0, 250.0},
      temperature{210, 60},
      path_spd_fractions{0.2, 0.6, 0.2},
      retract_at_layer_change(true),
      double_perimeter(true),
      use_ABL(false),
      ABL_type(factory_text(abl_type_table)),
      ABL_type_list(choice_texts(abl_type_table)),
      firmware(factory_text(firmware_table)),
      firmware_list(choice_texts(firmware_table)),
      kinematics(factory_text(kinematics_table)),
      kinematics_list(choice_texts(kinematics_table)),
      def_fil_dia(1.75),
      def_line_width(0.4),
      def_layer(0.2),
      def_speed_print(40.0),
      def_speed_travel(160.0),
      def_cooling(50) {}

std::string SettingClass::config_text() const {
    std::string text = std::string("[") + config_section_name + "]\n";
    for (const ConfigField& field : config_fields()) {
        text += field.comment;
        text += '\n';
        text += field.key;
        text += " = ";
        append_field_value(field, *this, text);
        text += '\n';
    }
    text += '\n';
    return text;
}

void SettingClass::save_config(const std::string& path, std::ostream& console) const {
    write_file_safely(path, config_text());
    console << "Configuration saved\n" << std::flush;
}

void SettingClass::read_config(const std::string& path, std::ostream& console) {
    FileText file = read_file_text(path);
    if (!file.read) {
        // An unreadable file counts as an empty one, which has no section.
        throw missing_section_error(path, " (cannot read the file: " + file.error + ")");
    }
    read_config_text(std::move(file.text), path, console);
}

void SettingClass::read_config_text(std::string text, const std::string& path,
                                    std::ostream& console) {
    const ConfigSections sections(std::move(text), path);
    const ConfigSections::Section* config = sections.find(config_section_name);
    if (!config) {
        throw missing_section_error(path, "");
    }
    for (const ConfigField& field : config_fields()) {
        const auto value = config->find(field.key);
        if (value == config->end()) {
            throw ConfigReadError(
                path, field.key, std::string("missing from section [") + config_section_name + "]");
        }
        const std::string why = read_field_value(field, *this, value->second, false);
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

bool operator==(const SettingClass& a, const SettingClass& b) {
    return same_real(a.speed_slow, b.speed_slow) && same_real(a.speed_fast, b.speed_fast) &&
           same_real(a.k_start, b.k_start) && same_real(a.k_end, b.k_end) &&
           same_real(a.k_step, b.k_step) && a.layers_per_k == b.layers_per_k &&
           same_real(a.z_offset, b.z_offset) && same_reals(a.size, b.size) &&
           same_reals(a.retract, b.retract) && same_reals(a.bed_size, b.bed_size) &&
           a.temperature == b.temperature &&
           same_reals(a.path_spd_fractions, b.path_spd_fractions) &&
           a.retract_at_layer_change == b.retract_at_layer_change &&
           a.double_perimeter == b.double_perimeter && a.use_ABL == b.use_ABL &&
           a.ABL_type == b.ABL_type && a.ABL_type_list == b.ABL_type_list &&
           a.firmware == b.firmware && a.firmware_list == b.firmware_list &&
           a.kinematics == b.kinematics && a.kinematics_list == b.kinematics_list &&
           same_real(a.def_fil_dia, b.def_fil_dia) &&
           same_real(a.def_line_width, b.def_line_width) && same_real(a.def_layer, b.def_layer) &&
           same_real(a.def_speed_print, b.def_speed_print) &&
           same_real(a.def_speed_travel, b.def_speed_travel) && a.def_cooling == b.def_cooling;
}

ConfigReadError::ConfigReadError(std::string path, std::string key, const std::string& why)
    : std::runtime_error(error_message(path, key, why)),
      path_(std::move(path)),
      key_(std::move(key)) {}

}  // namespace zelvoth
