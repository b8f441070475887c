#include "gcode_lines.h"

#include "number_forms.h"

namespace zelvoth {

namespace {

void append_xyz(std::string& out, const Position& position) {
    out += " X";
    append_mm_text(out, position.x);
    out += " Y";
    append_mm_text(out, position.y);
    out += " Z";
    append_mm_text(out, position.z);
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
    append_fixed_text(out, length, filament_decimals);
    out += feed.word();
    out += '\n';
}

std::string set_k_command(Firmware firmware, std::string_view k_text) {
    std::string command;
    switch (firmware) {
        case Firmware::Marlin:
            command = "M900 K";
            break;
        case Firmware::Klipper:
            command = "SET_PRESSURE_ADVANCE ADVANCE=";
            break;
        case Firmware::RepRapFirmware:
            command = "M572 D0 S";
            break;
    }
    command += k_text;
    return command;
}

std::string M900(double k_value, Firmware firmware) {
    const std::string k = k_text(k_value);
    std::string lines = set_k_command(firmware, k) + "\n";
    if (firmware == Firmware::Marlin) {
        lines += "M117 K=" + k + "\n";
    }
    return lines;
}

std::string ABL(bool use, std::string_view ABL_cmd) {
    if (!use) {
        return {};
    }
    std::string out = "\n";
    out += ABL_cmd;
    return out;
}

}  // namespace zelvoth
