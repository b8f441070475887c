// What the extras change in the program: the acceleration command, the
// user's start and end G-code, the refined K series and the reach of the
// fast speed.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "calibration.h"
#include "fast_speed_reach.h"
#include "gcode_error.h"
#include "k_refine.h"
#include "program_blocks.h"
#include "settings_file.h"
#include "support/program_text.h"

namespace zelvoth {
namespace {

SettingClass with(const std::function<void(SettingClass&)>& change) {
    SettingClass config;
    change(config);
    return config;
}

// The lines of a block, each without its line feed.
std::vector<std::string> lines_of(const std::string& block) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = block.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(block.substr(start, end - start));
    }
    if (start < block.size()) {
        lines.push_back(block.substr(start));
    }
    return lines;
}

// The start block from its second line (after ";Generated with ...").
std::vector<std::string> start_lines(const SettingClass& config) {
    std::vector<std::string> lines = lines_of(start_block(config));
    lines.erase(lines.begin());
    return lines;
}

// The start block after homing, with `zero_k` setting K to 0 for the base layer.
std::vector<std::string> after_homing(const char* zero_k = "M900 K0") {
    return {"G90",        "M82",        zero_k,     "G92 E0", "G0 Z0.200 F300",
            "G92 Z0.200", "G0 Z2 F600", "M106 S127"};
}

// The end block's comment line on what the print leaves set.
std::string left_set(const std::string& values) {
    return ";Left set on the printer: " + values +
           ". Set the K you choose with the lines Zelvoth gives for it.";
}

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A fingerprint of a text (64-bit FNV-1a), with any CR dropped so that the
// same text written for Windows gives the same one.
std::uint64_t fingerprint(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325u;
    for (const char c : text) {
        if (c != '\r') {
            hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001b3u;
        }
    }
    return hash;
}

// With every extra at its default, the program and the settings file are
// byte for byte those the tool wrote before the extras existed (sizes and
// fingerprints taken from that tool's output), but for the program's
// closing: a line feed after the move to X0 Y0 and the comment line on what
// the print leaves set.
TEST(ProgramExtras, AtTheirDefaultsProgramAndSettingsFileAreAsBefore) {
    const struct {
        const char* what;
        SettingClass config;
        std::size_t program_bytes;
        std::uint64_t program;
        std::uint64_t settings_file;
    } cases[] = {
        {"factory", SettingClass(), 121663, 0xaa9c5ad539de42a1u, 0xd4c63283edc6e390u},
        {"Delta", with([](SettingClass& c) { c.kinematics = "Delta"; }), 119563,
         0x4886af3019e3cd6fu, 0x222e86fb593c63d8u},
    };
    for (const auto& c : cases) {
        std::string program;
        creategcode(c.config, [&program](std::string_view chunk) { program.append(chunk); });
        const std::string closing = "\n" + left_set("K 0.200 (the last level's)") + "\n";
        ASSERT_GT(program.size(), closing.size()) << c.what;
        EXPECT_EQ(program.substr(program.size() - closing.size()), closing) << c.what;
        program.resize(program.size() - closing.size());
        EXPECT_EQ(program.size(), c.program_bytes) << c.what;
        EXPECT_EQ(fingerprint(program), c.program) << c.what;
        EXPECT_EQ(fingerprint(config_text(c.config)), c.settings_file) << c.what;
    }
}

TEST(ProgramExtras, AccelerationZeroKAndLevelingCommandsOfEachFirmwareAfterHoming) {
    const struct {
        const char* firmware;
        double acceleration;
        bool abl;
        std::vector<std::string> lines;  // up to the line before G90
        const char* zero_k;
    } cases[] = {
        {"Marlin", 0.0, false, {"M190 S60", "M109 S210", "G28"}, "M900 K0"},
        {"Marlin", 0.0, true, {"M190 S60", "M109 S210", "G28", "G29"}, "M900 K0"},
        {"Marlin", 1500.0, false, {"M190 S60", "M109 S210", "G28", "M204 P1500 T1500"}, "M900 K0"},
        {"Klipper",
         1250.5,
         true,
         // Klipper knows no G29: its own command probes the bed.
         {"M190 S60", "M109 S210", "G28", "BED_MESH_CALIBRATE", "SET_VELOCITY_LIMIT ACCEL=1250.5"},
         "SET_PRESSURE_ADVANCE ADVANCE=0"},
        {"RepRapFirmware",
         3000.0,
         true,
         {"M190 S60", "M109 S210", "G28", "G29", "M204 P3000 T3000"},
         "M572 D0 S0"},
        {"RepRapFirmware", 0.0, false, {"M190 S60", "M109 S210", "G28"}, "M572 D0 S0"},
        {"Marlin", 1.25, false, {"M190 S60", "M109 S210", "G28", "M204 P1.25 T1.25"}, "M900 K0"},
        {"Klipper",
         1e5,
         false,
         {"M190 S60", "M109 S210", "G28", "SET_VELOCITY_LIMIT ACCEL=100000"},
         "SET_PRESSURE_ADVANCE ADVANCE=0"},
        // Any other text counts as Marlin.
        {"klipper", 0.0, false, {"M190 S60", "M109 S210", "G28"}, "M900 K0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.firmware) + " " + std::to_string(c.acceleration));
        const SettingClass config = with([&](SettingClass& s) {
            s.firmware = c.firmware;
            s.acceleration = c.acceleration;
            s.use_ABL = c.abl;
        });
        EXPECT_EQ(start_lines(config), joined(c.lines, after_homing(c.zero_k)));
        EXPECT_EQ(program_line_count(config), program_lines(config).size());
    }
    // At 0 the program is the one without extras, byte for byte.
    EXPECT_EQ(program_text(with([](SettingClass& s) { s.acceleration = 0.0; })),
              program_text(SettingClass()));
}

TEST(ProgramExtras, UserStartAndEndGcodeReplaceTheHeatingAndCoolingLinesTheEndGcodeComesLast) {
    const struct {
        const char* what;
        std::function<void(SettingClass&)> change;
        std::vector<std::string> start;  // up to the line before G90
        std::vector<std::string> end;    // the whole end block
    } cases[] = {
        {"placeholders, blank and comment lines",
         [](SettingClass& c) {
             c.start_gcode = "PRINT_START BED={bed} EXTRUDER={hotend}\n; purge\n\nG1 X5 E{bed}{bed";
             c.temperature = {245, 85};
         },
         {"PRINT_START BED=85 EXTRUDER=245", "; purge", "", "G1 X5 E85{bed"},
         {"M104 S0", "M140 S0", "M107", "G91", "G0 Z5 F600", "G90", "G0 X0 Y0 F9600.0",
          left_set("K 0.200 (the last level's)")}},
        {"autoleveling goes with the lines replaced",
         [](SettingClass& c) {
             c.start_gcode = "G28";
             c.use_ABL = true;
             c.acceleration = 800.0;
         },
         {"G28", "M204 P800 T800"},
         {"M104 S0", "M140 S0", "M107", "G91", "G0 Z5 F600", "G90", "G0 X0 Y0 F9600.0",
          left_set("K 0.200 (the last level's), acceleration 800 mm/s2")}},
        {"end G-code after the lift and park, so motors turned off stay off",
         [](SettingClass& c) { c.end_gcode = "END_PRINT\nM84 ; motors off at {hotend}"; },
         {"M190 S60", "M109 S210", "G28"},
         {"G91", "G0 Z5 F600", "G90", "G0 X0 Y0 F9600.0", left_set("K 0.200 (the last level's)"),
          "END_PRINT", "M84 ; motors off at 210"}},
        {"the retraction stays when the layers do not retract",
         [](SettingClass& c) {
             c.end_gcode = "{hotend}";
             c.retract_at_layer_change = false;
         },
         {"M190 S60", "M109 S210", "G28"},
         {"G91", "G1 E-4.0 F1800.0", "G0 Z5 F600", "G90", "G0 X0 Y0 F9600.0",
          left_set("K 0.200 (the last level's)"), "210"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SettingClass config = with(c.change);
        const std::vector<std::string> start = start_lines(config);
        EXPECT_EQ(std::vector<std::string>(start.end() - 8, start.end()), after_homing());
        EXPECT_EQ(std::vector<std::string>(start.begin(), start.end() - 8), c.start);
        EXPECT_EQ(lines_of(end_block(config, "0.200")), c.end);
        const std::vector<std::string> lines = program_lines(config);
        EXPECT_EQ(std::vector<std::string>(lines.end() - c.end.size(), lines.end()), c.end);
        EXPECT_EQ(program_line_count(config), program_lines(config).size());
    }
}

TEST(ProgramExtras, UserGcodeLeftOutKeepsEveryLine) {
    const SettingClass config = with([](SettingClass& c) {
        c.start_gcode = "G28\n\nG1 X5 Y5 E3";
        c.end_gcode = "M84";
    });
    const SettingClass left_out = with_user_gcode_left_out(config);
    EXPECT_EQ(left_out.start_gcode, ";\n;\n;");
    EXPECT_EQ(left_out.end_gcode, ";");
    EXPECT_EQ(program_lines(left_out).size(), program_lines(config).size());
    EXPECT_EQ(user_gcode_named(config), "start_gcode (3 lines) and end_gcode (1 line)");
    EXPECT_EQ(user_gcode_named(SettingClass()), "");
}

TEST(RefinedKSeries, AroundKInAFifthOfTheStepRoundedToThousandths) {
    const struct {
        double k;
        double step;
        KSeries series;
    } cases[] = {
        {0.05, 0.01, {0.03, 0.07, 0.002}},  {0.01, 0.01, {0.0, 0.03, 0.002}},     // not below 0
        {0.0, 0.1, {0.0, 0.2, 0.02}},       {0.2, 0.001, {0.198, 0.202, 0.001}},  // at least 0.001
        {0.5, 0.05, {0.4, 0.6, 0.01}},      {0.0525, 0.0123, {0.028, 0.077, 0.002}},
        {1.234, 0.1, {1.034, 1.434, 0.02}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.k) + " by " + std::to_string(c.step));
        const KSeries series = refined_k_series(c.k, c.step);
        // Exactly the doubles the decimals stand for, as written in the file.
        EXPECT_EQ(series.start, c.series.start);
        EXPECT_EQ(series.end, c.series.end);
        EXPECT_EQ(series.step, c.series.step);
    }
    SettingClass config;
    refine_k_series(config, 0.05);
    EXPECT_EQ(config, with([](SettingClass& c) {
                  c.k_start = 0.03;
                  c.k_end = 0.07;
                  c.k_step = 0.002;
              }));
    EXPECT_EQ(program_lines(config)[114], "M900 K0.030");

    constexpr double inf = std::numeric_limits<double>::infinity();
    for (const auto& [k, step] :
         {std::pair{-0.01, 0.01}, std::pair{inf, 0.01}, std::pair{std::nan(""), 0.01},
          std::pair{0.05, 0.0}, std::pair{0.05, -0.01}, std::pair{0.05, inf}}) {
        EXPECT_THROW(refined_k_series(k, step), GcodeError) << k << " by " << step;
    }
}

// The factory layer's fast stretches, each perimeter's: 28 mm from the slow
// top edge into the top-left corner, 35 mm down from it to the slow half of
// the left edge, 84 mm between two slow stretches on the bottom edge, and
// the same 35 and 28 mm round the top-right corner (the outer perimeter's
// are 0.16, 0.4 and 0.48 mm longer). The 28 mm ones, from 20 mm/s to the
// corner, bind: peak² = (20² + v_corner² + 2 × a × (1 - mcr) × 28) / 2.
TEST(FastSpeedReach, TheSlowestFastStretchAsEachFirmwarePlansIt) {
    const auto klipper = [](SettingClass& c) { c.firmware = "Klipper"; };
    const struct {
        const char* what;
        std::function<void(SettingClass&)> change;
        bool reached;
        double peak_speed;
        double slowest_stretch;
        std::size_t stretches, short_stretches;
        double least_acceleration;
    } cases[] = {
        // A corner is a stop: (2 × 100² - 20²) / (2 × 28).
        {"Marlin, the printer's own", [](SettingClass&) {}, true, 100.0, 0.0, 10, 0, 19600.0 / 56},
        {"Marlin at 300 mm/s2", [](SettingClass& c) { c.acceleration = 300.0; }, false,
         std::sqrt(8600.0), 28.0, 10, 4, 19600.0 / 56},
        {"RepRapFirmware at 300 mm/s2",
         [](SettingClass& c) {
             c.firmware = "RepRapFirmware";
             c.acceleration = 300.0;
         },
         false, std::sqrt(8600.0), 28.0, 10, 4, 19600.0 / 56},
        {"Marlin at 350 mm/s2", [](SettingClass& c) { c.acceleration = 350.0; }, true, 100.0, 28.0,
         10, 0, 19600.0 / 56},
        // A corner at 5 mm/s, at half the acceleration: (2 × 100² - 20² - 5²) / 28;
        // the 35 mm stretches stay below 100 mm/s too.
        {"Klipper, the printer's own", klipper, true, 100.0, 0.0, 10, 0, 19575.0 / 28},
        {"Klipper at 300 mm/s2",
         [&](SettingClass& c) {
             klipper(c);
             c.acceleration = 300.0;
         },
         false, std::sqrt(4412.5), 28.0, 10, 8, 19575.0 / 28},
        {"Klipper at 700 mm/s2",
         [&](SettingClass& c) {
             klipper(c);
             c.acceleration = 700.0;
         },
         true, 100.0, 28.0, 10, 0, 19575.0 / 28},
        {"Klipper with minimum_cruise_ratio 0 at 300 mm/s2",
         [&](SettingClass& c) {
             klipper(c);
             c.minimum_cruise_ratio = 0.0;
             c.acceleration = 300.0;
         },
         false, std::sqrt(8612.5), 28.0, 10, 4, 19575.0 / 56},
        {"Klipper with square_corner_velocity 0 stops at corners",
         [&](SettingClass& c) {
             klipper(c);
             c.minimum_cruise_ratio = 0.0;
             c.square_corner_velocity = 0.0;
         },
         true, 100.0, 0.0, 10, 0, 19600.0 / 56},
        {"Marlin, fast not above slow",
         [](SettingClass& c) {
             c.speed_fast = 20.0;
             c.acceleration = 100.0;
         },
         true, 20.0, 28.0, 10, 0, 400.0 / 56},
        // Move 2 has no length: move 3 starts at the corner the slow top edge
        // ends in; the bottom's fast stretch runs 140 mm from corner to corner
        // and reaches 100 mm/s.
        {"a fast move without length is no stretch",
         [](SettingClass& c) {
             c.path_spd_fractions = {0.0, 1.0, 0.0};
             c.double_perimeter = false;
             c.acceleration = 100.0;
         },
         false, std::sqrt((400 + 2 * 100 * 35) / 2.0), 35.0, 3, 2, 19600.0 / 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<FastSpeedReach> reach = fast_speed_reach(with(c.change));
        ASSERT_TRUE(reach);
        EXPECT_EQ(reach->reached, c.reached);
        EXPECT_NEAR(reach->peak_speed, c.peak_speed, 1e-9);
        EXPECT_NEAR(reach->slowest_stretch, c.slowest_stretch, 1e-9);
        EXPECT_EQ(reach->stretches, c.stretches);
        EXPECT_EQ(reach->short_stretches, c.short_stretches);
        EXPECT_NEAR(reach->least_acceleration, c.least_acceleration, c.least_acceleration * 1e-8);
        // The figure shown reaches the fast speed; a thousandth less does not.
        for (const auto& [a, reached] :
             {std::pair{least_acceleration_shown(*reach), true},
              std::pair{least_acceleration_shown(*reach) - 0.001, false}}) {
            const std::optional<FastSpeedReach> at = fast_speed_reach(with([&](SettingClass& s) {
                c.change(s);
                s.acceleration = a;
            }));
            EXPECT_EQ(at->reached, reached) << a;
        }
    }
    EXPECT_FALSE(fast_speed_reach(with([](SettingClass& c) {
        c.size = {0.0, 0.0};
        c.double_perimeter = false;
    })));
    for (const auto& [change, key] :
         std::vector<std::pair<std::function<void(SettingClass&)>, const char*>>{
             {[](SettingClass& c) { c.path_spd_fractions = {0.2}; }, "path_spd_fractions"},
             {[](SettingClass& c) { c.speed_fast = 0.0; }, "speed_fast"},
             {[](SettingClass& c) { c.speed_slow = std::nan(""); }, "speed_slow"},
             {[](SettingClass& c) { c.def_speed_travel = -1.0; }, "def_speed_travel"},
         }) {
        try {
            fast_speed_reach(with(change));
            ADD_FAILURE() << key;
        } catch (const GcodeError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(key, 0), 0u) << error.what();
        }
    }
}

}  // namespace
}  // namespace zelvoth
