// zelvoth-gcode --import on what Debian's real slicers write for a 20 mm
// cube: PrusaSlicer 2.5 (prusa-slicer) and CuraEngine 4.13 (cura-engine).
// Each test is skipped, saying so, when its slicer is not installed.
// OrcaSlicer and Bambu Studio are not in Debian: their key names are tested
// from fixture files written from their documented formats, in
// tests/settings/slicer_import_test.cpp.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "gcode_cli_fixture.h"
#include "support/cube_stl.h"
#include "support/temp_dir.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::replaced;
using test::write_cube;
using test::write_file;

bool run_quietly(const std::string& command) {
    return std::system((command + " > slicer.log 2>&1").c_str()) == 0;
}

bool installed(const char* program) {
    return std::system((std::string("command -v ") + program + " > /dev/null 2>&1").c_str()) == 0;
}

// The settings lines of --print-config that the import sets.
std::string printed(const std::string& config_text) {
    std::string lines;
    std::size_t begin = 0;
    while (begin < config_text.size()) {
        const std::size_t end = config_text.find('\n', begin);
        const std::string line = config_text.substr(begin, end - begin);
        for (const char* key : {"bed_size =", "temperature =", "kinematics =", "firmware =",
                                "def_fil_dia =", "def_line_width =", "def_layer =",
                                "def_speed_print =", "def_speed_travel =", "retract =",
                                "def_cooling =", "start_gcode ="}) {
            if (line.rfind(key, 0) == 0) {
                lines += line + "\n";
            }
        }
        begin = end == std::string::npos ? config_text.size() : end + 1;
    }
    return lines;
}

const char* const prusa_config =
    "bed_shape = 0x0,250x0,250x210,0x210\n"
    "max_print_height = 220\n"
    "temperature = 215\n"
    "bed_temperature = 60\n"
    "first_layer_temperature = 220\n"
    "first_layer_bed_temperature = 65\n"
    "gcode_flavor = marlin2\n"
    "layer_height = 0.2\n"
    "first_layer_speed = 25\n"
    "travel_speed = 140\n"
    "retract_length = 1.5\n"
    "retract_speed = 45\n"
    "max_fan_speed = 90\n"
    "start_gcode = M190 S[first_layer_bed_temperature]\\nM109 S[first_layer_temperature]\\n"
    "G28\\nG1 Z[first_layer_height]\n";

const char* const prusa_expected =
    "retract = (1.5, 45.0)\n"
    "bed_size = (250.0, 210.0, 220.0)\n"
    "temperature = (220, 65)\n"
    "firmware = Marlin\n"
    "kinematics = Cartesian\n"
    "def_fil_dia = 1.75\n"
    "def_line_width = 0.45\n"
    "def_layer = 0.2\n"
    "def_speed_print = 25.0\n"
    "def_speed_travel = 140.0\n"
    "def_cooling = 90\n"
    "start_gcode = M190 S{bed}\n";

TEST_F(GcodeCliTest, PrusaSlicerGcodeAndExportedConfig) {
#ifdef _WIN32
    GTEST_SKIP() << "prusa-slicer runs on the Linux build only";
#endif
    if (!installed("prusa-slicer")) {
        GTEST_SKIP() << "prusa-slicer is not installed (Debian package prusa-slicer)";
    }
    write_cube("cube.stl", 20);
    write_file("printer.ini", prusa_config);
    ASSERT_TRUE(run_quietly("prusa-slicer --load printer.ini --export-gcode cube.stl -o cube.gcode"))
        << read_file("slicer.log");
    ASSERT_TRUE(run_quietly("prusa-slicer --load printer.ini --save saved.ini"))
        << read_file("slicer.log");
    for (const char* file : {"cube.gcode", "saved.ini"}) {
        SCOPED_TRACE(file);
        const Result result = run({"--import", file, "--print-config"});
        ASSERT_EQ(result.status, 0) << result.err;
        EXPECT_EQ(printed(result.out), prusa_expected);
        // The first layer's height is that of Zelvoth's print.
        EXPECT_TRUE(contains(result.out, "    G1 Z0.2\n"));
        EXPECT_EQ(result.err, "");
    }
    // --set still wins over the import.
    EXPECT_TRUE(contains(run({"--import", "cube.gcode", "--set", "def_layer=0.1", "--print-config"}).out,
                         "def_layer = 0.1\n"));

    // PrusaSlicer 2.5 has no Klipper flavour; 2.6 and later write
    // "gcode_flavor = klipper", made here from the one line of 2.5's output.
    write_file("klipper.gcode", replaced(read_file("cube.gcode"), "; gcode_flavor = marlin2\n",
                                         "; gcode_flavor = klipper\n"));
    EXPECT_TRUE(contains(run({"--import", "klipper.gcode", "--print-config"}).out,
                         "firmware = Klipper\n"));

    // A round bed makes a Delta; its bed is the largest circle inside the
    // 36 corners, 200 cos 5° across.
    std::string round = "bed_shape = ";
    for (int i = 0; i < 36; ++i) {
        const double angle = i * 3.14159265358979323846 / 18;
        round += (i ? "," : "") + std::to_string(100 * std::cos(angle)) + "x" +
                 std::to_string(100 * std::sin(angle));
    }
    write_file("delta.ini", replaced(prusa_config, "bed_shape = 0x0,250x0,250x210,0x210", round));
    ASSERT_TRUE(run_quietly("prusa-slicer --load delta.ini --center 0,0 --export-gcode cube.stl -o delta.gcode"))
        << read_file("slicer.log");
    const std::string delta = run({"--import", "delta.gcode", "--print-config"}).out;
    EXPECT_TRUE(contains(delta, "bed_size = (199.23, 199.23, 220.0)\n")) << delta;
    EXPECT_TRUE(contains(delta, "kinematics = Delta\n"));
}

// Cura's own writer (GCodeWriter.py of the cura package) appends this after
// CuraEngine's G-code: the changed settings as the INI texts of the global
// and extruder stacks (Python's configparser), in JSON, with \, line feed
// and carriage return escaped, cut into ";SETTING_3 " lines of 80
// characters. CuraEngine alone writes only the ";FLAVOR:" header, so the
// test builds the block from the values it sliced with.
const char* const cura_block_script = R"py(
import configparser, io, json, re, sys
def container(values):
    parser = configparser.ConfigParser(interpolation=None)
    parser["general"] = {"version": "4", "name": "Zelvoth test", "definition": "zelvoth_test"}
    parser["metadata"] = {"type": "quality_changes", "quality_type": "normal", "setting_version": "19"}
    parser["values"] = {key: str(value) for key, value in sorted(values.items())}
    stream = io.StringIO()
    parser.write(stream)
    return stream.getvalue()
settings = json.load(open(sys.argv[1]))
data = {"global_quality": container(settings["global"]), "extruder_quality": [container(settings["extruder"])]}
escapes = {re.escape("\\"): "\\\\", re.escape("\n"): "\\n", re.escape("\r"): "\\r"}
pattern = re.compile("|".join(escapes.keys()))
escaped = pattern.sub(lambda m: escapes[re.escape(m.group(0))], json.dumps(data))
prefix = ";SETTING_3 "
with open(sys.argv[2], "a") as out:
    for pos in range(0, len(escaped), 80 - len(prefix)):
        out.write(prefix + escaped[pos:pos + 80 - len(prefix)] + "\n")
)py";

// The values sliced with, for CuraEngine's -s and for the block alike.
const char* const cura_settings = R"json({
 "global": {"machine_width": 250, "machine_depth": 210, "machine_height": 220,
            "machine_shape": "rectangular", "layer_height": 0.2, "speed_travel": 140.0,
            "speed_layer_0": 25.0, "retraction_amount": 1.5, "retraction_speed": 45.0,
            "machine_start_gcode": "M190 S{material_bed_temperature_layer_0}\nM109 S{material_print_temperature_layer_0}\nG28"},
 "extruder": {"material_print_temperature": 215.0, "material_print_temperature_layer_0": 220.0,
              "material_bed_temperature": 60.0, "material_bed_temperature_layer_0": 65.0,
              "material_diameter": 1.75, "machine_nozzle_size": 0.4, "cool_fan_speed": 90.0}
})json";

// Where the cura package's definitions are unpacked: fetched with apt-get
// download and unpacked with dpkg-deb, not installed.
std::string cura_definitions() {
    const char* home = std::getenv("HOME");
    const char* cache = std::getenv("XDG_CACHE_HOME");
    const std::string folder =
        (cache && *cache ? std::string(cache) : std::string(home ? home : "/tmp") + "/.cache") +
        "/zelvoth/cura-pkg";
    const std::string resources = folder + "/root/usr/share/cura/resources";
    if (!std::filesystem::exists(resources + "/definitions/fdmprinter.def.json")) {
        run_quietly("mkdir -p '" + folder + "' && cd '" + folder +
                    "' && apt-get download cura && dpkg-deb -x cura_*.deb root");
    }
    return std::filesystem::exists(resources + "/definitions/fdmprinter.def.json") ? resources : "";
}

TEST_F(GcodeCliTest, CuraEngineGcodeWithCurasSettingsBlock) {
#ifdef _WIN32
    GTEST_SKIP() << "CuraEngine runs on the Linux build only";
#endif
    if (!installed("CuraEngine") || !installed("python3")) {
        GTEST_SKIP() << "CuraEngine or python3 is not installed (Debian packages cura-engine, python3)";
    }
    const std::string resources = cura_definitions();
    if (resources.empty()) {
        GTEST_SKIP() << "the cura package's definitions could not be fetched (apt-get download cura)";
    }
    write_cube("cube.stl", 20);
    write_file("zelvoth_test.def.json", R"json({"version": 2, "name": "Zelvoth test printer",
 "inherits": "fdmprinter", "metadata": {"machine_extruder_trains": {"0": "fdmextruder"}},
 "overrides": {"machine_gcode_flavor": {"default_value": "RepRap (Marlin/Sprinter)"}}})json");
    write_file("settings.json", cura_settings);
    write_file("block.py", cura_block_script);
    const std::string slice =
        "CURA_ENGINE_SEARCH_PATH='" + resources + "/definitions:" + resources +
        "/extruders' CuraEngine slice -j zelvoth_test.def.json -s center_object=true "
        "-s machine_width=250 -s machine_depth=210 -s machine_height=220 -s layer_height=0.2 "
        "-s speed_travel=140 -s speed_layer_0=25 -s retraction_amount=1.5 -s retraction_speed=45 "
        "-e0 -s material_print_temperature=215 -s material_print_temperature_layer_0=220 "
        "-s material_bed_temperature=60 -s material_bed_temperature_layer_0=65 "
        "-s material_diameter=1.75 -s cool_fan_speed=90 -l cube.stl -o cube.gcode";
    ASSERT_TRUE(run_quietly(slice)) << read_file("slicer.log");
    ASSERT_EQ(read_file("cube.gcode").rfind(";FLAVOR:Marlin\n", 0), 0U);
    ASSERT_TRUE(run_quietly("python3 block.py settings.json cube.gcode")) << read_file("slicer.log");
    const Result result = run({"--import", "cube.gcode", "--print-config"});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(printed(result.out), prusa_expected);
    EXPECT_EQ(result.err, "");
}

}  // namespace
}  // namespace zelvoth
