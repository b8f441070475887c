// The rules of the extras' values: what a number must be to be kept, and
// what a G-code text holds.
#pragma once

#include <string>
#include <string_view>

namespace zelvoth {

class SettingClass;

// What a G-code text extra may hold for the temperatures of the settings:
// the bed's and the nozzle's, which the program writes as integer text.
inline constexpr std::string_view bed_placeholder = "{bed}";
inline constexpr std::string_view hotend_placeholder = "{hotend}";

// Copies every extra, the unknown ones and the lines kept as written
// included, from `from` into `to`.
void copy_extras(const SettingClass& from, SettingClass& to);

// Why `acceleration` cannot be set in a program ("" when it can): it is 0,
// leaving the printer's own, or a positive finite number of mm/s2.
std::string acceleration_fault(double acceleration);

// Why `height` cannot be kept as the measured height ("" when it can): a
// finite number of mm, not below 0.
std::string measured_height_fault(double height);

// Why `velocity` cannot be Klipper's square corner velocity ("" when it
// can): a finite number of mm/s, not below 0.
std::string square_corner_velocity_fault(double velocity);

// Why `ratio` cannot be Klipper's minimum cruise ratio ("" when it can): a
// number from 0 up to but not including 1.
std::string minimum_cruise_ratio_fault(double ratio);

// `text` as a G-code text extra holds it: each line without its surrounding
// white space, no empty lines before the first or after the last. A line
// ends at a line feed, a CR LF or a CR.
std::string gcode_text_lines(std::string_view text);

// Where `text` holds a byte other than printable ASCII or a line feed, as
// 'line 2 holds "\x09"', or "" when it holds none.
std::string unprintable_byte(std::string_view text);

// Why `lines` cannot go into a G-code file, naming the line and the byte,
// or "" when they can.
std::string gcode_text_fault(std::string_view lines);

}  // namespace zelvoth
