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

std::string set_k_lines(double k_value, Firmware firmware) {
    const FirmwareEntry& entry = firmware_entry(firmware);
    const std::string k = k_text(k_value);
    std::string lines = entry.set_k.with(k) + "\n";
    if (entry.show_k) {
        lines += entry.show_k->with(k) + "\n";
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
