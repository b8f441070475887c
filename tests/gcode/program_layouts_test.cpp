/*
 * Tests the line-by-line layout of generated programs by reading program_lines at fixed 1-based
 * line numbers and comparing the text. With default settings the program holds 122 fixed lines
 * plus, for each of 21 K levels from 0.000 to 0.200, the level's command lines and its layers.
 * Line counts are therefore written as 122 + 21 × (lines per level). Also covers how settings
 * shape the start block, the K command of each firmware, values written without range checks, and
 * suggested_filename.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extruder.h"
#include "support/program_text.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// Lines from `first` (counted from 1) on, `count` of them.
std::vector<std::string> slice(const std::vector<std::string>& lines, std::size_t first,
                               std::size_t count) {
    // Needs first ≥ 1 and first - 1 + count ≤ lines.size().
    return {lines.begin() + static_cast<std::ptrdiff_t>(first - 1),
            lines.begin() + static_cast<std::ptrdiff_t>(first - 1 + count)};
}

std::size_t count_starting_with(const std::vector<std::string>& lines, const std::string& prefix) {
    std::size_t n = 0;
    for (const auto& l : lines) {
        // rfind at position 0 matches only at the start, and the bool adds as 0 or 1.
        n += l.rfind(prefix, 0) == 0;
    }
    return n;
}

TEST(ProgramLayout, NoLayersPerKLeavesTheKCommandsBackToBack) {
    // A negative layer count behaves like 0: each level writes only its two Marlin lines, M900 and
    // M117.
    for (std::int64_t layers : {0, -3}) {
        SettingClass config;
        config.layers_per_k = layers;
        const auto lines = program_lines(config);
        ASSERT_EQ(lines.size(), 122 + 21 * 2U);
        EXPECT_EQ(line(lines, 115), "M900 K0.000");
        EXPECT_EQ(line(lines, 116), "M117 K=0.000");
        EXPECT_EQ(line(lines, 117), "M900 K0.010");
        EXPECT_EQ(line(lines, 156), "M117 K=0.200");
        EXPECT_EQ(line(lines, 157), "M104 S0");
    }
}

TEST(ProgramLayout, SinglePerimeterWithRetraction) {
    SettingClass config;
    config.double_perimeter = false;
    const auto lines = program_lines(config);
    // A single-perimeter layer is 15 lines (travel, unretract, 11 extruding moves, G92 E0,
    // retract), five per level: 122 + 21 × 77.
    ASSERT_EQ(lines.size(), 122 + 21 * (2 + 5 * 15U));
    // Sixteen lines, so the last one is the next layer's travel at Z 0.600.
    const auto layer = slice(lines, 117, 16);
    EXPECT_EQ(layer[0], "G0 X117.500 Y152.500 Z0.400 F9600.0");
    EXPECT_EQ(layer[1], "G1 E0 F1800.0");
    EXPECT_EQ(layer[2], "G1 X75.500 Y152.500 Z0.400 E1.39693 F1200.0");
    EXPECT_EQ(layer[12], "G1 X117.700 Y152.500 Z0.400 E13.96260 F1200.0");
    EXPECT_EQ(layer[13], "G92 E0");
    EXPECT_EQ(layer[14], "G1 E-4.0 F1800.0");
    EXPECT_EQ(layer[15], "G0 X117.500 Y152.500 Z0.600 F9600.0");
}

TEST(ProgramLayout, RetractionOffMovesTheOnlyRetractionToTheEnd) {
    for (bool double_perimeter : {true, false}) {
        SettingClass config;
        config.retract_at_layer_change = false;
        config.double_perimeter = double_perimeter;
        const auto lines = program_lines(config);
        // Without per-layer retraction and unretraction a layer loses 2 lines: 28 becomes 26, and
        // 15 becomes 13.
        const std::size_t per_layer = double_perimeter ? 26 : 13;
        // 12 + 100 + 1 still makes the 122 fixed lines, with 9 closing lines (8 commands and the
        // comment).
        ASSERT_EQ(lines.size(), 12 + 100 + 1 + 21 * (2 + 5 * per_layer) + 9);
        EXPECT_EQ(line(lines, 113), "G92 E0");
        EXPECT_EQ(line(lines, 114), "M900 K0.000");
        EXPECT_EQ(line(lines, 116), "G0 X117.500 Y152.500 Z0.400 F9600.0");
        EXPECT_EQ(line(lines, 117), "G1 X75.500 Y152.500 Z0.400 E1.39693 F1200.0");
        // Only one line starting "G1 E" remains: the final retraction in the end block.
        EXPECT_EQ(count_starting_with(lines, "G1 E"), 1U);
        // Before the closing comment line.
        const std::vector<std::string> end(lines.end() - 9, lines.end() - 1);
        EXPECT_EQ(end,
                  (std::vector<std::string>{"M104 S0", "M140 S0", "M107", "G91", "G1 E-4.0 F1800.0",
                                            "G0 Z5 F600", "G90", "G0 X0 Y0 F9600.0"}));
    }
}

TEST(ProgramLayout, EqualFractionsPlaceMovesButMiddleExtrudesItsOwnShare) {
    SettingClass config;
    config.path_spd_fractions = {0.3, 0.3, 0.3};
    const auto lines = program_lines(config);
    // Moves 5 to 7 of the first inner perimeter end 42, 98 and 140 mm from
    // X 47.5, and move 6 extrudes for 0.3 × 140 = 42 mm although it draws 56.
    EXPECT_EQ(line(lines, 125).substr(0, 28), "G1 X187.500 Y82.500 Z0.400 E");
    // Replays moves 1 to 5 with their extruded lengths so the expected E values come from the same
    // arithmetic as the generator.
    Extruder extruder(0.0, config);
    for (double length : {28.0, 42.0, 35.0, 35.0, 42.0}) {
        extruder.extrude(length);
    }
    const std::string move5_e = fixed_text(extruder.e, 5);
    // Move 6 extrudes 0.3 × 140 = 42 mm of filament although it travels 56 mm.
    const std::string move6_e = fixed_text(extruder.extrude(42.0), 5);
    EXPECT_EQ(line(lines, 123), "G1 X89.500 Y82.500 Z0.400 E" + move5_e + " F1200.0");
    EXPECT_EQ(line(lines, 124), "G1 X145.500 Y82.500 Z0.400 E" + move6_e + " F6000.0");
}

TEST(ProgramLayout, StartBlockOptions) {
    const struct {
        bool use_ABL;
        const char* ABL_type;
        std::int64_t cooling;
        double z_offset;
        std::vector<std::string> expected;  // from line 4 on
    } cases[] = {
        {true,
         "G29",
         50,
         0.0,
         {"G28", "G29", "G90", "M82", "M900 K0", "G92 E0", "G0 Z0.200 F300", "G92 Z0.200",
          "G0 Z2 F600", "M106 S127"}},
        {true,
         "M83",
         0,
         0.1,
         {"G28", "M83", "G90", "M82", "M900 K0", "G92 E0", "G0 Z0.300 F300", "G92 Z0.200",
          "G0 Z2 F600", "M106 S0"}},
        {false,
         "M83",
         5,
         -0.25,
         {"G28", "G90", "M82", "M900 K0", "G92 E0", "G0 Z-0.050 F300", "G92 Z0.200", "G0 Z2 F600",
          "M106 S12"}},
        {false,
         "G29",
         100,
         0.0,
         {"G28", "G90", "M82", "M900 K0", "G92 E0", "G0 Z0.200 F300", "G92 Z0.200", "G0 Z2 F600",
          "M106 S255"}},
        {false,
         "G29",
         -1,
         0.0,
         {"G28", "G90", "M82", "M900 K0", "G92 E0", "G0 Z0.200 F300", "G92 Z0.200", "G0 Z2 F600",
          "M106 S-2"}},
        // A percentage beyond any integer fan value still gives its exact digits.
        {false,
         "G29",
         INT64_MAX,
         0.0,
         {"G28", "G90", "M82", "M900 K0", "G92 E0", "G0 Z0.200 F300", "G92 Z0.200", "G0 Z2 F600",
          "M106 S23519598693979680768"}},
    };
    // Z offset shifts only the first approach (0.200 + z_offset), and G92 then declares that
    // height as 0.200. Cooling is scaled by 2.55 and cut toward zero: 50 % gives 127, 5 % gives
    // 12, -1 % gives -2.
    for (const auto& c : cases) {
        SettingClass config;
        config.use_ABL = c.use_ABL;
        config.ABL_type = c.ABL_type;
        config.def_cooling = c.cooling;
        config.z_offset = c.z_offset;
        const auto lines = program_lines(config);
        EXPECT_EQ(slice(lines, 4, c.expected.size()), c.expected) << c.ABL_type << " " << c.cooling;
        // 3104 = 122 + 21 × (2 + 5 × 28); leveling adds one line.
        EXPECT_EQ(lines.size(), (c.use_ABL ? 3105U : 3104U));
    }
}

TEST(ProgramLayout, FirmwareSelectsTheKCommand) {
    const struct {
        const char* firmware;
        std::vector<std::string> level;
        const char* zero_k;  // line 7, before the base layer
    } cases[] = {
        {"Klipper",
         {"SET_PRESSURE_ADVANCE ADVANCE=0.000", "SET_PRESSURE_ADVANCE ADVANCE=0.010"},
         "SET_PRESSURE_ADVANCE ADVANCE=0"},
        {"RepRapFirmware", {"M572 D0 S0.000", "M572 D0 S0.010"}, "M572 D0 S0"},
        {"Marlin", {"M900 K0.000", "M117 K=0.000", "M900 K0.010", "M117 K=0.010"}, "M900 K0"},
    };
    for (const auto& c : cases) {
        SettingClass config;
        config.firmware = c.firmware;
        config.layers_per_k = 0;
        const auto lines = program_lines(config);
        // Klipper and RepRapFirmware write one line per level; Marlin adds an M117 display line.
        EXPECT_EQ(slice(lines, 115, c.level.size()), c.level) << c.firmware;
        EXPECT_EQ(line(lines, 7), c.zero_k) << c.firmware;
    }
}

TEST(ProgramLayout, ValuesAreWrittenAsComputed) {
    SettingClass config;
    // Retract is length then speed; a negative length is written after the minus sign, giving
    // "E--1.5", and 33.3 mm/s × 60 gives F1997.9999999999998.
    config.retract = {-1.5, 33.3};
    config.temperature = {-10, 0};
    config.speed_slow = 0.0;
    config.size = {0.0, 0.0, 99.0};  // a third item is ignored
    const auto lines = program_lines(config);
    // temperature[1] goes to the bed (M190) and temperature[0] to the hotend (M109).
    EXPECT_EQ(line(lines, 2), "M190 S0");
    EXPECT_EQ(line(lines, 3), "M109 S-10");
    EXPECT_EQ(line(lines, 114), "G1 E--1.5 F1997.9999999999998");
    EXPECT_EQ(line(lines, 118), "G1 E0 F1997.9999999999998");
    // A zero-size pattern collapses to one point, X117.500 Y117.500, and a slow speed of 0 writes
    // F0.0.
    EXPECT_EQ(line(lines, 117), "G0 X117.500 Y117.500 Z0.400 F9600.0");
    EXPECT_EQ(line(lines, 119), "G1 X117.500 Y117.500 Z0.400 E0.00000 F0.0");
}

TEST(SuggestedFilename, KValuesAsRoundTripTextAndTemperatures) {
    const struct {
        double k_start, k_end, k_step;
        std::vector<std::int64_t> temperature;
        const char* name;
    } cases[] = {
        {0.0, 0.2, 0.01, {210, 60}, "KF_0.0-0.2-0.01_H210-B60.gcode"},
        {0.0, 0.2, 0.00001, {210, 60}, "KF_0.0-0.2-1e-05_H210-B60.gcode"},
        {-0.1, 1.0, 0.1, {245, 110, 7}, "KF_-0.1-1.0-0.1_H245-B110.gcode"},
        {0.1 + 0.2, 1e16, 0.5, {0, -5}, "KF_0.30000000000000004-1e+16-0.5_H0-B-5.gcode"},
    };
    // K values use the shortest text that reads back to the same double, such as 1e-05 or
    // 0.30000000000000004. Only the first two temperature items are used.
    for (const auto& c : cases) {
        SettingClass config;
        config.k_start = c.k_start;
        config.k_end = c.k_end;
        config.k_step = c.k_step;
        config.temperature = c.temperature;
        EXPECT_EQ(suggested_filename(config), c.name);
    }
    SettingClass config;
    // One temperature item leaves no bed value, so the name cannot be built.
    config.temperature = {210};
    EXPECT_THROW(suggested_filename(config), GcodeError);
}

}  // namespace
}  // namespace zelvoth
