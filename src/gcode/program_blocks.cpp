/*
 * Writes the fixed text around the calibration pattern: the start block, the end block and the
 * retraction lines. In user G-code, the bed and hotend placeholders are replaced with the
 * configured temperatures. Helpers count that G-code's lines, blank it to comment lines of the
 * same count, and name the settings that hold some. Numbers go through the shared text forms, and
 * some helpers also take a description of the value they write.
 */
#include "program_blocks.h"

#include <algorithm>
#include <cmath>

#include "config_extras.h"
#include "feed_rate.h"
#include "gcode_lines.h"
#include "machine_choices.h"
#include "number_forms.h"
#include "program_numbers.h"
#include "setting_table.h"
#include "value_text.h"
#include "versionstring.h"

namespace zelvoth {

namespace {

// Fan value 0..255 from the cooling percentage, the integer part toward
// zero. Written from the double itself, so a percentage far beyond 100
// still gives its exact digits rather than overflowing an integer type;
// adding 0.0 turns a negative zero into "0".
std::string fan_value_text(std::int64_t cooling_percent) {
    // Cooling 50 gives 127.5, which is truncated to 127; cooling 100 gives 255.
    const double fan = (static_cast<double>(cooling_percent) / 100) * 255;
    return fixed_text(std::trunc(fan) + 0.0, 0);
}

// The autoleveling command: the choice "G29" in the firmware's own words,
// any other as it stands.
std::string_view abl_command(const SettingClass& config) {
    // A row whose choice is G29 and whose text equals ABL_type selects the firmware's level_bed
    // command. When no row matches, the loop falls through and the text is returned as typed.
    for (const auto& entry : abl_type_table) {
        if (entry.choice == AblType::G29 && config.ABL_type == entry.text) {
            return firmware_entry(firmware_of(config)).level_bed;
        }
    }
    return config.ABL_type;
}

// The built-in lines that heat the bed and then the nozzle, home, and
// level when autoleveling is on.
std::string heat_and_home_lines(const SettingClass& config) {
    // temperature[1] is the bed and temperature[0] the hotend. The bed is waited on first, and
    // ABL's text follows G28, so homing comes before levelling.
    return "M190 S" + integer_text(config.temperature[1]) + "\nM109 S" +
           integer_text(config.temperature[0]) + "\nG28" +
           ABL(config.use_ABL, abl_command(config)) + "\n";
}

// "M204 P<a>" or the firmware's own command, or nothing when the
// acceleration is 0 and the printer keeps its own.
std::string acceleration_line(const SettingClass& config) {
    // The negated test also sends NaN to the empty result, so only an acceleration above 0 writes
    // a line.
    if (!(config.acceleration > 0.0)) {
        return "";
    }
    return firmware_entry(firmware_of(config))
               .set_acceleration.with(plain_decimal_text(config.acceleration)) +
           "\n";
}

std::string retraction_feed_rate_text(const SettingClass& config) {
    return feed_rate_text(config.retract[1], "the feed rate of the retraction (retract)");
}

}  // namespace

std::string user_gcode_lines(std::string_view text, const SettingClass& config) {
    const std::string bed = integer_text(config.temperature[1]);
    const std::string hotend = integer_text(config.temperature[0]);
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At each position the bed placeholder is tried before the hotend one. On a match, i jumps
        // to the placeholder's last character, so the loop's ++i resumes just after it.
        if (text.compare(i, bed_placeholder.size(), bed_placeholder) == 0) {
            out += bed;
            i += bed_placeholder.size() - 1;
        } else if (text.compare(i, hotend_placeholder.size(), hotend_placeholder) == 0) {
            out += hotend;
            i += hotend_placeholder.size() - 1;
        } else {
            out += text[i];
        }
    }
    // A newline is always appended, so user text without a trailing newline still ends its line
    // before the next block.
    out += '\n';
    return out;
}

std::uint64_t user_gcode_line_count(std::string_view text) {
    // Lines are counted as newlines plus one, so "a\nb" and "a\n" both count 2; empty text counts
    // 0.
    return text.empty()
               ? 0
               : 1 + static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

SettingClass with_user_gcode_left_out(const SettingClass& config) {
    SettingClass left_out = config;
    // Each GcodeTextKind row names a string member through a pointer to member. That text becomes
    // one ";" per line, joined by newlines, so three lines become ";\n;\n;" and the line count
    // stays the same.
    for (const SettingRow& row : setting_rows()) {
        if (const auto* extra = std::get_if<GcodeTextKind>(&row.kind)) {
            std::string& text = left_out.*extra->value;
            const std::uint64_t lines = user_gcode_line_count(text);
            text.clear();
            for (std::uint64_t i = 0; i < lines; ++i) {
                text += i == 0 ? ";" : "\n;";
            }
        }
    }
    return left_out;
}

std::string user_gcode_named(const SettingClass& config) {
    std::string named;
    for (const SettingRow& row : setting_rows()) {
        const auto* extra = std::get_if<GcodeTextKind>(&row.kind);
        // Rows of any other kind count 0 lines and are skipped.
        const std::uint64_t lines = extra ? user_gcode_line_count(config.*extra->value) : 0;
        if (lines > 0) {
            // Two rows holding 2 lines and 1 line give "<key> (2 lines) and <key> (1 line)".
            named += (named.empty() ? "" : " and ") + std::string(row.key) + " (" +
                     std::to_string(lines) + (lines == 1 ? " line)" : " lines)");
        }
    }
    return named;
}

std::string start_block(const SettingClass& config) {
    std::string out;
    out += ";Generated with ";
    out += versionstring;
    out += '\n';
    // User start G-code replaces the built-in heat-and-home lines entirely rather than adding to
    // them.
    out += config.start_gcode.empty() ? heat_and_home_lines(config)
                                      : user_gcode_lines(config.start_gcode, config);
    out += acceleration_line(config);
    // The base layer prints without pressure advance, whatever K the
    // printer held.
    out += "G90\nM82\n" + firmware_entry(firmware_of(config)).set_k.with("0");
    // The head rises to def_layer + z_offset, and G92 then declares that height to be def_layer.
    // The offset therefore shifts the real nozzle height while the program's later Z values stay
    // unshifted.
    out += "\nG92 E0\nG0 Z";
    append_program_fixed(out, config.def_layer + config.z_offset, mm_decimals,
                         "the first layer's Z (def_layer + z_offset)");
    out += " F300\nG92 Z";
    append_program_fixed(out, config.def_layer, mm_decimals, "def_layer");
    out += "\nG0 Z2 F600\nM106 S" + fan_value_text(config.def_cooling) + "\n";
    return out;
}

std::string left_set_values(const SettingClass& config, const std::optional<std::string>& last_k) {
    // With acceleration 0 or less, last_k "0.045" gives "K 0.045 (the last level's)".
    std::string text = last_k ? "K " + *last_k + " (the last level's)" : "K 0";
    if (config.acceleration > 0.0) {
        text += ", acceleration " + plain_decimal_text(config.acceleration) + " mm/s2";
    }
    return text;
}

std::string end_block(const SettingClass& config, const std::optional<std::string>& last_k) {
    // Heaters and fan are switched off here only when there is no end G-code; the user's end text,
    // added last, then takes over.
    std::string out = config.end_gcode.empty() ? "M104 S0\nM140 S0\nM107\n" : "";
    out += "G91\n";
    if (!config.retract_at_layer_change) {
        out += retraction_line(config);
    }
    // G91 makes the 5 mm lift relative to the last height, and G90 is restored before the travel
    // to X0 Y0.
    out += "G0 Z5 F600\nG90\nG0 X0 Y0 F" +
           feed_rate_text(config.def_speed_travel, "the feed rate of def_speed_travel") + "\n";
    out += ";Left set on the printer: " + left_set_values(config, last_k) +
           ". Set the K you choose with the lines Zelvoth gives for it.\n";
    if (!config.end_gcode.empty()) {
        out += user_gcode_lines(config.end_gcode, config);
    }
    return out;
}

std::string retraction_line(const SettingClass& config) {
    std::string line = "G1 E-";
    // retract[0] is the length and retract[1] the feed rate. The length is written in round-trip
    // digits, not fixed decimals.
    append_program_roundtrip(line, config.retract[0], "the retraction length (retract)");
    return line + " F" + retraction_feed_rate_text(config) + "\n";
}

std::string deretraction_line(const SettingClass& config) {
    return "G1 E0 F" + retraction_feed_rate_text(config) + "\n";
}

}  // namespace zelvoth
