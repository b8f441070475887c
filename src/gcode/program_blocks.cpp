#include "program_blocks.h"

#include <cmath>

#include "feed_rate.h"
#include "gcode_lines.h"
#include "machine_choices.h"
#include "number_forms.h"
#include "value_text.h"
#include "versionstring.h"

namespace zelvoth {

namespace {

// Fan value 0..255 from the cooling percentage, the integer part toward
// zero. Written from the double itself, so a percentage far beyond 100
// still gives its exact digits rather than overflowing an integer type;
// adding 0.0 turns a negative zero into "0".
std::string fan_value_text(std::int64_t cooling_percent) {
    const double fan = (static_cast<double>(cooling_percent) / 100) * 255;
    return fixed_text(std::trunc(fan) + 0.0, 0);
}

}  // namespace

std::string start_block(const SettingClass& config) {
    std::string out;
    out += ";Generated with ";
    out += versionstring;
    out += "\nM190 S" + integer_text(config.temperature[1]);
    out += "\nM109 S" + integer_text(config.temperature[0]);
    out += "\nG28" + ABL(config.use_ABL, config.ABL_type);
    // Marlin's K is zeroed for the base layer whatever the firmware.
    out += "\nG90\nM82\n" + firmware_entry(Firmware::Marlin).set_k.with("0");
    out += "\nG92 E0\nG0 Z";
    append_mm_text(out, config.def_layer + config.z_offset);
    out += " F300\nG92 Z";
    append_mm_text(out, config.def_layer);
    out += "\nG0 Z2 F600\nM106 S" + fan_value_text(config.def_cooling) + "\n";
    return out;
}

std::string end_block(const SettingClass& config) {
    std::string out = "M104 S0\nM140 S0\nM107\nG91\n";
    if (!config.retract_at_layer_change) {
        out += retraction_line(config);
    }
    out += "G0 Z5 F600\nG90\nG0 X0 Y0 F" + feed_rate_text(config.def_speed_travel);
    return out;
}

std::string retraction_line(const SettingClass& config) {
    return "G1 E-" + roundtrip_text(config.retract[0]) + " F" + feed_rate_text(config.retract[1]) +
           "\n";
}

std::string deretraction_line(const SettingClass& config) {
    return "G1 E0 F" + feed_rate_text(config.retract[1]) + "\n";
}

}  // namespace zelvoth
