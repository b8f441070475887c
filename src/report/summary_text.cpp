/*
 * Builds the plain-text summary of a calibration program from its figures and its settings record.
 * summary_heading writes the table's header, and summary_row writes one padded row per K level in
 * the same column widths. summary_totals appends, in a fixed order, the totals, filament, time,
 * fast-speed reach, band marks, user G-code and what stays set on the printer, then the bed-fit
 * section. program_brief condenses lines, time and mass into one status line. The helpers share no
 * state: each returns a newline-terminated piece, or an empty string when it has nothing to add.
 */
#include "summary_text.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "band_marks.h"
#include "bed_fit.h"
#include "extruder.h"
#include "fast_speed_reach.h"
#include "gcode_error.h"
#include "lookahead_planner.h"
#include "machine_choices.h"
#include "number_forms.h"
#include "print_footprint.h"
#include "printed_band_marks.h"
#include "program_blocks.h"
#include "table_columns.h"
#include "value_text.h"

namespace zelvoth {

namespace {

// "1 h 02 min 05 s", "3 min 20 s" or "7 s", rounded to whole seconds.
std::string duration(double seconds) {
    // Infinite or NaN seconds cannot be split into hours and minutes, so they go straight to
    // fixed_text with only the unit added.
    if (!std::isfinite(seconds)) {
        return fixed_text(seconds, 0) + " s";
    }
    // Rounding comes first, so 59.6 s becomes 60 s and shows as "1 min 00 s" and never as "0 min
    // 60 s". For 3725 s: hours = 1, minutes = trunc(125 / 60) = 2 and secs = 5, which gives "1 h
    // 02 min 05 s".
    const double whole = std::round(seconds);
    // Hours stay a double and are printed by fixed_text, so a very long time is never cast to int.
    const double hours = std::floor(whole / 3600);
    const int minutes = static_cast<int>(std::fmod(whole, 3600) / 60);
    const int secs = static_cast<int>(std::fmod(whole, 60));
    auto two = [](int n) { return std::string(n < 10 ? "0" : "") + std::to_string(n); };
    if (hours > 0) {
        return fixed_text(hours, 0) + " h " + two(minutes) + " min " + two(secs) + " s";
    }
    if (minutes > 0) {
        return std::to_string(minutes) + " min " + two(secs) + " s";
    }
    return std::to_string(secs) + " s";
}

// One indented line per window rule: the value, the strict limit and the margin either way.
std::string fit_rule_line(const FitRule& rule) {
    const std::string value = rule.value_name + " " + fixed_text(rule.value, rule.decimals);
    // A rule without a limit means bed_size has no item for it, so nothing is compared.
    if (!rule.limit) {
        return "    " + value + ": not checked, bed_size has no item for " + rule.limit_name + "\n";
    }
    std::string text = "    " + value + " < " + rule.limit_name + " = " +
                       fixed_text(*rule.limit, rule.decimals) + " mm: ";
    // The window's comparison is strict, so a value equal to the limit does not fit.
    if (rule.fits()) {
        // Spare room is limit minus value. A value of 200 against a limit of 220 reads "fits, 20
        // mm to spare", at the rule's own decimals.
        return text + "fits, " + fixed_text(*rule.limit - rule.value, rule.decimals) +
               " mm to spare\n";
    }
    // A NaN on either side has no meaningful difference, so no margin is printed.
    if (std::isnan(rule.value) || std::isnan(*rule.limit)) {
        return text + "DOES NOT FIT (not a number)\n";
    }
    // The overshoot is value minus limit. A value of 230 against a limit of 220 reads "10 mm
    // over".
    return text + "DOES NOT FIT, " + fixed_text(rule.value - *rule.limit, rule.decimals) +
           " mm over\n";
}

std::string bed_text(const SettingClass& config) {
    // The kinematics the program is made for: an unknown name counts as the factory choice.
    std::string text = choice_text(kinematics_table, kinematics_of(config));
    text += ", bed_size " + tuple_text(config.bed_size);
    return text;
}

// The footprint is measured at the beads' outer edges, so it is wider than the pattern's centre
// lines. with_marks only changes the heading.
std::string footprint_text(const ProgramFigures& figures, const SettingClass& config) {
    const PrintFootprint footprint = print_footprint(figures, config);
    const Extents& f = footprint.extents;
    // With empty extents there is no range to print and no room to check.
    if (f.empty) {
        return "  real footprint: the base layer prints nothing\n";
    }
    std::string text =
        footprint.with_marks
            ? "  real footprint of the base layer and the band marks (outer edges of their "
              "beads):\n"
            : "  real footprint of the base layer (outer edges of its beads, wider than the "
              "pattern):\n";
    text += "    X " + range_text(f.min_x, f.max_x) + " mm, Y " + range_text(f.min_y, f.max_y) + " mm (" +
            mm_text(f.max_x - f.min_x) + " x " + mm_text(f.max_y - f.min_y) + " mm): ";
    // print_room gives nullopt when bed_size lacks the bed's X or Y.
    const std::optional<FootprintRoom> room = print_room(figures, config);
    if (!room) {
        return text + "not checked, bed_size lacks the bed's X or Y\n";
    }
    // On a round bed the room is the distance to the circular edge, not to the nearest straight
    // side.
    const char* edge =
        bed_shape(config).round() ? "from the bed's round edge" : "from the nearest bed edge";
    // A non-negative room is inside the bed. A negative one is reported as its magnitude beyond
    // the bed: a room of -1.5 reads "REACHES 1.5 mm BEYOND".
    if (room->room >= 0) {
        return text + "inside the bed, " + mm_text(room->room) + " mm " + edge + "\n";
    }
    // NaN fails the >= test above, so it is caught here before it could be printed as a distance
    // beyond the bed.
    if (std::isnan(room->room)) {
        return text + "cannot tell (not a number)\n";
    }
    return text + "REACHES " + mm_text(-room->room) + " mm BEYOND the bed\n";
}

std::string top_text(const ProgramFigures& figures, const SettingClass& config) {
    // An empty string, so summary_totals appends nothing when there is no base layer.
    if (!figures.has_base_layer) {
        return "";
    }
    const std::string top = "    top of the print at Z " + mm_text(figures.top_z) + " mm";
    // The third item of bed_size is the bed's Z height. With fewer than three items the height
    // cannot be checked.
    if (config.bed_size.size() < 3) {
        return top + "; bed_size has no Z\n";
    }
    // With a bed Z of 250 and a top Z of 30, the room is 220 and the line reads "220 mm below bed
    // Z 250".
    const double room = config.bed_size[2] - figures.top_z;
    if (room >= 0) {
        return top + ", " + mm_text(room) + " mm below bed Z " + mm_text(config.bed_size[2]) + "\n";
    }
    return top + ", ABOVE bed Z " + mm_text(config.bed_size[2]) + " by " + mm_text(-room) + " mm\n";
}

// The filament the program feeds, in cm3.
double filament_cm3(const ProgramFigures& figures, const SettingClass& config) {
    // A cylinder's volume is length × π × r², in mm³, and dividing by 1000 gives cm³. For 1000 mm
    // of 1.75 mm filament: r = 0.875, area ≈ 2.405 mm², so ≈ 2.405 cm³.
    const double radius = config.def_fil_dia / 2;
    return figures.filament_mm * pi * radius * radius / 1000;
}

// 3104 as "3,104".
std::string grouped_count(std::uint64_t count) {
    // Commas are inserted from the right, every three digits, and the loop stops when three or
    // fewer digits remain, so no comma leads. For "1234567": a comma at 4 gives "1234,567", then
    // at 1 gives "1,234,567".
    std::string digits = std::to_string(count);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, 1, ',');
    }
    return digits;
}

// "48 min" or "1 h 05 min", rounded to whole minutes; "under 1 min" below half a minute.
std::string minutes_text(double seconds) {
    if (!std::isfinite(seconds)) {
        return fixed_text(seconds, 0) + " s";
    }
    // Rounding to whole minutes: 29 s gives 0 and "under 1 min", while 30 s rounds to 1 and gives
    // "1 min". 3900 s gives 65, which is hours 1 and rest 5, so "1 h 05 min".
    const double minutes = std::round(seconds / 60);
    if (minutes < 1) {
        return "under 1 min";
    }
    const double hours = std::floor(minutes / 60);
    const int rest = static_cast<int>(std::fmod(minutes, 60));
    if (hours > 0) {
        return fixed_text(hours, 0) + " h " + (rest < 10 ? "0" : "") + std::to_string(rest) +
               " min";
    }
    return std::to_string(rest) + " min";
}

// Mass is volume in cm³ times density in g/cm³, printed with two decimals.
std::string filament_text(const ProgramFigures& figures, const SettingClass& config,
                          double density) {
    const double length = figures.filament_mm;
    const double volume_cm3 = filament_cm3(figures, config);
    return "  filament         " + mm_text(length) + " mm = " + mm_text(length / 1000) + " m, " +
           mm_text(volume_cm3) + " cm3, " + fixed_text(volume_cm3 * density, 2) + " g at " +
           roundtrip_text(density) + " g/cm3 (" + roundtrip_text(config.def_fil_dia) +
           " mm filament)\n";
}

// Where a line of the totals goes on below its name.
constexpr char continued[] = "                   ";

std::string acceleration_text(double acceleration) {
    return plain_decimal_text(acceleration) + " mm/s2";
}

std::string speed_text(double speed) {
    return roundtrip_text(speed) + " mm/s";
}

// How the moves are planned for the record's firmware, in parentheses.
std::string planner_text(const SettingClass& config) {
    // A square_corner_velocity in the returned rules selects the Klipper description. Without one,
    // the text names the firmware and says every corner is planned as a stop.
    const PlannerRules rules = planner_rules(config, 1.0);
    if (rules.square_corner_velocity) {
        return "(as Klipper plans: square_corner_velocity " +
               plain_decimal_text(*rules.square_corner_velocity) + " mm/s, minimum_cruise_ratio " +
               plain_decimal_text(rules.minimum_cruise_ratio) + ")";
    }
    return std::string("(a stop at every corner: ") +
           choice_text(firmware_table, firmware_of(config)) +
           "'s own corner speeds are not known here)";
}

std::string time_text(const ProgramFigures& figures, const SettingClass& config) {
    // A feed rate that is not above 0 leaves no defined time, so the whole time section is
    // replaced by the offending line's number.
    if (figures.bad_feed_line) {
        return "  print time       cannot be estimated: the move on line " +
               std::to_string(*figures.bad_feed_line) + " has a feed rate that is not above 0\n";
    }
    const MoveTimes& t = figures.seconds;
    // Only an acceleration above 0 enters the estimate and brings the planner's description on a
    // second line. Otherwise the basis says acceleration is ignored.
    const std::string basis = config.acceleration > 0.0
                                  ? ", from path lengths, feed rates and an acceleration of " +
                                        acceleration_text(config.acceleration) + "\n" + continued +
                                        planner_text(config) + "\n"
                                  : ", from path lengths and feed rates; acceleration is ignored\n";
    // The total comes first, then its parts: printing, travel, retraction and de-retraction, and
    // Z-only moves. A last line counts the moves made from the unknown position after homing,
    // which are not timed.
    return "  print time       " + duration(t.total()) + basis + continued + "printing " +
           duration(t.print) + ", travel " + duration(t.travel) +
           ", retraction and de-retraction " + duration(t.filament) + ", Z moves " +
           duration(t.z_only) + "\n" + continued + "not counted: heating, homing and " +
           std::to_string(figures.untimed_moves) +
           " move(s) out of the unknown position after homing\n";
}

// Whether the fast speed is reached on every fast stretch of a layer.
std::string fast_speed_text(const SettingClass& config) {
    // fast_speed_reach can throw a GcodeError. Its message is shown instead of a result, so the
    // rest of the totals are still written.
    std::optional<FastSpeedReach> reach;
    try {
        reach = fast_speed_reach(config);
    } catch (const GcodeError& error) {
        return std::string("  fast speed       not checked: ") + error.what() + "\n";
    }
    // No fast move with a length means there is nothing whose reach could be checked.
    if (!reach) {
        return "  fast speed       not checked: no fast move of the pattern has a length\n";
    }
    const std::string fast = speed_text(config.speed_fast);
    const std::string all = std::to_string(reach->stretches) + " fast stretch" +
                            (reach->stretches == 1 ? "" : "es") + " of a layer";
    // The least acceleration that reaches the fast speed on every stretch, with three decimals.
    // All three outcomes below print it.
    const std::string least = fixed_text(least_acceleration_shown(*reach), 3) + " mm/s2";
    const std::string basis = continued + planner_text(config) + "\n";
    // The negated test also sends a NaN acceleration down this branch, which only states the
    // acceleration needed.
    if (!(config.acceleration > 0.0)) {
        return "  fast speed       " + fast + " needs an acceleration of " + least + " or more\n" +
               continued + "to be reached on all " + all + "\n" + continued +
               "(acceleration 0 keeps the printer's own)\n" + basis;
    }
    const std::string at = " at " + acceleration_text(config.acceleration);
    if (reach->reached) {
        return "  fast speed       " + fast + " reached" + at + " on all " + all + ";\n" +
               continued + least + " is the least that reaches it on every one\n" + basis;
    }
    // When the speed is not reached, the text gives how many stretches fall short, the slowest
    // stretch's length and the peak speed it gets to.
    return "  fast speed       " + fast + " not reached" + at + ": " +
           std::to_string(reach->short_stretches) + " of the " + std::to_string(reach->stretches) +
           " fast stretches\n" + continued + "of a layer stay below it; the slowest, " +
           mm_text(reach->slowest_stretch) + " mm, peaks at " + fixed_text(reach->peak_speed, 3) +
           " mm/s;\n" + continued + least + " reaches it on every one\n" + basis;
}

// The user's start and end G-code, which the figures leave out.
std::string user_gcode_text(const SettingClass& config) {
    // An empty name means there is no user start or end G-code to warn about.
    const std::string named = user_gcode_named(config);
    if (named.empty()) {
        return "";
    }
    return "  your G-code      " + named + " written as given but not read here:\n" + continued +
           "its moves, time and filament are not counted\n";
}

// What the last K level and the start block leave set on the printer.
std::string left_set_text(const ProgramFigures& figures, const SettingClass& config) {
    // The values come from the settings and the last K the program wrote, so the user knows what
    // to overwrite.
    return "  after the print  the printer keeps " +
           left_set_values(config, last_k_written(figures)) + ";\n" + continued +
           "set the K you choose with the lines --k-at gives for it\n";
}

std::string band_marks_text(const ProgramFigures& figures, const SettingClass& config) {
    const std::string head = "  band marks       ";
    const PrintedBandMarks marks = printed_band_marks(figures, config);
    // Built before the switch because both the no_room reason and the normal line quote it.
    const std::string room = mm_text(marks.site.clearance) +
                             " mm from its bottom corner and from its speed change at mid-height";
    // not_asked yields an empty string and no falls through to the description. Each other case
    // prints why no marks are printed.
    switch (marks.missing) {
        case MarksMissing::not_asked:
            return "";
        case MarksMissing::no_pattern_layers:
            return head + "none: no pattern layers\n";
        case MarksMissing::not_positive:
            return head + "none: the wall's size and the line width must be above 0\n";
        case MarksMissing::no_room:
            return head + "none: midway up the lower half of the right side is only " + room +
                   ", less than " + mm_text(band_mark_least_clearance) + " mm\n";
        case MarksMissing::no:
            break;
    }
    return head + roundtrip_text(band_mark_length) + " mm at every K level, " +
           roundtrip_text(band_mark_long_length) + " mm at every " +
           std::to_string(band_mark_long_every) + "th, on its first " +
           marked_layers_text(marks.layers) + "\n" + continued +
           "on the right side, midway up its lower half: " + room + "\n";
}

}  // namespace

std::string summary_heading(const SettingClass& config) {
    // The column widths (5, 8, 9, 20 and 20 characters) match the pad widths summary_row uses, so
    // the header lines up with the rows.
    return "K levels. Z: heights on the machine in mm, every Z of the file + z_offset " +
           mm_text(config.z_offset) +
           ";\n"
           "a level's band runs from the top of the layer below it to the top of its last layer.\n"
           "--k-at: the measured heights in mm that --k-at and the window turn into the level's "
           "K.\n" +
           pad_left("level", 5) + "  " + pad_right("K", 8) + pad_left("layers", 9) + "   " +
           pad_left("Z on the machine", 20) + "   " + pad_left("--k-at", 20) + "\n";
}

std::string summary_row(const KLevel& level, const SettingClass& config) {
    // A level without layers shows "none" and a padded "-" in place of its band, but it still gets
    // its --k-at heights.
    const std::string layers = level.has_layers() ? std::to_string(level.first_layer) + "-" +
                                                        std::to_string(level.last_layer)
                                                  : "none";
    const std::string band =
        level.has_layers() ? range_text(level.bottom_z, level.top_z, 8) : pad_left("-", 8);
    return pad_left(std::to_string(level.number), 5) + "  " + pad_right(level.k_text, 8) +
           pad_left(layers, 9) + "   " + pad_right(band, 20) + "   " +
           calculator_heights(level.number, config) + "\n";
}

std::string summary_totals(const ProgramFigures& figures, const SettingClass& config,
                           double density_g_cm3) {
    // Each section is appended in turn. The helpers return their own newlines, and the empty ones
    // leave no blank line.
    std::string text = "\nTotals\n";
    text += "  G-code lines     " + std::to_string(figures.lines) + "\n";
    text += "  K levels         " + std::to_string(figures.k_levels) + ", " +
            std::to_string(figures.levels_with_layers) + " of them with layers\n";
    if (figures.has_base_layer) {
        text += "  layers           base layer at Z " + mm_text(figures.base_z) + ", " +
                std::to_string(figures.pattern_layers) + " pattern layers";
        // wall_height is dereferenced only when there are pattern layers, which is when it must
        // hold a value.
        if (figures.pattern_layers) {
            text += " up to Z " + mm_text(figures.top_z) + "\n";
            text += "  wall height      " + mm_text(figures.top_z) + " mm on the machine, " +
                    mm_text(*wall_height(figures)) + " mm above the base layer\n";
        } else {
            text += "\n  wall height      none: no pattern layers\n";
        }
    } else {
        text += "  layers           none: nothing is extruded\n";
    }
    text += filament_text(figures, config, density_g_cm3);
    text += time_text(figures, config);
    text += fast_speed_text(config);
    text += band_marks_text(figures, config);
    text += user_gcode_text(config);
    text += left_set_text(figures, config);

    text += "\nFit on the bed (" + bed_text(config) + ")\n";
    text += "  the window's rules:\n";
    // One line per rule, in the order window_fit_rules returns them.
    for (const FitRule& rule : window_fit_rules(config)) {
        text += fit_rule_line(rule);
    }
    text += footprint_text(figures, config);
    text += top_text(figures, config);
    return text;
}

std::string program_brief(const ProgramFigures& figures, const SettingClass& config) {
    std::string text = grouped_count(figures.lines) + " lines, ";
    // The time is left out when a bad feed rate prevents its estimate.
    if (!figures.bad_feed_line) {
        text += minutes_text(figures.seconds.total()) + ", ";
    }
    // The mass always uses default_filament_density, not the density a caller passes to
    // summary_totals. For example, 7.74 cm³ gives 9.6 g.
    return text + fixed_text(filament_cm3(figures, config) * default_filament_density, 1) + " g";
}

}  // namespace zelvoth
