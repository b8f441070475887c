/*
 * Tests the text report and the short status line built from one walk of the G-code program.
 * summary_of puts the report together: the heading, then one row per K level from the callback
 * that walk_program calls as it goes, then the totals from the figures the walk returns. Most
 * checks look for substrings, so each case pins only the lines it is about. The last two tests
 * build the brief from figures set by hand, then check that it agrees with the totals for the
 * factory settings.
 */
#include "summary_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace zelvoth {
namespace {

// The rows are collected while walk_program runs and end up in the order the walk reports the
// levels. The density reaches only summary_totals, so the heading and rows do not depend on it.
std::string summary_of(const SettingClass& config, double density = default_filament_density) {
    std::string rows;
    const ProgramFigures figures =
        walk_program(config, [&](const KLevel& level) { rows += summary_row(level, config); });
    // The heading comes first even though it is built last, because the rows had to wait for the
    // walk.
    return summary_heading(config) + rows + summary_totals(figures, config, density);
}

void expect_contains(const std::string& text, const std::string& part) {
    // EXPECT rather than ASSERT, so one run reports every missing part. The whole text is printed
    // to show what was written instead.
    EXPECT_NE(text.find(part), std::string::npos) << "missing: " << part << "\nin:\n" << text;
}

// Factory settings run K from 0 to 0.2 in steps of 0.01, which gives 21 levels of 5 layers each.
// For example, level 10 has K 0.090 and layers 46 to 50. Its Z on the machine is its --k-at Z plus
// the 0.200 base layer. The four time parts add up to the total: 47 min 43 s + 3 s + 28 s + 1 s =
// 48 min 15 s.
TEST(Summary, FactoryRowsAndTotals) {
    const std::string text = summary_of(SettingClass{});
    // Some parts span line ends. For example, the level 21 row must be followed directly by a
    // blank line and "Totals". The filament line follows from 1.75 mm filament: 3221.643 mm × π ×
    // 0.875² ≈ 7.749 cm3, and at 1.24 g/cm3 that is 9.61 g. The 147.600 × 77.600 footprint sits
    // centred on the 235 bed: (235 − 147.6) / 2 = 43.7.
    for (const char* line : {
             "level  K          layers       Z on the machine                 --k-at\n",
             "    1  0.000         1-5      0.200 to    1.200      0.000 to    1.000\n",
             "   10  0.090       46-50      9.200 to   10.200      9.000 to   10.000\n",
             "   21  0.200     101-105     20.200 to   21.200     20.000 to   21.000\n\nTotals\n",
             "  G-code lines     3104\n",
             "  K levels         21, 21 of them with layers\n",
             "  layers           base layer at Z 0.200, 105 pattern layers up to Z 21.200\n",
             "  wall height      21.200 mm on the machine, 21.000 mm above the base layer\n",
             "  filament         3221.643 mm = 3.222 m, 7.749 cm3, 9.61 g at 1.24 g/cm3 (1.75 mm "
             "filament)\n",
             "  print time       48 min 15 s, from path lengths and feed rates; acceleration is "
             "ignored\n",
             "printing 47 min 43 s, travel 3 s, retraction and de-retraction 28 s, Z moves 1 s\n",
             "not counted: heating, homing and 2 move(s) out of the unknown position after "
             "homing\n",
             "  after the print  the printer keeps K 0.200 (the last level's);\n"
             "                   set the K you choose with the lines --k-at gives for it\n",
             "Fit on the bed (Cartesian, bed_size (235.0, 235.0, 250.0))\n",
             "    pattern X 140.000 < bed X - 20 = 215.000 mm: fits, 75.000 mm to spare\n",
             "    pattern Y 70.000 < bed Y - 20 = 215.000 mm: fits, 145.000 mm to spare\n",
             "    height estimate 21.00 < bed Z - 10 = 240.00 mm: fits, 219.00 mm to spare\n",
             "    X 43.700 to 191.300 mm, Y 78.700 to 156.300 mm (147.600 x 77.600 mm): inside the "
             "bed, 43.700 mm "
             "from the nearest bed edge\n",
             "    top of the print at Z 21.200 mm, 228.800 mm below bed Z 250.000\n",
         }) {
        expect_contains(text, line);
    }
    // A second run from fresh settings must give the same text, byte for byte.
    EXPECT_EQ(summary_of(SettingClass{}), text);  // deterministic
}

TEST(Summary, FitOnTheBed) {
    struct Case {
        const char* name;
        // A lambda with no captures converts to this plain function pointer. Each one edits a
        // fresh default config.
        void (*change)(SettingClass&);
        const char* expected;
    };
    const Case cases[] = {
        {"Delta fits", [](SettingClass& c) { c.kinematics = "Delta"; },
         "    pattern diagonal 156.525 < bed X - 25 = 210.000 mm: fits, 53.475 mm to spare\n"},
        {"Delta footprint", [](SettingClass& c) { c.kinematics = "Delta"; },
         "(147.600 x 77.600 mm): inside the bed, 34.122 mm from the bed's round edge\n"},
        {"Delta too wide",
         [](SettingClass& c) {
             c.kinematics = "Delta";
             c.size = {160.0, 140.0};
         },
         "    pattern diagonal 212.603 < bed X - 25 = 210.000 mm: DOES NOT FIT, 2.603 mm over\n"},
        {"strict comparison",
         [](SettingClass& c) {
             // 215 equals bed X − 20, and the comparison is strict (<), so it does not fit by
             // 0.000 mm.
             c.size = {215.0, 70.0};
         },
         "    pattern X 215.000 < bed X - 20 = 215.000 mm: DOES NOT FIT, 0.000 mm over\n"},
        {"too tall",
         [](SettingClass& c) {
             c.bed_size = {235.0, 235.0, 30.0};
         },
         "    height estimate 21.00 < bed Z - 10 = 20.00 mm: DOES NOT FIT, 1.00 mm over\n"},
        {"footprint beyond the bed",
         [](SettingClass& c) {
             // The footprint is 7.6 mm wider than the 150 mm pattern, 157.6 mm in all. Centred on
             // a 150 mm bed, it reaches (157.6 − 150) / 2 = 3.8 mm past each side.
             c.bed_size = {150.0, 150.0, 250.0};
             c.size = {150.0, 70.0};
         },
         "(157.600 x 77.600 mm): REACHES 3.800 mm BEYOND the bed\n"},
        {"no bed Z",
         [](SettingClass& c) {
             // A bed_size with only two items skips the height check instead of failing it.
             c.bed_size = {235.0, 235.0};
         },
         "    height estimate 21.00: not checked, bed_size has no item for bed Z - 10\n"},
    };
    for (const Case& c : cases) {
        // SCOPED_TRACE adds the case's name to any failure inside this iteration.
        SCOPED_TRACE(c.name);
        SettingClass config;
        c.change(config);
        expect_contains(summary_of(config), c.expected);
    }
}

// The marks sit at a quarter of the wall's Y size: 70 / 4 = 17.5 mm for the factory wall. A 19 mm
// wall gives 19 / 4 = 4.75 mm, which is below the 5 mm floor, so no marks are made. The long 6 mm
// marks reach 3 mm past the base layer: 191.3 + 3 = 194.3, and 235 − 194.3 = 40.7 mm to the
// nearest edge.
TEST(Summary, BandMarks) {
    struct Case {
        const char* name;
        void (*change)(SettingClass&);
        const char* expected;
    };
    const Case cases[] = {
        {"factory", [](SettingClass&) {},
         "  band marks       3.0 mm at every K level, 6.0 mm at every 5th, on its first 2 layers\n"
         "                   on the right side, midway up its lower half: 17.500 mm from its "
         "bottom corner and from its speed change at mid-height\n"},
        // The long marks reach 3 mm beyond the base layer.
        {"footprint", [](SettingClass&) {},
         "  real footprint of the base layer and the band marks (outer edges of their beads):\n"
         "    X 43.700 to 194.300 mm, Y 78.700 to 156.300 mm (150.600 x 77.600 mm): inside the "
         "bed, 40.700 mm from the nearest bed edge\n"},
        {"one layer per level", [](SettingClass& c) { c.layers_per_k = 3; },
         "6.0 mm at every 5th, on its first layer\n"},
        {"too short",
         [](SettingClass& c) {
             c.size = {140.0, 19.0};
         },
         "  band marks       none: midway up the lower half of the right side is only 4.750 mm "
         "from its bottom corner and from its speed change at mid-height, less than 5.000 mm\n"},
        {"no room, footprint of the base layer",
         [](SettingClass& c) {
             c.size = {140.0, 19.0};
         },
         "  real footprint of the base layer (outer edges"},
        {"no layers", [](SettingClass& c) { c.layers_per_k = 0; },
         "  band marks       none: no pattern layers\n"},
        {"negative line width", [](SettingClass& c) { c.def_line_width = -0.4; },
         "  band marks       none: the wall's size and the line width must be above 0\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingClass config;
        // band_marks is switched on before change runs, so a case's change still sees it on.
        config.band_marks = true;
        c.change(config);
        expect_contains(summary_of(config), c.expected);
    }
    // The factory config leaves band_marks off, and then the report has no band marks section at
    // all.
    EXPECT_EQ(summary_of(SettingClass{}).find("band marks"), std::string::npos);
}

TEST(Summary, LevelsWithoutLayersDensityAndUnusableFeedRates) {
    SettingClass no_layers;
    no_layers.layers_per_k = 0;
    // With K from 0 to 0.01 there are two levels. With no layers, level 2's row shows none for its
    // layers and both Z ranges.
    no_layers.k_end = 0.01;
    const std::string a = summary_of(no_layers, 2.0);
    expect_contains(a, "    2  0.010        none          -                      -\n");
    expect_contains(a, "  wall height      none: no pattern layers\n");
    // The density given to summary_of appears in the filament line, shown to one decimal.
    expect_contains(a, " g at 2.0 g/cm3 ");

    SettingClass standing_still;
    // A zero feed rate makes the time impossible to estimate. The message names the program line
    // of the first move whose feed rate is not above 0.
    standing_still.speed_slow = 0.0;
    expect_contains(summary_of(standing_still),
                    "  print time       cannot be estimated: the move on line 119 has a feed rate "
                    "that is not above 0\n");
}

// The expected 350 fits the formula below without its 0.75 and 8² terms: (2 × 100² − 20²) / (2 ×
// 28) = 350. At 300 mm/s2 the 28 mm stretch peaks at √(300 × 28 + 20² / 2) ≈ 92.736 mm/s.
TEST(Summary, AccelerationFastSpeedAndTheUsersGcode) {
    const struct {
        const char* what;
        void (*change)(SettingClass&);
        std::vector<const char*> lines;
    } cases[] = {
        {"the printer's own acceleration",
         [](SettingClass&) {},
         {"  fast speed       100.0 mm/s needs an acceleration of 350.000 mm/s2 or more\n"
          "                   to be reached on all 10 fast stretches of a layer\n"
          "                   (acceleration 0 keeps the printer's own)\n"
          "                   (a stop at every corner: Marlin's own corner speeds are not known "
          "here)\n"}},
        {"not reached",
         [](SettingClass& c) { c.acceleration = 300.0; },
         {"  print time       54 min 21 s, from path lengths, feed rates and an acceleration of "
          "300 mm/s2\n"
          "                   (a stop at every corner: Marlin's own corner speeds are not known "
          "here)\n",
          "  fast speed       100.0 mm/s not reached at 300 mm/s2: 4 of the 10 fast stretches\n"
          "                   of a layer stay below it; the slowest, 28.000 mm, peaks at 92.736 "
          "mm/s;\n"
          "                   350.000 mm/s2 reaches it on every one\n"
          "                   (a stop at every corner: Marlin's own corner speeds are not known "
          "here)\n"}},
        {"reached",
         [](SettingClass& c) { c.acceleration = 3000.0; },
         {"  fast speed       100.0 mm/s reached at 3000 mm/s2 on all 10 fast stretches of a "
          "layer;\n"
          "                   350.000 mm/s2 is the least that reaches it on every one\n",
          "  after the print  the printer keeps K 0.200 (the last level's), acceleration 3000 "
          "mm/s2;\n"}},
        // (2 × 100² - 20² - 8²) / (2 × 0.75 × 28)
        {"Klipper's corners and cruise ratio",
         [](SettingClass& c) {
             // Only the Klipper firmware takes square_corner_velocity and minimum_cruise_ratio
             // into the plan. The other firmwares stop at every corner.
             c.firmware = "Klipper";
             c.acceleration = 1000.0;
             c.square_corner_velocity = 8.0;
             c.minimum_cruise_ratio = 0.25;
         },
         {"  print time       49 min 52 s, from path lengths, feed rates and an acceleration of "
          "1000 mm/s2\n"
          "                   (as Klipper plans: square_corner_velocity 8 mm/s, "
          "minimum_cruise_ratio 0.25)\n",
          "                   465.143 mm/s2 is the least that reaches it on every one\n"
          "                   (as Klipper plans: square_corner_velocity 8 mm/s, "
          "minimum_cruise_ratio 0.25)\n"}},
        {"RepRapFirmware's corners",
         [](SettingClass& c) {
             c.firmware = "RepRapFirmware";
             c.acceleration = 1000.0;
         },
         {"                   (a stop at every corner: RepRapFirmware's own corner speeds are "
          "not known here)\n"}},
        {"a speed that is not above 0",
         [](SettingClass& c) { c.speed_fast = 0.0; },
         {"  fast speed       not checked: speed_fast is not a number above 0\n"}},
        {"no K level: the start block's K stays",
         [](SettingClass& c) { c.k_start = 0.5; },
         {"  after the print  the printer keeps K 0;\n"}},
        {"no fast stretch",
         [](SettingClass& c) {
             // A zero-size wall without a double perimeter leaves no fast move that has any
             // length.
             c.size = {0.0, 0.0};
             c.double_perimeter = false;
         },
         {"  fast speed       not checked: no fast move of the pattern has a length\n"}},
        {"the user's G-code",
         [](SettingClass& c) {
             // The counts follow the newlines: "PRINT_START" is 1 line, and "M104 S0\nEND_PRINT"
             // is 2.
             c.start_gcode = "PRINT_START";
             c.end_gcode = "M104 S0\nEND_PRINT";
         },
         {"  your G-code      start_gcode (1 line) and end_gcode (2 lines) written as given but "
          "not read here:\n"
          "                   its moves, time and filament are not counted\n"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingClass config;
        c.change(config);
        const std::string text = summary_of(config);
        for (const char* line : c.lines) {
            expect_contains(text, line);
        }
        // Checked for every case: the "your G-code" section appears exactly when start_gcode or
        // end_gcode is not empty.
        EXPECT_EQ(text.find("your G-code") != std::string::npos,
                  !config.start_gcode.empty() || !config.end_gcode.empty());
    }
}

// The status line's few words: the count grouped by thousands, the time in
// whole minutes, the mass at the default density.
TEST(Summary, ProgramBrief) {
    struct Case {
        std::uint64_t lines;
        double seconds;
        bool bad_feed = false;
        const char* expected;
    };
    // 2909 s is 48 min 29 s and shows as 48 min, so the seconds are dropped rather than rounded.
    // 3900 s gives "1 h 05 min", and 29 s gives "under 1 min".
    const Case cases[] = {
        {3104, 2880, false, "3,104 lines, 48 min, 9.6 g"},
        {999, 2909, false, "999 lines, 48 min, 9.6 g"},
        {1000000, 3900, false, "1,000,000 lines, 1 h 05 min, 9.6 g"},
        {12, 29, false, "12 lines, under 1 min, 9.6 g"},
        {3104, 2880, true, "3,104 lines, 9.6 g"},
    };
    for (const Case& c : cases) {
        ProgramFigures figures;
        figures.lines = c.lines;
        figures.seconds.print = c.seconds;
        figures.filament_mm = 3219;  // 7.74 cm3 of 1.75 mm filament
        if (c.bad_feed) {
            // Any bad_feed_line that is set drops the time from the brief and keeps the line count
            // and the mass.
            figures.bad_feed_line = 40;
        }
        EXPECT_EQ(program_brief(figures, SettingClass()), c.expected) << c.lines;
    }
}

// The brief and the summary give the same program the same figures.
TEST(Summary, ProgramBriefAgreesWithTheTotals) {
    const SettingClass config;
    const ProgramFigures figures = walk_program(config);
    const std::string brief = program_brief(figures, config);
    const std::string totals = summary_totals(figures, config, default_filament_density);
    // This takes the mass number from the brief's last part. For "3,104 lines, 48 min, 9.6 g" it
    // starts after the last ", " and leaves out the trailing " g", which gives "9.6". The totals'
    // "9.61 g" contains " 9.6".
    const std::string grams =
        brief.substr(brief.rfind(", ") + 2, brief.size() - brief.rfind(", ") - 4);
    expect_contains(totals, " " + grams);
    // The factory program has 3104 lines, so this looks for "104 lines", the last group of "3,104
    // lines".
    expect_contains(brief, std::to_string(figures.lines % 1000) + " lines");
}

}  // namespace
}  // namespace zelvoth
