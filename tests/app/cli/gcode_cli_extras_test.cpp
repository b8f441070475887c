// zelvoth-gcode with the extras: --set of each, line breaks in G-code
// texts, the settings file's [Extras] section, and --refine.
#include <gtest/gtest.h>

#include "gcode_cli_fixture.h"
#include "settings.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/program_text.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::write_file;

// Each case sets extras with --print-config and compares the printed settings with a default
// SettingClass changed by the case's function; a null function marks a case that must end as a
// usage error.
TEST_F(GcodeCliTest, SetTakesTheExtrasWithLineBreaksInGcodeTexts) {
    const struct {
        std::vector<std::string> sets;
        void (*change)(SettingClass&);
    } cases[] = {
        {{"acceleration=1500", "band_marks=True"},
         [](SettingClass& c) {
             c.acceleration = 1500.0;
             c.band_marks = true;
         }},
        {{"start_gcode=PRINT_START BED={bed} EXTRUDER={hotend}\\n; purge\\n\\nG1 X5"},
         [](SettingClass& c) {
             c.start_gcode = "PRINT_START BED={bed} EXTRUDER={hotend}\n; purge\n\nG1 X5";
         }},
        // "\\\\n" is a backslash and an n; other backslashes are themselves.
        {{"end_gcode=M117 a\\\\nb\\tc\\"},
         [](SettingClass& c) { c.end_gcode = "M117 a\\nb\\tc\\"; }},
        {{"end_gcode=a\nb"}, [](SettingClass& c) { c.end_gcode = "a\nb"; }},
        // Line breaks are only the G-code texts' business.
        {{"k_end=0.1\\n"}, nullptr},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args;
        for (const std::string& set : c.sets) {
            args.insert(args.end(), {"--set", set});
        }
        // --print-config writes no G-code, so the output is just the settings, comparable with
        // config_text.
        args.push_back("--print-config");
        const Result result = run(args);
        if (!c.change) {
            EXPECT_EQ(result.status, exit_usage) << c.sets.front();
            continue;
        }
        ASSERT_EQ(result.status, exit_written) << result.err;
        SettingClass expected;
        c.change(expected);
        EXPECT_EQ(result.out, config_text(expected));
    }
}

// Each bad value stops the run: the message names the key and quotes the value, the --help hint
// follows, and entries() stays empty afterwards.
TEST_F(GcodeCliTest, ABadExtraValueOnSetIsAUsageError) {
    const struct {
        const char* set;
        const char* err;
    } cases[] = {
        {"acceleration=-1",
         "zelvoth-gcode: --set: acceleration: \"-1\" is below 0; 0 leaves the printer's own "
         "acceleration\n"},
        {"acceleration=fast",
         "zelvoth-gcode: --set: acceleration: \"fast\" does not read as a number\n"},
        {"band_marks=maybe",
         "zelvoth-gcode: --set: band_marks: \"maybe\" is none of True, False, 1, 0, yes, no, on, "
         "off\n"},
        {"start_gcode=G28\tX",
         "zelvoth-gcode: --set: start_gcode: line 1 holds \"\\x09\", which a "
         "G-code file cannot hold (printable ASCII only)\n"},
    };
    for (const auto& c : cases) {
        const Result result = run({"--set", c.set});
        EXPECT_EQ(result.status, exit_usage);
        EXPECT_EQ(result.err, std::string(c.err) + "Try 'zelvoth-gcode --help'.\n");
    }
    EXPECT_TRUE(entries().empty());
}

// A bad extra in the file costs only itself: the program is written from
// the file's twenty-four fields, standard error says what was passed over,
// and the line is kept as written.
TEST_F(GcodeCliTest, ABadExtraInTheFileIsToldAndTheProgramWritten) {
    SettingClass config;
    config.k_end = 0.05;
    // The warning names the file, the section and the line of the bad entry, and says 0 is used in
    // its place.
    write_file(
        "Zelvoth.cfg",
        config_text(config) + "[Extras]\nacceleration = fast\nend_gcode = END_PRINT\nnext = 1\n");
    const Result result = run({"-o", "out.gcode"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    // Only the good extra changes the expected program; the bad one leaves acceleration at its
    // default.
    config.end_gcode = "END_PRINT";
    EXPECT_EQ(read_file("out.gcode"), test::platform_text(program_text(config)));
    // The report counts the lines of program_lines and the bytes actually in the written file.
    EXPECT_EQ(result.err,
              "Zelvoth.cfg: [Extras] line 52: acceleration: \"fast\" does not read as a number; "
              "using 0; the line is kept as written\n"
              "zelvoth-gcode: wrote \"out.gcode\" (" +
                  std::to_string(program_lines(config).size()) + " lines, " +
                  std::to_string(read_file("out.gcode").size()) + " bytes)\n");

    // Unknown extras and the kept line pass through --print-config; a
    // value set for the extra replaces its kept line.
    const Result printed = run({"--print-config"});
    // The kept line and the unknown "next" come back in file order, with a blank line ending the
    // section.
    EXPECT_TRUE(contains(printed.out, "acceleration = fast\n")) << printed.out;
    EXPECT_TRUE(contains(printed.out, "end_gcode = END_PRINT\nnext = 1\n\n")) << printed.out;
    const Result set = run({"--print-config", "--set", "acceleration=900"});
    EXPECT_TRUE(contains(set.out, "acceleration = 900.0\n")) << set.out;
    EXPECT_FALSE(contains(set.out, "acceleration = fast")) << set.out;
}

// In the second case --refine comes before the --set yet uses its step 0.01, so the series is
// replaced only after the file and every setting are read.
TEST_F(GcodeCliTest, RefineReplacesTheSeriesAfterTheFileAndEverySet) {
    SettingClass from_file;
    from_file.k_step = 0.05;
    write_file("Zelvoth.cfg", config_text(from_file));
    // The new series runs from K minus twice the step to K plus twice the step, held at 0 from
    // below: K 0.2 with step 0.05 gives 0.1 to 0.3, and K 0 with step 0.001 gives 0 to 0.002. The
    // new step is a fifth of the old in the first two cases and stays 0.001 in the third.
    const struct {
        std::vector<std::string> args;
        double k_start, k_end, k_step;
    } cases[] = {
        {{"--refine", "0.2"}, 0.1, 0.3, 0.01},  // the file's step 0.05
        {{"--refine", "0.05", "--set", "k_step=0.01"}, 0.03, 0.07, 0.002},
        {{"--set", "k_step=0.001", "--refine=0"}, 0.0, 0.002, 0.001},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        args.push_back("--print-config");
        const Result result = run(args);
        ASSERT_EQ(result.status, exit_written) << result.err;
        SettingClass expected = from_file;
        expected.k_start = c.k_start;
        expected.k_end = c.k_end;
        expected.k_step = c.k_step;
        EXPECT_EQ(result.out, config_text(expected));
    }

    // With the reports and the G-code of the same run.
    const Result both =
        run({"--refine", "0.05", "--set", "k_step=0.01", "--summary", "-o", "r.gcode"});
    ASSERT_EQ(both.status, exit_written) << both.err;
    // The summary numbers the 21 points from 0.03 to 0.07 by 0.002, and the last K appears in the
    // G-code as M900 K0.070.
    EXPECT_TRUE(contains(both.out, "    1  0.030 ")) << both.out;
    EXPECT_TRUE(contains(both.out, "   21  0.070 ")) << both.out;
    EXPECT_TRUE(contains(read_file("r.gcode"), "M900 K0.070"));

    SettingClass endless;
    endless.k_step = 0.0;
    write_file("endless.cfg", config_text(endless));
    // A zero step is no usage error, since the arguments are valid, but the run fails with
    // exit_failed.
    const Result no_step = run({"-c", "endless.cfg", "--refine", "0.05"});
    EXPECT_EQ(no_step.status, exit_failed);
    EXPECT_EQ(no_step.err,
              "zelvoth-gcode: --refine: k_step 0.0 is not above 0, so there is no series to "
              "refine\n");
    // Only the two settings files and r.gcode exist afterwards: neither the --print-config runs
    // nor the failed run wrote a file.
    EXPECT_EQ(entries(), (std::set<std::string>{"Zelvoth.cfg", "endless.cfg", "r.gcode"}));
}

}  // namespace
}  // namespace zelvoth
