// A slicer's start or end G-code as a G-code text extra takes it: the
// slicer's placeholders for the temperatures become {hotend} and {bed};
// a line with any other placeholder is kept as a comment.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "slicer_keys.h"

namespace zelvoth {

struct ImportedGcodeText {
    std::string text;
    // One entry per placeholder left, as 'line 3: "[layer_z]"'.
    std::vector<std::string> left;
};

// `text` (lines joined by line feeds) from a slicer of `family`. A
// placeholder is "[name]" (a name of letters, digits and underscores) or
// "{...}"; a temperature's is its name alone, with an extruder's index
// ("[temperature_0]", "{temperature[0]}", "{temperature[initial_extruder]}",
// Cura's "{material_print_temperature, 0}"). A line that starts with ";"
// is a comment already and is only searched for temperatures.
ImportedGcodeText import_gcode_text(std::string_view text, SlicerFamily family);

}  // namespace zelvoth
