#include "config_extras.h"

#include <cmath>
#include <optional>

#include "ascii_text.h"
#include "keyed_fields.h"
#include "overloaded.h"
#include "value_text.h"

namespace zelvoth {
namespace {

bool is_printable_ascii(char c) {
    return c >= 0x20 && c <= 0x7e;
}

// Reads `value` as a real that must pass `fault` into `out`; returns why it
// does not, leaving `out` as it was, or "".
std::string read_checked_real(std::string_view value, std::string (*fault)(double), double& out) {
    const std::optional<double> number = read_real(value);
    if (!number) {
        return quoted_for_message(value) + " does not read as a number";
    }
    const std::string why = fault(*number);
    if (!why.empty()) {
        return quoted_for_message(value) + " " + why;
    }
    out = *number;
    return "";
}

// The record member an extra lives in.
bool SettingClass::*member_of(bool SettingClass::*flag) {
    return flag;
}
template <typename Extra>
auto member_of(const Extra& extra) {
    return extra.value;
}

}  // namespace

std::string acceleration_fault(double acceleration) {
    if (!std::isfinite(acceleration)) {
        return "is not a finite number";
    }
    if (acceleration < 0.0) {
        return "is below 0; 0 leaves the printer's own acceleration";
    }
    return "";
}

std::string square_corner_velocity_fault(double speed) {
    if (!std::isfinite(speed)) {
        return "is not a finite number";
    }
    if (speed < 0.0) {
        return "is below 0";
    }
    return "";
}

std::string minimum_cruise_ratio_fault(double ratio) {
    if (!(ratio >= 0.0 && ratio < 1.0)) {
        return "is not from 0 up to (but not including) 1";
    }
    return "";
}

std::string measured_height_fault(double height) {
    if (!std::isfinite(height)) {
        return "is not a finite number";
    }
    if (height < 0.0) {
        return "is below 0";
    }
    return "";
}

const std::array<ExtraField, 7>& extra_fields() {
    static const std::array<ExtraField, 7> fields = {{
        {"band_marks", "# marks on the wall that tell the k levels apart",
         &SettingClass::band_marks},
        {"acceleration",
         "# printing acceleration in mm/s2 set at the start, 0 keeps the printer's own",
         RealExtra{&SettingClass::acceleration, acceleration_fault}},
        {"square_corner_velocity",
         "# klipper's square_corner_velocity in mm/s, as the printer has it; the reach check and "
         "print time use it",
         RealExtra{&SettingClass::square_corner_velocity, square_corner_velocity_fault}},
        {"minimum_cruise_ratio",
         "# klipper's minimum_cruise_ratio, from 0 up to 1, as the printer has it; the reach check "
         "and print time use it",
         RealExtra{&SettingClass::minimum_cruise_ratio, minimum_cruise_ratio_fault}},
        {"start_gcode",
         "# start g-code in place of heating, homing and leveling; {bed} and {hotend} become the "
         "temperatures",
         GcodeTextExtra{&SettingClass::start_gcode}},
        {"end_gcode",
         "# end g-code in place of turning off heaters and fan; {bed} and {hotend} become the "
         "temperatures",
         GcodeTextExtra{&SettingClass::end_gcode}},
        {"measured_height",
         "# height in mm measured on the printed wall, which gives this filament's k-factor",
         OptionalRealExtra{&SettingClass::measured_height, measured_height_fault}},
    }};
    return fields;
}

const ExtraField* find_extra_field(std::string_view key) {
    return find_keyed_field(extra_fields(), key);
}

std::string read_extra_value(const ExtraField& field, SettingClass& config,
                             std::string_view value) {
    return std::visit(Overloaded{
                          [&](bool SettingClass::*flag) -> std::string {
                              const std::string lower = ascii_lower(value);
                              if (lower != "true" && lower != "false") {
                                  return quoted_for_message(value) + " is neither True nor False";
                              }
                              config.*flag = lower == "true";
                              return "";
                          },
                          [&](const RealExtra& real) -> std::string {
                              return read_checked_real(value, real.fault, config.*real.value);
                          },
                          [&](const OptionalRealExtra& real) -> std::string {
                              if (value.empty()) {
                                  (config.*real.value).reset();
                                  return "";
                              }
                              double number = 0.0;
                              const std::string why = read_checked_real(value, real.fault, number);
                              if (why.empty()) {
                                  config.*real.value = number;
                              }
                              return why;
                          },
                          [&](const GcodeTextExtra& text) -> std::string {
                              std::string lines = gcode_text_lines(value);
                              const std::string where = unprintable_byte(lines);
                              if (!where.empty()) {
                                  return where +
                                         ", which a G-code file cannot hold (printable ASCII only)";
                              }
                              config.*text.value = std::move(lines);
                              return "";
                          },
                      },
                      field.member);
}

std::string extra_value_text(const ExtraField& field, const SettingClass& config) {
    return std::visit(Overloaded{
                          [&](bool SettingClass::*flag) { return boolean_text(config.*flag); },
                          [&](const RealExtra& real) { return roundtrip_text(config.*real.value); },
                          [&](const OptionalRealExtra& real) {
                              const std::optional<double>& number = config.*real.value;
                              return number ? roundtrip_text(*number) : std::string();
                          },
                          [&](const GcodeTextExtra& text) { return config.*text.value; },
                      },
                      field.member);
}

std::string extra_default_text(const ExtraField& field) {
    if (const auto* real = std::get_if<RealExtra>(&field.member)) {
        return plain_decimal_text(SettingClass().*real->value);
    }
    const std::string text = extra_value_text(field, SettingClass());
    return text.empty() ? "none" : text;
}

bool extra_is_default(const ExtraField& field, const SettingClass& config) {
    // Compared as the file would hold them, so a NaN set by code counts as
    // a change and -0.0 is not taken for 0.
    return extra_value_text(field, config) == extra_value_text(field, SettingClass());
}

void reset_extra(const ExtraField& field, SettingClass& config) {
    std::visit(
        [&](const auto& extra) {
            const auto member = member_of(extra);
            config.*member = SettingClass().*member;
        },
        field.member);
}

void copy_extras(const SettingClass& from, SettingClass& to) {
    for (const ExtraField& field : extra_fields()) {
        std::visit(
            [&](const auto& extra) {
                const auto member = member_of(extra);
                to.*member = from.*member;
            },
            field.member);
    }
    to.unknown_extras = from.unknown_extras;
}

std::string gcode_text_lines(std::string_view text) {
    std::string lines;
    std::size_t pending_empty = 0;  // empty lines kept only when a line follows
    for (std::size_t pos = 0; pos <= text.size();) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const std::string_view line = trim_ascii_space(text.substr(pos, end - pos));
        if (line.empty()) {
            pending_empty += lines.empty() ? 0 : 1;
        } else {
            if (!lines.empty()) {
                lines.append(pending_empty + 1, '\n');
            }
            lines += line;
            pending_empty = 0;
        }
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string unprintable_byte(std::string_view text) {
    std::size_t line = 1;
    for (char c : text) {
        if (c == '\n') {
            ++line;
        } else if (!is_printable_ascii(c)) {
            return "line " + std::to_string(line) + " holds " +
                   quoted_for_message(std::string_view(&c, 1));
        }
    }
    return "";
}

}  // namespace zelvoth
