// The import's run of a PrusaSlicer start G-code against PrusaSlicer's own:
// Debian's prusa-slicer slices a 10 mm cube centred at (100, 80) with a
// start G-code in the macro language, and the import, given that cube's
// values and the settings block of the G-code the slicer wrote, must write
// the lines the slicer wrote. Exits 77 (skipped) when prusa-slicer is
// missing.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "config_extras.h"
#include "cube_print.h"
#include "slicer_placeholders.h"
#include "slicer_values.h"
#include "support/cube_stl.h"
#include "support/temp_dir.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::write_cube;
using test::write_file;

// The start G-code: every line in the import's language, and conditionals
// across lines whose one branch remains.
const char* const start_gcode[] = {
    "; template begins",
    "M140 S[first_layer_bed_temperature]",
    "M104 S{first_layer_temperature[0]}",
    "{if filament_type[0]==\"PC\" or filament_type[0]==\"PA\"}",
    "M104 S{first_layer_temperature[0]-25} ; for levelling",
    "G1 E-4",
    "{elsif filament_type[0] =~ /PET.*/}",
    "M104 S{(first_layer_temperature[0] > 230 ? 175 : 170)} ; for levelling",
    "G1 E-2",
    "{else}",
    "M104 S170 ; for levelling",
    "{endif}",
    "M117 [filament_type] {filament_type[0]} {(filament_type[0] !~ /.*PLA.*/)}",
    "G1 X{first_layer_print_min[0]} Y{first_layer_print_min[1] - 4} Z{layer_height} "
    "F{travel_speed * 60}",
    "G29 X{first_layer_print_min[0]} Y{first_layer_print_min[1]} W{first_layer_print_size[0]} "
    "H{first_layer_print_size[1]}",
    "M555 X{(min(print_bed_max[0], first_layer_print_min[0] + 32) - 32)} "
    "Y{(max(0, first_layer_print_min[1]) - 4)} "
    "W{((min(print_bed_max[0], max(first_layer_print_min[0] + 32, first_layer_print_max[0])))) - "
    "((min(print_bed_max[0], first_layer_print_min[0] + 32) - 32))}",
    "; {total_layer_count} layers of {layer_height} from {first_layer_height}, bed "
    "{print_bed_size[0]} x {print_bed_size[1]} from {print_bed_min[0]},{print_bed_min[1]}",
    "M104 S{temperature[0] + 5} T{initial_tool} ; {digits(first_layer_print_max[0], 6, 2)} "
    "{zdigits(total_layer_count, 4)} {int(travel_speed / 7)} {round(retract_length[0] * 10)} "
    "{travel_speed / 7} {7 / 2} {-7 % 3}",
    "{if first_layer_bed_temperature[0] > 80}M190 S[first_layer_bed_temperature]"
    "{else}M190 S60{endif}",
    "G1 E{(filament_type[0] == \"FLEX\" ? 4 : 2)} F2400 ; [first_layer_temperature_0] "
    "[retract_length]",
    "; template ends",
};

std::string ini_text() {
    std::string escaped;
    for (const char* line : start_gcode) {
        escaped += (escaped.empty() ? "" : "\\n") + std::string(line);
    }
    return "bed_shape = 0x0,250x0,250x210,0x210\n"
           "skirts = 0\n"
           "brim_width = 0\n"
           "first_layer_height = 0.2\n"
           "layer_height = 0.2\n"
           "filament_type = PETG\n"
           "first_layer_temperature = 235\n"
           "temperature = 240\n"
           "first_layer_bed_temperature = 85\n"
           "bed_temperature = 90\n"
           "travel_speed = 130\n"
           "retract_length = 0.8\n"
           "start_gcode = " +
           escaped + "\n";
}

// The lines from "; template begins" to "; template ends" in the G-code.
std::string slicer_lines(const std::string& gcode) {
    const std::size_t begin = gcode.find("\n; template begins\n");
    const std::size_t end = gcode.find("\n; template ends\n", begin);
    if (begin == std::string::npos || end == std::string::npos) {
        return "";
    }
    return gcode_text_lines(gcode.substr(begin + 1, end + 16 - begin));
}

std::string replaced_all(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at)) {
        text.replace(at, from.size(), to);
        at += to.size();
    }
    return text;
}

TEST(SlicerMacroPrusaSlicer, TheImportWritesTheLinesTheSlicerWrote) {
    test::TempDir dir;
    write_cube(dir.file("cube.stl"), 10);
    write_file(dir.file("config.ini"), ini_text());
    const std::string command = "prusa-slicer --load '" + dir.file("config.ini") +
                                "' --center 100,80 --export-gcode -o '" + dir.file("cube.gcode") +
                                "' '" + dir.file("cube.stl") + "' > '" + dir.file("slicer.log") +
                                "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << read_file(dir.file("slicer.log"));
    const std::string slicer = slicer_lines(read_file(dir.file("cube.gcode")));
    ASSERT_FALSE(slicer.empty());

    // The template and the values as the settings block of the slicer's
    // G-code gives them; the print is the cube's: 95..105 by 75..85 on a
    // 250 x 210 bed, 50 layers of 0.2 mm.
    const SlicerValues values = read_slicer_values(dir.file("cube.gcode"));
    const ImportedGcodeText imported =
        import_gcode_text(*values.find("start_gcode"), values.family, values.values, cube_print());
    EXPECT_EQ(imported.left, std::vector<std::string>{});
    // The temperatures are the settings' own, which the import takes from
    // the first layer's.
    const std::string run =
        replaced_all(replaced_all(imported.text, "{hotend}", "235"), "{bed}", "85");
    EXPECT_EQ(run, slicer);
    std::printf("The slicer's lines, which the import wrote too:\n%s\n", slicer.c_str());
}

}  // namespace
}  // namespace zelvoth

int main(int argc, char** argv) {
    if (std::system("command -v prusa-slicer > /dev/null 2>&1") != 0) {
        std::printf("skipped: prusa-slicer is not installed (Debian package prusa-slicer)\n");
        return 77;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
