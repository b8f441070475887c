/*
 * Holds the value rules for the extras settings and copies them between records. Each *_fault
 * function returns a reason text, or "" when the value is allowed, and most build on one
 * finite-and-not-below-zero check. gcode_text_lines puts a typed G-code text in its stored form,
 * and gcode_text_fault then names the first byte in it that a G-code file cannot hold.
 */
#include "config_extras.h"

#include <cmath>

#include "ascii_text.h"
#include "setting_table.h"
#include "setting_values.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// Space through tilde; tab, CR and every other control byte fail.
bool is_printable_ascii(char c) {
    return c >= 0x20 && c <= 0x7e;
}

// A finite number, not below 0.
std::string not_below_zero_fault(double value) {
    // Checked first because NaN compares false with everything, so it would slip past the `< 0.0`
    // test below.
    if (!std::isfinite(value)) {
        return "is not a finite number";
    }
    return value < 0.0 ? "is below 0" : "";
}

}  // namespace

void copy_extras(const SettingClass& from, SettingClass& to) {
    for (const SettingRow& row : setting_rows()) {
        if (row.section == SettingSection::extras) {
            copy_setting(row, from, to);
        }
    }
    to.unknown_extras = from.unknown_extras;
    to.unread_extras = from.unread_extras;
}

std::string acceleration_fault(double acceleration) {
    // Below 1 mm/s2 the print takes days, and on the smallest numbers
    // Klipper's planner stops with an internal error.
    const std::string fault = acceleration > 0.0 && acceleration < 1.0
                                  ? "is below 1"
                                  : not_below_zero_fault(acceleration);
    // The hint about 0 goes only with finite faults: 0.5 gives "is below 1; 0 leaves the printer's
    // own acceleration", and -3 gives "is below 0; …". Infinity gives just "is not a finite
    // number".
    return std::isfinite(acceleration) && !fault.empty()
               ? fault + "; 0 leaves the printer's own acceleration"
               : fault;
}

std::string measured_height_fault(double height) {
    return not_below_zero_fault(height);
}

std::string square_corner_velocity_fault(double velocity) {
    return not_below_zero_fault(velocity);
}

std::string minimum_cruise_ratio_fault(double ratio) {
    const std::string fault = not_below_zero_fault(ratio);
    // A fault from the shared check is returned as it is; otherwise 0.5 passes and 1.0 or more
    // gives "is not below 1".
    if (!fault.empty() || ratio < 1.0) {
        return fault;
    }
    return "is not below 1";
}

std::string gcode_text_lines(std::string_view text) {
    std::string lines;
    // Counting starts only after the first kept line, so leading empty lines vanish; trailing ones
    // are counted but never written.
    std::size_t pending_empty = 0;  // empty lines kept only when a line follows
    // `<=` lets the empty piece after a final line ending be read; pos then steps past the end to
    // stop the loop.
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
                // For example, "a\n\n  b  \n\n" gives "a\n\nb": the one empty line between them is
                // kept.
                lines.append(pending_empty + 1, '\n');
            }
            lines += line;
            pending_empty = 0;
        }
        // A CR LF is skipped as one ending. At the text's end the compare fails, and pos moves to
        // size + 1.
        pos = end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return lines;
}

std::string unprintable_byte(std::string_view text) {
    std::size_t line = 1;
    for (char c : text) {
        // Only a line feed counts lines; a CR is reported as an unprintable byte.
        if (c == '\n') {
            ++line;
        } else if (!is_printable_ascii(c)) {
            return "line " + std::to_string(line) + " holds " +
                   quoted_for_message(std::string_view(&c, 1));
        }
    }
    return "";
}

std::string gcode_text_fault(std::string_view lines) {
    const std::string where = unprintable_byte(lines);
    return where.empty() ? "" : where + ", which a G-code file cannot hold (printable ASCII only)";
}

}  // namespace zelvoth
