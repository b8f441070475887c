/*
 * Checks the PrusaSlicer-style and Cura-style template evaluators against a MacroScope built from
 * a settings map, cube_print() and a map naming which settings are heater temperatures. Each case
 * gives an input text, the text expected back and the expected list of unresolved items. Heater
 * settings come out as {hotend} or {bed}, and known values are substituted. A line holding
 * something that cannot be known is kept as a comment behind "; ". Each such line is reported as
 * "line N" with the item that stopped it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cube_print.h"
#include "slicer_macro_template.h"

namespace zelvoth {
namespace {

// text is the template, run the expected output, and left the expected messages, in line order.
struct Case {
    const char* text;
    const char* run;
    std::vector<std::string> left;
};

// cura picks evaluate_cura_template, otherwise evaluate_slicer_template; SCOPED_TRACE labels any
// failure with the case's template.
void check(const std::vector<Case>& cases, const MacroScope& scope, bool cura) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const MacroText run =
            cura ? evaluate_cura_template(c.text, scope) : evaluate_slicer_template(c.text, scope);
        EXPECT_EQ(run.text, c.run);
        EXPECT_EQ(run.left, c.left);
    }
}

TEST(SlicerMacroTemplate, PrusaSlicerForms) {
    // List values are split by ";" for filament_type and "," for the numbers. retract_length "nil"
    // behaves as unknown, so the line using it becomes a comment. fill_density "20%" is written as
    // text by the legacy [ ] form but is not known inside { } (the M104 S{fill_density} case).
    const MacroScope scope({{"filament_type", "PETG;PLA"},
                            {"nozzle_diameter", "0.4,0.6"},
                            {"first_layer_temperature", "235,205"},
                            {"first_layer_bed_temperature", "85,60"},
                            {"fill_density", "20%"},
                            {"retract_length", "nil"}},
                           cube_print(),
                           {{"first_layer_temperature", MacroHeater::hotend},
                            {"first_layer_bed_temperature", MacroHeater::bed},
                            {"bed_temperature", MacroHeater::bed}});
    // Positions come from cube_print(): first_layer_print_min[0] - 5 is 95 - 5 = 90,
    // first_layer_print_max[1] + 1 is 85 + 1 = 86, and [first_layer_print_min_1] is 75. The
    // unresolved if in the layer_z case is reported once for each of the five lines it spans.
    check(
        {
            // Exactly one branch remains, its line breaks with it.
            {"M140 S[first_layer_bed_temperature]\n"
             "{if filament_type[0]==\"PC\" or filament_type[0]==\"PA\"}\n"
             "M104 S{first_layer_temperature[0]-25}\nG1 E-4\n"
             "{elsif filament_type[0]==\"PETG\"}\nM104 S175\nG1 E-2\n"
             "{else}\nM104 S170\n{endif}\nG28",
             "M140 S{bed}\n\nM104 S175\nG1 E-2\n\nG28",
             {}},
            {"{if filament_type[0]==\"PC\"}\nG1 E-4\n{else}\nG1 E-2\n{endif}", "G1 E-2", {}},
            {"X{if true}one{else}two{endif}Y {if 0 > 1}A{elsif 2 > 1}B{else}C{endif}",
             "XoneY B",
             {}},
            {"{if true}{if false}a{else}b{endif}{endif}", "b", {}},
            // Of the printer's two extruders the print uses the first.
            {"{if is_extruder_used[0]}T0{endif}{if is_extruder_used[1]}T1{endif}", "T0", {}},
            {"{if filament_type[0] =~ /P{1}ETG/}ok{endif}", "ok", {}},
            // A condition that cannot be known keeps the whole conditional,
            // every line a comment.
            {"{if layer_z > 1}\nG1 Z5\n{else}\nG1 Z1\n{endif}\nG28",
             "; {if layer_z > 1}\n; G1 Z5\n; {else}\n; G1 Z1\n; {endif}\nG28",
             {"line 1: \"{if layer_z > 1}\"", "line 2: \"{if layer_z > 1}\"",
              "line 3: \"{if layer_z > 1}\"", "line 4: \"{if layer_z > 1}\"",
              "line 5: \"{if layer_z > 1}\""}},
            // A false condition before it decides nothing; a true one does.
            {"{if true}A{elsif layer_z > 1}B{endif}", "A", {}},
            {"{if false}A{elsif layer_z > 1}B{endif}",
             "; {if false}A{elsif layer_z > 1}B{endif}",
             {"line 1: \"{elsif layer_z > 1}\""}},
            {"G28\n{if true}\nG1",
             "G28\n; {if true}\n; G1",
             {"line 2: \"{if true}\"", "line 3: \"{if true}\""}},
            {"G28 {endif}", "; G28 {endif}", {"line 1: \"{endif}\""}},
            // The legacy forms write the file's text.
            {"; [filament_type] [filament_type_1] {filament_type[1]} [first_layer_temperature_1] "
             "[fill_density] [first_layer_print_min_1] [filament_type[initial_extruder]]",
             "; PETG PLA PLA {hotend} 20% 75 PETG",
             {}},
            {"M104 S{first_layer_temperature[0]} T{initial_tool}\nM190 S{bed_temperature[0]}",
             "M104 S{hotend} T0\nM190 S{bed}",
             {}},
            {"G1 X{first_layer_print_min[0] - 5} Y{(first_layer_print_max[1] + 1)} Z{layer_height}",
             "G1 X90 Y86 Z0.2",
             {}},
            {"M117 {\"{x}[y]\"} [ not a name ] [3] {hotend}",
             "M117 {x}[y] [ not a name ] [3] {hotend}",
             {}},
            // Only the line with the unknown value becomes a comment; a
            // comment stays as it is.
            {"G28\nG1 Z[layer_z] F{60 * 10}\n; at [layer_z]\nG1 E[retract_length]",
             "G28\n; G1 Z[layer_z] F600\n; at [layer_z]\n; G1 E[retract_length]",
             {"line 2: \"[layer_z]\"", "line 4: \"[retract_length]\""}},
            // An index no list reaches, however large, is not known.
            {"M117 [filament_type[1e30]]\nM117 [filament_type[-1]]",
             "; M117 [filament_type[1e30]]\n; M117 [filament_type[-1]]",
             {"line 1: \"[filament_type[1e30]]\"", "line 2: \"[filament_type[-1]]\""}},
            {"M104 S{fill_density}", "; M104 S{fill_density}", {"line 1: \"{fill_density}\""}},
            {"\r\n  G28  \r\n\r\n", "G28", {}},
            {"G28\rG1 X[first_layer_print_min]\r\nG1 Z{layer_height}", "G28\nG1 X95\nG1 Z0.2", {}},
            // The file's own text value keeps RepRapFirmware's one real line.
            {"M98 P\"start_print.g\" A[first_layer_bed_temperature] B\"[filament_type]\" "
             "C[first_layer_temperature]",
             "M98 P\"start_print.g\" A{bed} B\"PETG\" C{hotend}",
             {}},
        },
        scope, false);
}

// Deep nesting is given up on as a whole rather than read to the end: both the conditionals and
// the parenthesised expression come back commented, unevaluated.
TEST(SlicerMacroTemplate, NestingTooDeepIsKeptAsWritten) {
    const MacroScope scope({}, cube_print(), {});
    std::string conditionals;
    std::string expression = "1";
    // 150 levels of {if true} and of parentheses each.
    for (int i = 0; i < 150; ++i) {
        conditionals = "{if true}" + conditionals + "{endif}";
        expression = "(" + expression + ")";
    }
    const MacroText deep_if = evaluate_slicer_template("G28\n" + conditionals, scope);
    EXPECT_EQ(deep_if.text, "G28\n; " + conditionals);
    EXPECT_EQ(deep_if.left, std::vector<std::string>{"line 2: \"{if true}\""});
    const MacroText deep_expression = evaluate_slicer_template("G1 X{" + expression + "}", scope);
    EXPECT_EQ(deep_expression.text, "; G1 X{" + expression + "}");
    // Only the count is checked, since the message would quote the whole 150-deep expression.
    EXPECT_EQ(deep_expression.left.size(), 1U);
}

TEST(SlicerMacroTemplate, CuraForms) {
    // speed_travel is kept as its own text, so F comes out as 140.0, not 140.
    const MacroScope scope({{"speed_travel", "140.0"}, {"machine_width", "250"}}, cube_print(),
                           {{"material_print_temperature", MacroHeater::hotend},
                            {"material_bed_temperature_layer_0", MacroHeater::bed}});
    // In the Cura form, "{name, 0}" names the first extruder and is known, while ", 1" and
    // arithmetic such as "+ 1" are not and comment their lines. Unlike the PrusaSlicer form, a
    // name inside a comment line is still substituted: "; {machine_width}" becomes "; 250".
    check(
        {
            {"M104 S{material_print_temperature}\nM190 S{material_bed_temperature_layer_0, 0}\n"
             "G1 Z{layer_height} F{speed_travel} T{initial_extruder_nr}",
             "M104 S{hotend}\nM190 S{bed}\nG1 Z0.2 F140.0 T0",
             {}},
            {"; {machine_width}\nM109 S{material_print_temperature, 1}\nG1 X{machine_width + 1}",
             "; 250\n; M109 S{material_print_temperature, 1}\n; G1 X{machine_width + 1}",
             {"line 2: \"{material_print_temperature, 1}\"", "line 3: \"{machine_width + 1}\""}},
        },
        scope, true);
}

}  // namespace
}  // namespace zelvoth
