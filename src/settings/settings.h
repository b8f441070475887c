// The settings record of one calibration print: every parameter with its
// factory value. The settings file that keeps it between runs is
// settings_file.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zelvoth {

using RealTuple = std::vector<double>;
using IntTuple = std::vector<std::int64_t>;

// Plain data: no range checks, no derived values. Any value that reaches a
// field is held unchanged, including tuples of unusual length. A new record
// holds every setting's factory value (setting_table.h).
class SettingClass {
public:
    SettingClass();

    double speed_slow;
    double speed_fast;
    double k_start;
    double k_end;
    double k_step;
    std::int64_t layers_per_k;
    double z_offset;
    RealTuple size;
    RealTuple retract;
    RealTuple bed_size;
    IntTuple temperature;
    RealTuple path_spd_fractions;
    bool retract_at_layer_change;
    bool double_perimeter;
    bool use_ABL;
    std::string ABL_type;
    std::vector<std::string> ABL_type_list;
    std::string firmware;
    std::vector<std::string> firmware_list;
    std::string kinematics;
    std::vector<std::string> kinematics_list;
    double def_fil_dia;
    double def_line_width;
    double def_layer;
    double def_speed_print;
    double def_speed_travel;
    std::int64_t def_cooling;

    // The extras: settings beyond the twenty-four, kept in the settings
    // file's [Extras] section. Each factory value leaves the program as it
    // is without them.
    bool band_marks;          // spurs on the wall that show where each K level starts
    double acceleration;      // mm/s2 set by the start block; 0 leaves the printer's own
    std::string start_gcode;  // replaces heating, homing and leveling when not empty
    std::string end_gcode;    // replaces turning heaters and fan off when not empty
    // The height in mm measured on the printed wall for this filament; unset
    // until the user keeps one.
    std::optional<double> measured_height;
    double square_corner_velocity;  // Klipper's, in mm/s
    double minimum_cruise_ratio;    // Klipper's, from 0 up to but not including 1
    // The printer's or slicer's file that "Put K into" last wrote K into;
    // empty until it has.
    std::string k_file;
    // Keys of [Extras] that this version does not know, with their values,
    // in file order: a newer version's settings survive a save by this one.
    std::vector<std::pair<std::string, std::string>> unknown_extras;
    // Lines of [Extras] whose value did not read, key and value as written,
    // in file order: the user's text survives a save while its extra keeps
    // its factory value.
    std::vector<std::pair<std::string, std::string>> unread_extras;
};

bool operator==(const SettingClass& a, const SettingClass& b);
inline bool operator!=(const SettingClass& a, const SettingClass& b) {
    return !(a == b);
}

}  // namespace zelvoth
