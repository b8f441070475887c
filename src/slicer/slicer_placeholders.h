// A slicer's start or end G-code as a G-code text extra takes it: run as
// the slicer would run it (slicer_macro_template.h), with the file's own
// values and those of Zelvoth's print; the slicer's placeholders for the
// temperatures become {hotend} and {bed}; a line whose value cannot be
// known is kept as a comment.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "slicer_keys.h"
#include "slicer_macro_scope.h"

namespace zelvoth {

struct ImportedGcodeText {
    std::string text;
    // One entry per line kept as a comment, as 'line 3: "[layer_z]"'.
    std::vector<std::string> left;
};

// `text` (lines joined by line feeds) from a slicer of `family`, whose
// file holds `values`, run for the print `print` makes. A temperature's
// placeholder is its name alone, with an extruder's index
// ("[temperature_0]", "{temperature[0]}", "{temperature[initial_extruder]}",
// Cura's "{material_print_temperature, 0}").
ImportedGcodeText import_gcode_text(std::string_view text, SlicerFamily family,
                                    const std::map<std::string, std::string>& values,
                                    const SettingClass& print);

// The same for a print that occupies `print`.
ImportedGcodeText import_gcode_text(std::string_view text, SlicerFamily family,
                                    const std::map<std::string, std::string>& values,
                                    const MacroPrint& print);

}  // namespace zelvoth
