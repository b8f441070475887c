/*
 * Evaluates slicer macro expressions against one fixed scope and compares the printed result with
 * the expected text. A value that evaluate_macro reports as not known is written as ?. The scope
 * combines setting values held as text, the cube print's geometry and a map that tags
 * first_layer_temperature as a hotend setting. The second test checks which results keep that
 * hotend tag.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "cube_print.h"
#include "slicer_macro_expression.h"

namespace zelvoth {
namespace {

const MacroScope& scope() {
    // Built once on the first call and shared by every case. Values stay in their file form: lists
    // separated by ; or by commas, a percentage, and the word nil. Only first_layer_temperature is
    // tagged with a heater.
    static const MacroScope scope({{"filament_type", "PETG;PLA"},
                                   {"first_layer_temperature", "215,205"},
                                   {"travel_speed", "130"},
                                   {"perimeters", "3"},
                                   {"printer_notes", "Keep these keywords\nPRINTER_MODEL_MK4"},
                                   {"fill_density", "20%"},
                                   {"filament_retract_length", "nil"},
                                   {"retract_length", "0.8"}},
                                  cube_print(), {{"first_layer_temperature", MacroHeater::hotend}});
    return scope;
}

// Each value as PrusaSlicer 2.5 writes it for the same expression and
// values; "?" where the value cannot be known.
TEST(SlicerMacroExpression, ValuesAsTheSlicerWritesThem) {
    // A std::map runs the cases in key order, and a repeated expression would replace the earlier
    // one. Regular expressions match the whole text. Patterns with stacked or nested unbounded
    // repeats, back-references or huge counts give ?.
    const std::map<std::string, std::string> cases = {
        {"1+2*3", "7"},
        {"7/2", "3"},
        {"-7/2", "-3"},
        {"-7 % 3", "-1"},
        {"7.0 % 2", "1"},
        {"7 / 2 * 2.0", "6"},
        {"10/4.0", "2.5"},
        {"1.0/3", "0.333333"},
        {"1234567.8", "1.23457e+06"},
        {"0.0000001", "1e-07"},
        {"1/3.0*1000000", "333333"},
        {"perimeters/2", "1"},
        {"travel_speed/7", "18.5714"},
        {"\"x\" + \"y\"", "xy"},
        {"\"a\" + 1", "a1"},
        {"1 + \"a\"", "1a"},
        {"(1 < 2 ? \"x\" : 3)", "x"},
        {"(2 > 1 and 3 > 4)", "false"},
        {"not (1 < 2)", "false"},
        {"!true", "false"},
        {"(1 != 2 || false)", "true"},
        {"(\"b\" > \"a\")", "true"},
        {"(1 == 1.0)", "true"},
        {"(5 >= 5)", "true"},
        {"int(-3.7)", "-3"},
        {"round(-2.5)", "-3"},
        {"round(2.4)", "2"},
        {"min(3, 2)", "2"},
        {"max(1.5, 2)", "2"},
        {"min(1, 2.5)", "1"},
        {"digits(3.14159, 5)", "    3"},
        {"zdigits(3.14159, 5)", "00003"},
        {"digits(3.14159,5,3)", "3.142"},
        {"zdigits(3.14159,6,2)", "003.14"},
        {"digits(-2.5, 4, 1)", "-2.5"},
        {"digits(12345,2)", "12345"},
        {"digits(2.5,0)", "3"},
        {"(filament_type[0] =~ /PE.*/)", "true"},
        // A regular expression matches the whole text.
        {"(filament_type[0] =~ /E/)", "false"},
        {"(filament_type[1] !~ /PE.*/)", "true"},
        // "." matches a line feed, as in the slicer's regular expressions.
        {"(printer_notes =~ /.*PRINTER_MODEL_MK4.*/)", "true"},
        {"filament_type[1]", "PLA"},
        {"first_layer_temperature[1]", "205"},
        {"first_layer_temperature[0] - 25", "190"},
        {"first_layer_temperature[0] * 1.1", "236.5"},
        {"retract_length[0] * 2", "1.6"},
        {"first_layer_print_min[0]", "95"},
        {"first_layer_print_size[1]", "10"},
        {"print_bed_size[1]", "210"},
        {"total_layer_count", "50"},
        {"max_layer_z + 1", "11"},
        {"first_layer_temperature[initial_extruder]", "215"},
        {"is_nil(filament_retract_length[0])", "true"},
        {"is_nil(retract_length[0])", "false"},
        // A known side decides "and" and "or".
        {"(layer_z > 1 and false)", "false"},
        {"(layer_z > 1 or true)", "true"},
        // Not known: a variable of the slicer's print, a percentage of
        // another setting, an item the file lacks, no value, no reading.
        {"layer_z", "?"},
        {"layer_z + 1", "?"},
        {"(layer_z > 1 and true)", "?"},
        {"fill_density", "?"},
        {"filament_type[2]", "?"},
        {"filament_type[-1]", "?"},
        {"filament_type[1e30]", "?"},
        {"filament_type[-1e30]", "?"},
        {"filament_type[0.5]", "?"},
        {"is_nil(filament_retract_length[1e30])", "?"},
        {"is_nil(filament_retract_length[-1])", "?"},
        {"filament_retract_length[0] + 1", "?"},
        {"1/0", "?"},
        {"\"a\" * 2", "?"},
        {"(\"a\" < 2)", "?"},
        {"foo(1)", "?"},
        {"(1 <", "?"},
        {"1 2", "?"},
        {"(filament_type[0] =~ /[/)", "?"},
        // Patterns whose matching could take ages.
        {"(filament_type[0] =~ /(P*)*G/)", "?"},
        {"(filament_type[0] =~ /.*P.*E.*/)", "?"},
        {"(filament_type[0] =~ /[*+]*P.{1,}/)", "true"},
        {"(filament_type[0] =~ /.{0,9}.{0,9}.{0,9}G/)", "?"},
        {"(filament_type[0] =~ /P.{0,9}G/)", "true"},
        {"(filament_type[0] =~ /PE{1}TG/)", "true"},
        {"(filament_type[0] =~ /PE{99999999999999999999}/)", "?"},
        // A back-reference's number, however long, never reaches the library.
        {"(filament_type[0] =~ /(P)\\1/)", "?"},
        {"(filament_type[0] =~ /P\\77777777777777777777777/)", "?"},
        {"(filament_type[0] =~ /[\\77777777777777777777777]/)", "?"},
    };
    for (const auto& [expression, expected] : cases) {
        // SCOPED_TRACE labels any failure with the expression being checked.
        SCOPED_TRACE(expression);
        const MacroValue value = evaluate_macro(expression, scope());
        // Some traces: 7 / 2 * 2.0 gives 6 because 7/2 is integer division to 3 first, and -7/2
        // truncates toward zero to -3. max_layer_z + 1 is 50 layers of 0.2 plus 1, so 11, and
        // first_layer_print_size[1] is 85 - 75, so 10. Results print with six significant digits,
        // as 1234567.8 becoming 1.23457e+06 shows.
        EXPECT_EQ(value.known() ? value.output() : "?", expected) << value.as_text();
    }
}

TEST(SlicerMacroExpression, ATemperatureOnItsOwnStandsForTheSettings) {
    // A temperature read straight from the setting, or passed through ?:, keeps the hotend tag.
    // Any arithmetic on it, even + 0, gives a value with no heater.
    EXPECT_EQ(evaluate_macro("first_layer_temperature[0]", scope()).heater(), MacroHeater::hotend);
    EXPECT_EQ(evaluate_macro("(true ? first_layer_temperature[0] : 0)", scope()).heater(),
              MacroHeater::hotend);
    EXPECT_EQ(evaluate_macro("first_layer_temperature[0] + 0", scope()).heater(),
              MacroHeater::none);
}

}  // namespace
}  // namespace zelvoth
