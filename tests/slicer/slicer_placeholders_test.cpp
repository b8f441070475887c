/*
 * Checks import_gcode_text for three slicer families: PrusaSlicer, OrcaSlicer and Cura. Each
 * family's own temperature names become {hotend} or {bed}, and values from the optional map are
 * substituted. Conditionals are decided, and a line with an unknown value becomes a comment listed
 * in left. Every case is run against a default SettingClass.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "slicer_placeholders.h"

namespace zelvoth {
namespace {

TEST(SlicerPlaceholders, TemperaturesBecomeTheSettingsOwnAndUnknownValuesCommentTheirLine) {
    // values defaults to empty, so only cases that need a file value such as curr_bed_type give
    // one.
    struct Case {
        SlicerFamily family;
        const char* text;
        const char* imported;
        std::vector<std::string> left;
        std::map<std::string, std::string> values = {};
    };
    // In the OrcaSlicer conditional case, curr_bed_type matches, so only the first branch remains,
    // and the emptied {if} line leaves a blank line before "G29.1 Z-0.04".
    const Case cases[] = {
        {SlicerFamily::prusa,
         "M104 S[first_layer_temperature_0] ; [ not a placeholder ]",
         "M104 S{hotend} ; [ not a placeholder ]",
         {}},
        {SlicerFamily::prusa,
         "M140 S{first_layer_bed_temperature[0]}\nM109 S{temperature[initial_extruder]}",
         "M140 S{bed}\nM109 S{hotend}",
         {}},
        {SlicerFamily::prusa,
         "G28\nG1 Z[layer_z] F600\n; at [layer_z]\nM190 S{bed}",
         "G28\n; G1 Z[layer_z] F600\n; at [layer_z]\nM190 S{bed}",
         {"line 2: \"[layer_z]\""}},
        // Zelvoth's print uses the first extruder.
        {SlicerFamily::prusa, "{if is_extruder_used[0]}T0{endif}", "T0", {}},
        // Another family's name is not a temperature here.
        {SlicerFamily::orca,
         "M104 S[first_layer_temperature]\nM190 S[hot_plate_temp_initial_layer]",
         "; M104 S[first_layer_temperature]\nM190 S{bed}",
         {"line 1: \"[first_layer_temperature]\""}},
        // Lines end in a line feed or CR LF; an empty line between others
        // stays, one after the last does not.
        {SlicerFamily::prusa, "G28\r\n\r\nM109 S[temperature]\n", "G28\n\nM109 S{hotend}", {}},
        // OrcaSlicer's names and the file's own values.
        {SlicerFamily::orca,
         "M190 S[bed_temperature_initial_layer_single]\n"
         "M104 S{nozzle_temperature_initial_layer[initial_extruder]}\n"
         "{if curr_bed_type==\"Textured PEI Plate\"}\nG29.1 Z{-0.04}\n{else}\nG29.1 Z0\n{endif}",
         "M190 S{bed}\nM104 S{hotend}\n\nG29.1 Z-0.04",
         {},
         {{"curr_bed_type", "Textured PEI Plate"}}},
        {SlicerFamily::cura,
         "M109 S{material_print_temperature, 0}\nM190 S{print_bed_temperature}",
         "M109 S{hotend}\nM190 S{bed}",
         {}},
    };
    // Each case runs separately; SCOPED_TRACE names the failing template.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const ImportedGcodeText imported =
            import_gcode_text(c.text, c.family, c.values, SettingClass());
        EXPECT_EQ(imported.text, c.imported);
        EXPECT_EQ(imported.left, c.left);
    }
}

}  // namespace
}  // namespace zelvoth
