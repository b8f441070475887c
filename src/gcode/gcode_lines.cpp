/*
 * Writes single G-code lines by appending to the caller's string. X, Y and Z are fixed to
 * mm_decimals and E to filament_decimals, then the prebuilt F word and a line feed follow. K lines
 * come from the firmware table entry.
 */
#include "gcode_lines.h"

#include "number_forms.h"
#include "program_numbers.h"

namespace zelvoth {

namespace {

// The setting names passed with each value are what an error for an unwritable coordinate names,
// pointing to the settings that produced it.
void append_xyz(std::string& out, const Position& position) {
    out += " X";
    append_program_fixed(out, position.x, mm_decimals,
                         "a move's X (from size, def_line_width and bed_size)");
    out += " Y";
    append_program_fixed(out, position.y, mm_decimals,
                         "a move's Y (from size, def_line_width and bed_size)");
    out += " Z";
    append_program_fixed(out, position.z, mm_decimals, "a move's Z (from def_layer)");
}

}  // namespace

void append_G0(std::string& out, const Position& position, const FeedRate& feed) {
    out += "G0";
    append_xyz(out, position);
    out += feed.word();
    out += '\n';
}

void append_G1(std::string& out, const Position& position, double length, const FeedRate& feed) {
    out += "G1";
    append_xyz(out, position);
    out += " E";
    append_program_fixed(
        out, length, filament_decimals,
        "a move's filament position E (from def_line_width, def_layer and def_fil_dia)");
    out += feed.word();
    out += '\n';
}

std::string set_k_lines(double k_value, Firmware firmware) {
    const FirmwareEntry& entry = firmware_entry(firmware);
    std::string k;
    append_program_fixed(k, k_value, k_decimals, "K (from k_start, k_end and k_step)");
    // The K text is made once and placed in both the set command and the display command, so both
    // carry the same digits.
    std::string lines = entry.set_k.with(k) + "\n";
    if (entry.show_k) {
        lines += entry.show_k->with(k) + "\n";
    }
    return lines;
}

std::string ABL(bool use, std::string_view ABL_cmd) {
    if (!use) {
        // Nothing at all is added after G28 when unused, not even a blank line.
        return {};
    }
    // The leading line feed ends the G28 line this insert follows.
    std::string out = "\n";
    out += ABL_cmd;
    return out;
}

}  // namespace zelvoth
