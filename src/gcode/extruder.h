// The extrusion counter: drawn lengths turned into the absolute filament
// position that an extruding line carries.
#pragma once

#include "settings.h"

namespace zelvoth {

// The double nearest to pi, for the filament's cross-section.
inline constexpr double pi = 3.141592653589793;

class Extruder {
public:
    // Copies line width, layer height and filament diameter from `config`
    // once; later changes of the record do not reach this extruder.
    Extruder(double e, const SettingClass& config);

    // Adds the filament that a bead of line width × layer height over
    // length `l` needs to `e` and returns the new `e`. Throws GcodeError
    // (division by zero) before `e` changes when the diameter's cross-section
    // is zero.
    double extrude(double l);

    double e;  // absolute filament position since the last reset, in mm
    double def_line_width;
    double def_layer;
    double def_flow = 1.0;
    double def_fil_dia;
};

}  // namespace zelvoth
