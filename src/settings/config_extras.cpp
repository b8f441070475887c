#include "config_extras.h"

#include <cmath>
#include <optional>

#include "ascii_text.h"
#include "value_text.h"

namespace zelvoth {
namespace {

template <class... F>
struct Overloaded : F... {
    using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

bool is_printable_ascii(char c) {
    return c >= 0x20 && c <= 0x7e;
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

const std::array<ExtraField, 4>& extra_fields() {
    static const std::array<ExtraField, 4> fields = {{
        {"band_marks", "# marks on the wall that tell the k levels apart",
         &SettingClass::band_marks},
        {"acceleration",
         "# printing acceleration in mm/s2 set at the start, 0 keeps the printer's own",
         RealExtra{&SettingClass::acceleration, acceleration_fault}},
        {"start_gcode",
         "# start g-code in place of heating, homing and leveling; {bed} and {hotend} become the "
         "temperatures",
         GcodeTextExtra{&SettingClass::start_gcode}},
        {"end_gcode",
         "# end g-code in place of turning off heaters and fan; {bed} and {hotend} become the "
         "temperatures",
         GcodeTextExtra{&SettingClass::end_gcode}},
    }};
    return fields;
}

const ExtraField* find_extra_field(std::string_view key) {
    for (const ExtraField& field : extra_fields()) {
        if (equals_ignoring_ascii_case(field.key, key)) {
            return &field;
        }
    }
    return nullptr;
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
                              const std::optional<double> number = read_real(value);
                              if (!number) {
                                  return quoted_for_message(value) + " does not read as a number";
                              }
                              const std::string fault = real.fault(*number);
                              if (!fault.empty()) {
                                  return quoted_for_message(value) + " " + fault;
                              }
                              config.*real.value = *number;
                              return "";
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
    std::visit(Overloaded{
                   [&](bool SettingClass::*flag) { config.*flag = SettingClass().*flag; },
                   [&](const RealExtra& real) { config.*real.value = SettingClass().*real.value; },
                   [&](const GcodeTextExtra& text) { (config.*text.value).clear(); },
               },
               field.member);
}

void copy_extras(const SettingClass& from, SettingClass& to) {
    for (const ExtraField& field : extra_fields()) {
        std::visit(Overloaded{
                       [&](bool SettingClass::*flag) { to.*flag = from.*flag; },
                       [&](const RealExtra& real) { to.*real.value = from.*real.value; },
                       [&](const GcodeTextExtra& text) { to.*text.value = from.*text.value; },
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
