// The extras: settings beyond the twenty-four persisted fields, kept in the
// settings file's [Extras] section. Each with its key, its comment line and
// the member it lives in; reading the section, writing it and setting one
// key all go through this table. An extra is written only when it differs
// from its default, and a value that does not read costs only that extra.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "settings.h"

namespace zelvoth {

// A real that must pass `fault` (which returns why it does not, or "").
struct RealExtra {
    double SettingClass::*value;
    std::string (*fault)(double value);
};

// A real that may be unset: an empty value unsets it.
struct OptionalRealExtra {
    std::optional<double> SettingClass::*value;
    std::string (*fault)(double value);
};

// Lines of G-code that go into the program as they stand: printable ASCII,
// held without the white space around each line and without empty lines
// before the first or after the last.
struct GcodeTextExtra {
    std::string SettingClass::*value;
};

// What a G-code text extra may hold for the temperatures of the settings:
// the bed's and the nozzle's, which the program writes as integer text.
inline constexpr std::string_view bed_placeholder = "{bed}";
inline constexpr std::string_view hotend_placeholder = "{hotend}";

// A flag reads only as True or False (any case).
using ExtraMember = std::variant<bool SettingClass::*, RealExtra, OptionalRealExtra, GcodeTextExtra>;

struct ExtraField {
    const char* key;      // as written in the file: lower case
    const char* comment;  // the comment line written above the key line
    ExtraMember member;
};

const std::array<ExtraField, 7>& extra_fields();

// The extra whose key is `key` without regard to case, or nullptr.
const ExtraField* find_extra_field(std::string_view key);

// Stores `value` (already trimmed; lines joined by line feeds) in the extra.
// Returns why the value does not read, leaving the extra as it was, or ""
// when it was stored. The same rule serves the file and --set.
std::string read_extra_value(const ExtraField& field, SettingClass& config, std::string_view value);

// The extra's value as the settings file holds it; a text may hold several
// lines, joined by line feeds.
std::string extra_value_text(const ExtraField& field, const SettingClass& config);

// The extra's default as a message names it: "0", "False", "none".
std::string extra_default_text(const ExtraField& field);

bool extra_is_default(const ExtraField& field, const SettingClass& config);
void reset_extra(const ExtraField& field, SettingClass& config);

// Copies every extra, the unknown ones included, from `from` into `to`.
void copy_extras(const SettingClass& from, SettingClass& to);

// Why `acceleration` cannot be set in a program ("" when it can): it is 0,
// leaving the printer's own, or a positive finite number of mm/s2.
std::string acceleration_fault(double acceleration);

// Why a value cannot be Klipper's square_corner_velocity (a finite number
// of mm/s, not below 0) or minimum_cruise_ratio (from 0 up to, not
// including, 1); "" when it can.
std::string square_corner_velocity_fault(double speed);
std::string minimum_cruise_ratio_fault(double ratio);

// Why `height` cannot be kept as the measured height ("" when it can): a
// finite number of mm, not below 0.
std::string measured_height_fault(double height);

// `text` as a G-code text extra holds it: each line without its surrounding
// white space, no empty lines before the first or after the last. A line
// ends at a line feed, a CR LF or a CR.
std::string gcode_text_lines(std::string_view text);

// Where `text` holds a byte other than printable ASCII or a line feed, as
// 'line 2 holds "\x09"', or "" when it holds none.
std::string unprintable_byte(std::string_view text);

}  // namespace zelvoth
