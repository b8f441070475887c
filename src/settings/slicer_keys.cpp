/*
 * Maps each imported setting to the keys each slicer family stores it under, and answers lookups
 * into that table. slicer_key_rows builds the table once, on first call, as a function-local
 * static and hands out a reference to it, so the rows and their strings stay valid for the rest of
 * the program. slicer_keys scans the rows for a setting and picks a family's keys by the enum's
 * position. That lookup relies on prusa, orca and cura being 0, 1 and 2, in the same order as each
 * row's key array.
 */
#include "slicer_keys.h"

#include <stdexcept>
#include <string>

namespace zelvoth {

const char* slicer_family_name(SlicerFamily family) {
    switch (family) {
        case SlicerFamily::prusa:
            return "PrusaSlicer/SuperSlicer";
        case SlicerFamily::orca:
            return "OrcaSlicer/Bambu Studio";
        case SlicerFamily::cura:
            return "Cura";
    }
    // Reached only for a value outside the three enumerators, such as one cast from an integer;
    // the caller then gets an empty, non-null string.
    return "";
}

const std::vector<SlicerKeyRow>& slicer_key_rows() {
    // Where a row has several keys, their roles are by position:
    // bed_size: bed outline (or width, depth), height;
    // temperature: first-layer and other nozzle, then first-layer and other bed;
    // def_line_width: perimeter width, default width, nozzle diameter;
    // retract: length, speed; firmware: Cura's G-code header (";FLAVOR:"), then the flavour.
    static const std::vector<SlicerKeyRow> rows = {
        {"bed_size",
         {{{"bed_shape", "max_print_height"},
           {"printable_area", "printable_height"},
           {"machine_width", "machine_depth", "machine_height"}}}},
        {"kinematics", {{{"bed_shape"}, {"printable_area"}, {"machine_shape"}}}},
        {"temperature",
         {{{"first_layer_temperature", "temperature", "first_layer_bed_temperature",
            "bed_temperature"},
           {"nozzle_temperature_initial_layer", "nozzle_temperature",
            "hot_plate_temp_initial_layer", "hot_plate_temp"},
           {"material_print_temperature_layer_0", "material_print_temperature",
            "material_bed_temperature_layer_0", "material_bed_temperature"}}}},
        {"def_fil_dia", {{{"filament_diameter"}, {"filament_diameter"}, {"material_diameter"}}}},
        {"def_line_width",
         {{{"perimeter_extrusion_width", "extrusion_width", "nozzle_diameter"},
           {"inner_wall_line_width", "line_width", "nozzle_diameter"},
           {"wall_line_width", "line_width", "machine_nozzle_size"}}}},
        {"def_layer", {{{"layer_height"}, {"layer_height"}, {"layer_height"}}}},
        {"def_speed_print", {{{"first_layer_speed"}, {"initial_layer_speed"}, {"speed_layer_0"}}}},
        {"def_speed_travel", {{{"travel_speed"}, {"travel_speed"}, {"speed_travel"}}}},
        {"retract",
         {{{"retract_length", "retract_speed"},
           {"retraction_length", "retraction_speed"},
           {"retraction_amount", "retraction_speed"}}}},
        {"def_cooling", {{{"max_fan_speed"}, {"fan_max_speed"}, {"cool_fan_speed"}}}},
        {"z_offset", {{{"z_offset"}, {"z_offset"}, {}}}},
        {"firmware", {{{"gcode_flavor"}, {"gcode_flavor"}, {"FLAVOR", "machine_gcode_flavor"}}}},
        {"acceleration",
         {{{"default_acceleration"}, {"default_acceleration"}, {"acceleration_print"}}}},
        {"start_gcode", {{{"start_gcode"}, {"machine_start_gcode"}, {"machine_start_gcode"}}}},
        {"end_gcode", {{{"end_gcode"}, {"machine_end_gcode"}, {"machine_end_gcode"}}}},
    };
    // The table is a static, so the returned reference never dangles.
    return rows;
}

const std::vector<const char*>& slicer_keys(std::string_view setting, SlicerFamily family) {
    // Linear scan over the rows, and the first row whose setting matches wins.
    for (const SlicerKeyRow& row : slicer_key_rows()) {
        if (setting == row.setting) {
            // The enum value indexes the row's array: for "firmware", cura is 2 and gives
            // {"FLAVOR", "machine_gcode_flavor"}; for "z_offset" the same index gives an empty
            // vector.
            return row.keys[static_cast<std::size_t>(family)];
        }
    }
    // An unknown setting is a caller error, kept apart from the empty vector that means the family
    // has no keys.
    throw std::logic_error("no slicer keys for " + std::string(setting));
}

}  // namespace zelvoth
