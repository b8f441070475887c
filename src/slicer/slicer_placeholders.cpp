/*
 * Runs a slicer's start or end G-code for import. The family's temperature placeholder names, each
 * paired with its heater, go with the file's values and the print into a MacroScope. Cura text is
 * then evaluated by evaluate_cura_template and every other family's by evaluate_slicer_template.
 * The evaluated text and the list of lines left as comments are passed back unchanged. The
 * SettingClass overload only turns the settings into a MacroPrint through zelvoth_macro_print and
 * calls the MacroPrint overload.
 */
#include "slicer_placeholders.h"

#include <array>
#include <utility>

#include "slicer_macro_print.h"
#include "slicer_macro_template.h"

namespace zelvoth {
namespace {

struct TemperatureName {
    const char* name;
    MacroHeater heater;
};

// The placeholders of each family for the temperatures the settings hold:
// first-layer and later ones alike, since the settings hold one of each.
const std::vector<TemperatureName>& temperature_names(SlicerFamily family) {
    // The array is indexed by the family's numeric enum value, so vector k serves the family whose
    // SlicerFamily value is k. The order of these three lists must follow that enum's order. A
    // name missing here is not tied to {hotend} or {bed}.
    static const std::array<std::vector<TemperatureName>, 3> names = {{
        {{"first_layer_temperature", MacroHeater::hotend},
         {"temperature", MacroHeater::hotend},
         {"first_layer_bed_temperature", MacroHeater::bed},
         {"bed_temperature", MacroHeater::bed}},
        {{"nozzle_temperature_initial_layer", MacroHeater::hotend},
         {"nozzle_temperature", MacroHeater::hotend},
         {"bed_temperature_initial_layer_single", MacroHeater::bed},
         {"bed_temperature_initial_layer", MacroHeater::bed},
         {"bed_temperature", MacroHeater::bed},
         {"hot_plate_temp_initial_layer", MacroHeater::bed},
         {"hot_plate_temp", MacroHeater::bed},
         {"cool_plate_temp_initial_layer", MacroHeater::bed},
         {"cool_plate_temp", MacroHeater::bed},
         {"eng_plate_temp_initial_layer", MacroHeater::bed},
         {"eng_plate_temp", MacroHeater::bed},
         {"textured_plate_temp_initial_layer", MacroHeater::bed},
         {"textured_plate_temp", MacroHeater::bed}},
        {{"material_print_temperature_layer_0", MacroHeater::hotend},
         {"material_print_temperature", MacroHeater::hotend},
         {"print_temperature", MacroHeater::hotend},
         {"material_bed_temperature_layer_0", MacroHeater::bed},
         {"material_bed_temperature", MacroHeater::bed},
         {"print_bed_temperature", MacroHeater::bed}},
    }};
    return names[static_cast<std::size_t>(family)];
}

}  // namespace

ImportedGcodeText import_gcode_text(std::string_view text, SlicerFamily family,
                                    const std::map<std::string, std::string>& values,
                                    const MacroPrint& print) {
    // The table's C-string names are copied into string and heater pairs, the form the scope is
    // built from.
    std::vector<std::pair<std::string, MacroHeater>> heaters;
    for (const TemperatureName& entry : temperature_names(family)) {
        heaters.emplace_back(entry.name, entry.heater);
    }
    const MacroScope scope(values, print, heaters);
    // Only cura takes the Cura evaluator; prusa and every other family share the slicer template
    // evaluator.
    MacroText run = family == SlicerFamily::cura ? evaluate_cura_template(text, scope)
                                                 : evaluate_slicer_template(text, scope);
    return {std::move(run.text), std::move(run.left)};
}

ImportedGcodeText import_gcode_text(std::string_view text, SlicerFamily family,
                                    const std::map<std::string, std::string>& values,
                                    const SettingClass& print) {
    // The converted print is a temporary that lives until this call returns, so the other overload
    // must not keep it past the call.
    return import_gcode_text(text, family, values, zelvoth_macro_print(print));
}

}  // namespace zelvoth
