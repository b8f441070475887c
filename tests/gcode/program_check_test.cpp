/*
 * Tests the two stages of checking a settings record before a G-code program is written. The first
 * stage is shared by creategcode and program_line_count. It throws GcodeError for records from
 * which no program can be made at all: list fields with too few items, a K series that never ends,
 * or more lines than max_program_lines. The second stage, check_program_file, takes records that
 * do make a program, rejects values that would print wrong, and otherwise returns the line count.
 * Each case starts from a default SettingClass and changes only the fields it names.
 */
#include "program_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "calibration.h"
#include "support/program_text.h"

namespace zelvoth {
namespace {

// One rejected record: name labels the case in failure output, change edits a default record, and
// message_part must appear somewhere in the error text, since only a substring is matched.
struct FailureCase {
    const char* name;
    std::function<void(SettingClass&)> change;
    const char* message_part;
};

// Every unusable record fails with a message naming the field, and the sink
// never sees a chunk.
TEST(ProgramCheck, UnusableRecordsFailBeforeAnyChunk) {
    const FailureCase cases[] = {
        {"size", [](SettingClass& c) { c.size = {140.0}; },
         "size holds 1 item but the program needs 2 (X, Y)"},
        {"retract", [](SettingClass& c) { c.retract = {4.0}; }, "retract holds 1 item"},
        {"temperature", [](SettingClass& c) { c.temperature = {210}; }, "temperature holds 1 item"},
        {"temperature empty", [](SettingClass& c) { c.temperature = {}; },
         "temperature holds 0 items"},
        {"bed_size", [](SettingClass& c) { c.bed_size = {235.0}; }, "bed_size holds 1 item"},
        {"path_spd_fractions",
         [](SettingClass& c) {
             // Three fractions are needed, so two is one short even though the generator could in
             // principle draw something.
             c.path_spd_fractions = {0.2, 0.6};
         },
         "path_spd_fractions holds 2 items but the program needs 3"},
        {"diameter 0", [](SettingClass& c) { c.def_fil_dia = 0.0; }, "division by zero"},
        {"diameter -0", [](SettingClass& c) { c.def_fil_dia = -0.0; }, "def_fil_dia"},
        {"step 0", [](SettingClass& c) { c.k_step = 0.0; },
         "the K series never ends: adding k_step 0.0"},
        {"falling step below the end",
         [](SettingClass& c) {
             // The default K series runs upward, so a falling step with an end above the start
             // moves K away from k_end forever.
             c.k_end = 1.0;
             c.k_step = -0.01;
         },
         "never ends"},
        {"step too small to move K",
         [](SettingClass& c) {
             c.k_start = 1.0;
             c.k_end = 2.0;
             // 1e-17 is below half the spacing of doubles near 1.0 (about 2.2e-16), so 1.0 + 1e-17
             // rounds back to 1.0 and K never moves.
             c.k_step = 1e-17;
         },
         "adding k_step 1e-17 to K 1.0"},
        {"minus infinite start",
         [](SettingClass& c) { c.k_start = -std::numeric_limits<double>::infinity(); },
         "never ends"},
        {"layers typo", [](SettingClass& c) { c.layers_per_k = 1000000000; },
         "the program would have 588000000164 lines, more than the limit of 50000000"},
        {"layers at the integer limit", [](SettingClass& c) { c.layers_per_k = INT64_MAX; },
         "more than 50000000 lines"},
        {"step that takes forever", [](SettingClass& c) { c.k_step = 1e-12; },
         "more than 50000000 lines"},
        // Extras that the settings file refuses, set by code.
        {"negative acceleration", [](SettingClass& c) { c.acceleration = -1.0; },
         "acceleration -1.0 is below 0"},
        {"NaN acceleration",
         [](SettingClass& c) { c.acceleration = std::numeric_limits<double>::quiet_NaN(); },
         "acceleration nan is not a finite number"},
        {"control character in start_gcode", [](SettingClass& c) { c.start_gcode = "G28\r"; },
         "start_gcode: line 1 holds \"\\x0d\", which a G-code file cannot hold"},
    };
    // A fresh default record per case keeps one case's change from leaking into the next.
    for (const auto& c : cases) {
        SettingClass config;
        c.change(config);
        int chunks = 0;
        try {
            // The sink only counts calls, so a zero count afterwards proves the error came before
            // any output was streamed.
            creategcode(config, [&chunks](std::string_view) { ++chunks; });
            ADD_FAILURE() << c.name << ": no error";
        } catch (const GcodeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
                << c.name << ": " << error.what();
        }
        EXPECT_EQ(chunks, 0) << c.name;
        // The line count runs the same first-stage checks, so it must refuse every record that
        // creategcode refuses.
        EXPECT_THROW(program_line_count(config), GcodeError) << c.name;
    }
}

// A field the chosen settings never read may be empty or short: Delta kinematics skips bed_size,
// no layers per level skips the path fractions, and a k_start above the default k_end leaves no
// level to draw.
TEST(ProgramCheck, ItemsThatAreNotReadMayBeMissing) {
    const std::function<void(SettingClass&)> changes[] = {
        [](SettingClass& c) {
            c.kinematics = "Delta";
            c.bed_size = {};
        },
        [](SettingClass& c) {
            c.layers_per_k = 0;
            c.path_spd_fractions = {};
        },
        [](SettingClass& c) {
            c.k_start = 1.0;
            c.path_spd_fractions = {0.5};
        },
        [](SettingClass& c) {
            // Two bed_size items are accepted here.
            c.bed_size = {235.0, 235.0};
        },
    };
    for (const auto& change : changes) {
        SettingClass config;
        change(config);
        // Only the absence of an exception is checked; the text produced is not compared.
        EXPECT_NO_THROW(program_text(config));
    }
}

// The count made before generating is the count of lines generated.
TEST(ProgramCheck, LineCountMatchesTheProgram) {
    // Each change alters which lines are written (leveling, firmware command forms, retraction,
    // perimeters, band marks, user G-code), so every branch of the counting has to agree with the
    // generator.
    const std::function<void(SettingClass&)> changes[] = {
        [](SettingClass&) {},
        [](SettingClass& c) { c.use_ABL = true; },
        [](SettingClass& c) { c.firmware = "Klipper"; },
        [](SettingClass& c) { c.firmware = "RepRapFirmware"; },
        [](SettingClass& c) { c.retract_at_layer_change = false; },
        [](SettingClass& c) { c.double_perimeter = false; },
        [](SettingClass& c) {
            c.double_perimeter = false;
            c.retract_at_layer_change = false;
        },
        [](SettingClass& c) { c.layers_per_k = 0; },
        [](SettingClass& c) { c.layers_per_k = 1; },
        [](SettingClass& c) { c.k_start = 5.0; },
        [](SettingClass& c) {
            c.use_ABL = true;
            // A multi-line leveling command must be counted as two lines, not as one setting.
            c.ABL_type = "G29\nM420 S1";  // an odd command of two lines
        },
        [](SettingClass& c) { c.band_marks = true; },
        [](SettingClass& c) {
            c.band_marks = true;
            c.retract_at_layer_change = false;
        },
        [](SettingClass& c) {
            c.band_marks = true;
            c.double_perimeter = false;
        },
        [](SettingClass& c) {
            c.band_marks = true;
            c.layers_per_k = 1;
        },
        [](SettingClass& c) {
            c.band_marks = true;
            c.layers_per_k = 3;
        },
        [](SettingClass& c) {
            c.band_marks = true;
            c.layers_per_k = 0;
        },
        [](SettingClass& c) {
            c.band_marks = true;
            // With a Y size of 19 the marks are left out, and the count must leave them out too.
            c.size = {140.0, 19.0};  // no room for marks
        },
        [](SettingClass& c) {
            c.band_marks = true;
            c.acceleration = 1500.0;
            c.start_gcode = "M201 X1500\nM203 X200";
            c.end_gcode = "M84";
        },
    };
    for (const auto& change : changes) {
        SettingClass config;
        change(config);
        // Compares the count predicted without generating against the number of lines actually
        // generated.
        EXPECT_EQ(program_line_count(config), program_lines(config).size());
    }
}

TEST(ProgramCheck, TheLimitItselfIsAllowed) {
    // Klipper with no layers: one line per K level on top of 122 fixed lines.
    SettingClass config;
    config.firmware = "Klipper";
    config.layers_per_k = 0;
    config.k_start = 0.0;
    config.k_step = 1.0;
    // From K 0 by steps of 1 up to max - 123 gives max - 122 levels, and adding the 122 fixed
    // lines lands exactly on max_program_lines.
    config.k_end = static_cast<double>(max_program_lines - 122 - 1);
    EXPECT_EQ(program_line_count(config), max_program_lines);
    // One more level makes max_program_lines + 1 lines, which the message must report as 50000001.
    config.k_end += 1.0;
    try {
        program_line_count(config);
        FAIL();
    } catch (const GcodeError& error) {
        EXPECT_NE(std::string(error.what()).find("50000001 lines"), std::string::npos)
            << error.what();
    }
}

}  // namespace
}  // namespace zelvoth

namespace zelvoth {
namespace {

// Values a program can be made from, so the reports still show them, but
// that would print wrong: no file is made from them, and the message names
// the setting.
TEST(ProgramFileCheck, ValuesThatMakeAWrongPrintMakeNoFile) {
    // NaN is captured by the lambda below that needs it; it is never equal to itself, so it checks
    // the finite-number rule rather than a range.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const FailureCase cases[] = {
        {"slow speed 0", [](SettingClass& c) { c.speed_slow = 0.0; },
         "speed_slow is 0.0 mm/s: a feed rate must be from 0.1 to 10000 mm/s"},
        {"fast speed 0", [](SettingClass& c) { c.speed_fast = 0.0; }, "speed_fast is 0.0 mm/s"},
        {"fast speed below 0", [](SettingClass& c) { c.speed_fast = -5.0; },
         "speed_fast is -5.0 mm/s"},
        {"fast speed NaN", [nan](SettingClass& c) { c.speed_fast = nan; }, "speed_fast is nan"},
        {"print speed 0", [](SettingClass& c) { c.def_speed_print = 0.0; },
         "def_speed_print is 0.0 mm/s"},
        {"travel speed below 0", [](SettingClass& c) { c.def_speed_travel = -1.0; },
         "def_speed_travel is -1.0 mm/s"},
        {"retraction speed 0, retracting at each layer",
         [](SettingClass& c) {
             // The retract items are length then speed; a speed of 0 is rejected whether
             // retraction happens at every layer or only once at the end (next case).
             c.retract = {4.0, 0.0};
         },
         "retract (speed) is 0.0 mm/s"},
        {"retraction speed 0, retracting once at the end",
         [](SettingClass& c) {
             c.retract = {4.0, 0.0};
             c.retract_at_layer_change = false;
         },
         "retract (speed) is 0.0 mm/s"},
        {"cooling above 100", [](SettingClass& c) { c.def_cooling = 150; },
         "def_cooling is 150 %: the fan speed must be from 0 to 100 %"},
        {"cooling below 0", [](SettingClass& c) { c.def_cooling = -1; }, "def_cooling is -1 %"},
        {"k_end below k_start",
         [](SettingClass& c) {
             // The first level needs k_start below k_end + k_step, here 0.1 + 0.05 = 0.15; 0.2 is
             // not, so the series has no level.
             c.k_start = 0.2;
             c.k_end = 0.1;
             c.k_step = 0.05;
         },
         "k_start 0.2 is not below k_end 0.1 + k_step 0.05: the K series has no level"},
        {"falling series",
         [](SettingClass& c) {
             // A falling step lowers the bound to 0.0 - 0.01, so a start of 0.2 again gives no
             // level.
             c.k_start = 0.2;
             c.k_end = 0.0;
             c.k_step = -0.01;
         },
         "k_start 0.2 is not below k_end 0.0 + k_step -0.01"},
        {"levels without layers", [](SettingClass& c) { c.layers_per_k = 0; },
         "layers_per_k is 0 layers: a K level's layer count must be 1 or more"},
        {"acceleration typo", [](SettingClass& c) { c.acceleration = 1e9; },
         "acceleration is 1000000000.0 mm/s\xC2\xB2: an acceleration must be at most 100000 "
         "mm/s\xC2\xB2"},
        {"corner velocity typo", [](SettingClass& c) { c.square_corner_velocity = 1e308; },
         "square_corner_velocity is 1e+308 mm/s: a square corner velocity must be at most 10000 "
         "mm/s"},
        {"first layer in the bed", [](SettingClass& c) { c.z_offset = -0.3; },
         "def_layer 0.2 mm + z_offset -0.3 mm puts the first layer's nozzle at or below the bed"},
        {"retraction length below 0",
         [](SettingClass& c) {
             // A negative length passes the first stage (see the layout test that writes it) but
             // is refused here.
             c.retract = {-4.0, 30.0};
         },
         "retract (length) is -4.0 mm: a retraction length must be 0 or more"},
        {"pattern of no size",
         [](SettingClass& c) {
             // A zero X size is reported before the Y size.
             c.size = {0.0, 0.0};
         },
         "size (X) is 0.0 mm: a size must be above 0 mm"},
        {"negative first K", [](SettingClass& c) { c.k_start = -0.1; },
         "k_start is -0.1 s: a K-factor must be 0 or more"},
        {"filament of no real size", [](SettingClass& c) { c.def_fil_dia = 1e308; },
         "def_fil_dia is 1e+308 mm: a filament diameter must be above 0 and at most 10 mm"},
        {"line narrower than the layer", [](SettingClass& c) { c.def_line_width = 0.1; },
         "def_layer 0.2 mm is above def_line_width 0.1 mm: a line cannot be taller than it is "
         "wide"},
        {"line too thin to extrude", [](SettingClass& c) { c.def_line_width = 1e-05; },
         "def_line_width is 1e-05 mm: a line width must be 0.01 or more"},
        {"fractions beyond the side",
         [](SettingClass& c) {
             // 0.49 + 0.5 + 0.49 = 1.48, more than the side holds.
             c.path_spd_fractions = {0.49, 0.5, 0.49};
         },
         "path_spd_fractions 0.49 + 0.5 + 0.49 add up to more than 1"},
    };
    for (const auto& c : cases) {
        SettingClass config;
        c.change(config);
        // These records still make a program, so the first stage must accept them and only
        // check_program_file fails.
        EXPECT_NO_THROW(program_line_count(config)) << c.name;
        try {
            check_program_file(config);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const GcodeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.message_part), std::string::npos)
                << c.name << ": " << error.what();
        }
    }
}

// The limits themselves, and values no rule above touches, still make a file.
TEST(ProgramFileCheck, ValuesAtTheLimitsMakeAFile) {
    // Each change sits exactly on a boundary of the rules above and must be accepted.
    const std::function<void(SettingClass&)> changes[] = {
        [](SettingClass& c) { c.def_cooling = 0; },
        [](SettingClass& c) { c.def_cooling = 100; },
        [](SettingClass& c) { c.acceleration = max_acceleration; },
        [](SettingClass& c) { c.speed_fast = 0.1; },
        [](SettingClass& c) { c.def_speed_travel = 10'000.0; },
        [](SettingClass& c) {  // fractions that add up to 1 but for rounding
            c.path_spd_fractions = {0.1, 0.2, 0.7};
        },
        [](SettingClass& c) {  // one level
            // The level count needs 0.2 below 0.19 + 0.05 = 0.24, which holds once; the next
            // level, 0.25, passes k_end, so exactly one level is drawn.
            c.k_start = 0.2;
            c.k_end = 0.19;
            c.k_step = 0.05;
        },
        [](SettingClass& c) { c.layers_per_k = 1; },
        [](SettingClass& c) {  // written as computed, as before
            // A zero retraction length, zero temperatures and a first-layer nozzle 0.2 - 0.19 =
            // 0.01 mm above the bed are all allowed.
            c.retract = {0.0, 33.3};
            c.z_offset = -0.19;
            c.temperature = {0, 0};
        },
    };
    for (const auto& change : changes) {
        SettingClass config;
        change(config);
        // check_program_file returns the line count, so it must equal the number of lines
        // generated.
        EXPECT_EQ(check_program_file(config), program_lines(config).size());
    }
}

}  // namespace
}  // namespace zelvoth
