/*
 * Turns a drawn length into filament by dividing the bead's volume by the filament's cross-section
 * and adding the result to the running absolute position e.
 */
#include "extruder.h"

#include <cmath>

#include "gcode_error.h"
#include "value_text.h"

namespace zelvoth {

Extruder::Extruder(double e, const SettingClass& config)
    : e(e),
      def_line_width(config.def_line_width),
      def_layer(config.def_layer),
      def_fil_dia(config.def_fil_dia) {}

double Extruder::extrude(double l) {
    // The order of the operations fixes the last digit of every E value.
    const double volume = ((def_flow * def_line_width) * l) * def_layer;
    // pi × d² is four times the cross-section, which is why the volume is multiplied by 4 below; d
    // = 1.75 gives about 9.621.
    const double cross_section_times_four = pi * (def_fil_dia * def_fil_dia);
    if (cross_section_times_four == 0.0) {
        throw GcodeError("division by zero: the filament diameter (def_fil_dia) " +
                         roundtrip_text(def_fil_dia) +
                         " gives no cross-section to extrude through");
    }
    // Width 0.4, layer 0.2, flow 1 and l = 10 give volume 0.8, then 3.2 / 9.621 ≈ 0.3326 mm added
    // to e.
    e += (volume * 4) / cross_section_times_four;
    return e;
}

}  // namespace zelvoth
