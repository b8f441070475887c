// zelvoth-gcode --write-k: where K comes from, the diff it prints, --dry-run,
// and the runs it refuses. The kinds of file are tested in
// tests/handback.
#include <gtest/gtest.h>

#include "gcode_cli_fixture.h"
#include "settings.h"
#include "settings_file.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::write_file;

// Two lines, where only the second carries a K (S0.02) for --write-k to replace; the first stays
// as it is, so the diff shows it as a context line.
const char* const config_g = "M92 X80\nM572 D0 S0.02\n";

TEST_F(GcodeCliTest, WriteKPrintsTheDiffAndKeepsTheFileBefore) {
    write_file("config.g", config_g);
    // K is typed as 0.0450 but written, shown in the diff and named in the message as 0.045, so
    // what is printed is the value, not the typed text.
    const Result result = run({"--write-k", "config.g", "--k", "0.0450"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    // A unified diff whose one hunk covers both lines of the file: the M92 line is context and the
    // M572 line is replaced.
    EXPECT_EQ(result.out,
              "--- config.g\n+++ config.g\n@@ -1,2 +1,2 @@\n M92 X80\n-M572 D0 S0.02\n"
              "+M572 D0 S0.045\n");
    EXPECT_EQ(result.err,
              "zelvoth-gcode: wrote K 0.045 into \"config.g\"; the file before is kept as "
              "\"config.g.bak\"\n");
    EXPECT_EQ(read_file("config.g"), "M92 X80\nM572 D0 S0.045\n");
    // The .bak copy holds exactly the text that was there before the write.
    EXPECT_EQ(read_file("config.g.bak"), config_g);
}

TEST_F(GcodeCliTest, WriteKDryRunWritesNothing) {
    write_file("config.g", config_g);
    const Result result = run({"--write-k", "config.g", "--k", "0.045", "--dry-run"});
    // A dry run still ends with exit_written and still prints the diff; only its message on err
    // differs.
    ASSERT_EQ(result.status, exit_written) << result.err;
    EXPECT_TRUE(contains(result.out, "+M572 D0 S0.045\n"));
    EXPECT_EQ(result.err, "zelvoth-gcode: --dry-run: nothing written\n");
    // Only config.g is present, so the dry run made no .bak copy either.
    EXPECT_EQ(entries(), std::set<std::string>{"config.g"});
    EXPECT_EQ(read_file("config.g"), config_g);
}

// Without --k, the K of the measured height the settings keep, in the
// words of their firmware.
TEST_F(GcodeCliTest, WriteKTakesTheKeptHeightsK) {
    SettingClass kept;
    kept.firmware = "Klipper";
    kept.measured_height = 3.5;  // K 0.03 on the factory wall
    write_file("pla.cfg", config_text(kept));
    // Here K sits in a Prusa-style ini value as M900 K0. With Klipper as the firmware, that
    // command becomes SET_PRESSURE_ADVANCE ADVANCE=0.03, and the escaped \n inside the quotes is
    // kept.
    write_file("pla.ini", "start_filament_gcode = \"M900 K0\\n\"\n");
    const Result result = run({"-c", "pla.cfg", "--write-k", "pla.ini"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    EXPECT_EQ(read_file("pla.ini"),
              "start_filament_gcode = \"SET_PRESSURE_ADVANCE ADVANCE=0.03\\n\"\n");
}

TEST_F(GcodeCliTest, WriteKRefusesWithoutAKAndLeavesTheFile) {
    SettingClass above;
    above.measured_height = 500.0;
    write_file("above.cfg", config_text(above));
    write_file("plain.cfg", config_text(SettingClass()));
    write_file("config.g", config_g);
    // Each case pairs a refused command line with a phrase that err must contain.
    const struct {
        std::vector<std::string> args;
        const char* why;
    } cases[] = {
        {{"-c", "plain.cfg", "--write-k", "config.g"}, "keep no measured height"},
        {{"-c", "above.cfg", "--write-k", "config.g"}, "above the wall"},
        {{"--write-k", "config.g", "--k", "-0.1"}, "--k needs a K of 0 or more"},
        {{"--write-k", "config.g", "--k", "nan"}, "--k needs a K of 0 or more"},
        {{"--write-k", "plain.cfg", "--k", "0.04"}, "not a file Zelvoth writes K into"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.status, exit_failed) << c.why;
        EXPECT_TRUE(contains(result.err, c.why)) << result.err;
        // A refused run prints no diff at all.
        EXPECT_EQ(result.out, "");
    }
    // After every refusal, config.g is unchanged.
    EXPECT_EQ(read_file("config.g"), config_g);
    // No .bak or any other new file appeared in the working directory.
    EXPECT_EQ(entries(), (std::set<std::string>{"above.cfg", "config.g", "plain.cfg"}));
}

TEST_F(GcodeCliTest, WriteKGoesOnlyWithItsOwnOptions) {
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--k", "0.04"}, std::vector<std::string>{"--dry-run"},
          std::vector<std::string>{"--write-k", "a.cfg", "--set", "k_end=0.1"},
          std::vector<std::string>{"--write-k", "a.cfg", "-o", "x.gcode"},
          std::vector<std::string>{"--write-k", "a.cfg", "--write-k", "b.cfg"}}) {
        // Each set of options must be a usage error: --k or --dry-run without --write-k, --write-k
        // together with --set or -o, or --write-k given twice. args.back() tells the failing case
        // apart.
        EXPECT_EQ(run(args).status, exit_usage) << args.back();
    }
}

}  // namespace
}  // namespace zelvoth
