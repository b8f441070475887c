#include "extruder.h"

#include <cmath>

#include "gcode_error.h"
#include "value_text.h"

namespace zelvoth {

namespace {

double given_or(double override_value, double own) {
    return override_value != 0.0 ? override_value : own;
}

}  // namespace

Extruder::Extruder(double e, const SettingClass& config)
    : e(e),
      def_line_width(config.def_line_width),
      def_layer(config.def_layer),
      def_fil_dia(config.def_fil_dia) {}

double Extruder::extrude(double l, const ExtrudeOverrides& overrides) {
    const double flow = given_or(overrides.flow, def_flow);
    const double width = given_or(overrides.width, def_line_width);
    const double height = given_or(overrides.height, def_layer);
    const double dia = given_or(overrides.dia, def_fil_dia);

    // The order of the operations fixes the last digit of every E value.
    const double volume = ((flow * width) * l) * height;
    const double cross_section_times_four = pi * (dia * dia);
    if (cross_section_times_four == 0.0) {
        throw GcodeError("division by zero: the filament diameter (def_fil_dia) " +
                         roundtrip_text(dia) + " gives no cross-section to extrude through");
    }
    e += (volume * 4) / cross_section_times_four;
    return e;
}

}  // namespace zelvoth
