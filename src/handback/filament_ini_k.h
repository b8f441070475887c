// K into a PrusaSlicer or SuperSlicer filament profile (.ini): the line of
// its start_filament_gcode that sets K.
#pragma once

#include <string>
#include <string_view>

#include "file_change.h"

namespace zelvoth {

// Whether `text` is a slicer's .ini without sections ("key = value" lines
// and comments) that holds a filament's keys.
bool is_filament_ini(std::string_view text);

// The change that makes start_filament_gcode set K by `k_line` (the
// firmware's line, "M900 K0.045"): each line of it that sets K (M900 K,
// SET_PRESSURE_ADVANCE ADVANCE=, M572 S) becomes `k_line`, its comment
// kept; without one, `k_line` is added at its end. The value keeps the
// slicer's form: quoted, with \n, \r, \" and \\ escapes.
FileChange filament_ini_k_change(const std::string& path, const std::string& text,
                                 const std::string& k_line);

}  // namespace zelvoth
