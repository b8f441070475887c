#include "settings.h"

#include <cmath>

#include "machine_choices.h"

namespace zelvoth {
namespace {

// Equal values, NaN equal to NaN, and zeros equal only with the same sign.
bool same_real(double a, double b) {
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

bool same_reals(const RealTuple& a, const RealTuple& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!same_real(a[i], b[i])) {
            return false;
        }
    }
    return true;
}

}  // namespace

SettingClass::SettingClass()
    : speed_slow(20.0),
      speed_fast(100.0),
      k_start(0.0),
      k_end(0.2),
      k_step(0.01),
      layers_per_k(5),
      z_offset(0.0),
      size{140.0, 70.0},
      retract{4.0, 30.0},
      bed_size{235.0, 235.0, 250.0},
      temperature{210, 60},
      path_spd_fractions{0.2, 0.6, 0.2},
      retract_at_layer_change(true),
      double_perimeter(true),
      use_ABL(false),
      ABL_type(factory_text(abl_type_table)),
      ABL_type_list(choice_texts(abl_type_table)),
      firmware(factory_text(firmware_table)),
      firmware_list(choice_texts(firmware_table)),
      kinematics(factory_text(kinematics_table)),
      kinematics_list(choice_texts(kinematics_table)),
      def_fil_dia(1.75),
      def_line_width(0.4),
      def_layer(0.2),
      def_speed_print(40.0),
      def_speed_travel(160.0),
      def_cooling(50) {}

bool operator==(const SettingClass& a, const SettingClass& b) {
    return same_real(a.speed_slow, b.speed_slow) && same_real(a.speed_fast, b.speed_fast) &&
           same_real(a.k_start, b.k_start) && same_real(a.k_end, b.k_end) &&
           same_real(a.k_step, b.k_step) && a.layers_per_k == b.layers_per_k &&
           same_real(a.z_offset, b.z_offset) && same_reals(a.size, b.size) &&
           same_reals(a.retract, b.retract) && same_reals(a.bed_size, b.bed_size) &&
           a.temperature == b.temperature &&
           same_reals(a.path_spd_fractions, b.path_spd_fractions) &&
           a.retract_at_layer_change == b.retract_at_layer_change &&
           a.double_perimeter == b.double_perimeter && a.use_ABL == b.use_ABL &&
           a.ABL_type == b.ABL_type && a.ABL_type_list == b.ABL_type_list &&
           a.firmware == b.firmware && a.firmware_list == b.firmware_list &&
           a.kinematics == b.kinematics && a.kinematics_list == b.kinematics_list &&
           same_real(a.def_fil_dia, b.def_fil_dia) &&
           same_real(a.def_line_width, b.def_line_width) && same_real(a.def_layer, b.def_layer) &&
           same_real(a.def_speed_print, b.def_speed_print) &&
           same_real(a.def_speed_travel, b.def_speed_travel) && a.def_cooling == b.def_cooling &&
           a.band_marks == b.band_marks && same_real(a.acceleration, b.acceleration) &&
           same_real(a.square_corner_velocity, b.square_corner_velocity) &&
           same_real(a.minimum_cruise_ratio, b.minimum_cruise_ratio) &&
           a.start_gcode == b.start_gcode && a.end_gcode == b.end_gcode &&
           a.measured_height.has_value() == b.measured_height.has_value() &&
           (!a.measured_height || same_real(*a.measured_height, *b.measured_height)) &&
           a.unknown_extras == b.unknown_extras;
}

}  // namespace zelvoth
