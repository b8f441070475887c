/*
 * Exercises the report modes of run_gcode_cli (--summary, --preview as SVG or PDF, --k-at and
 * --results) and the rules for which of them may be combined with each other and with --output.
 * Each test runs in the fixture's fresh working directory, so entries() shows exactly the files a
 * run created. Settings that --set refuses are put in files written by config_text from a changed
 * SettingClass. The expected texts rest on the factory record: 21 K levels, a 21 mm wall and 3104
 * G-code lines.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gcode_cli_fixture.h"
#include "settings.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/program_text.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::write_file;

// --summary with no --output prints the report to standard output and nothing to standard error,
// and the empty directory afterwards shows no G-code file was written.
TEST_F(GcodeCliTest, SummaryAloneWritesNoFile) {
    const Result result = run({"--summary"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    EXPECT_EQ(result.out.rfind("K levels.", 0), 0U) << result.out;
    // The factory K series runs 0.0 to 0.2 in steps of 0.01, so 0.200 is the 21st and last level,
    // printed on layers 101-105 from 20.200 to 21.200 mm.
    EXPECT_TRUE(contains(result.out, "   21  0.200     101-105     20.200 to   21.200"));
    // The summary's line count matches the count that the plain write reports for the factory
    // record.
    EXPECT_TRUE(contains(result.out, "  G-code lines     3104\n"));
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(entries().empty());
}

TEST_F(GcodeCliTest, SummaryPreviewAndGcodeFromOneRun) {
    // One run yields the summary, the preview and the G-code together; --density only sets the
    // g/cm3 at which the summary states the mass.
    const Result result = run({"--summary", "--density=1.27", "--preview", "test.svg", "--output",
                               "test.gcode", "--set", "k_end=0.05"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    EXPECT_EQ(entries(), (std::set<std::string>{"test.gcode", "test.svg"}));
    SettingClass config;
    config.k_end = 0.05;
    EXPECT_EQ(read_file("test.gcode"), test::platform_text(program_text(config)));
    EXPECT_TRUE(contains(result.out, " g at 1.27 g/cm3 "));
    // With k_end 0.05 the series is 0.000 to 0.050, so level 6 is the last one, on layers 26-30.
    EXPECT_TRUE(contains(result.out, "    6  0.050       26-30"));
    EXPECT_TRUE(contains(read_file("test.svg"), "data-k=\"0.050\""));
    EXPECT_TRUE(contains(result.err, "wrote preview \"test.svg\"\n"));
    EXPECT_TRUE(contains(result.err, "wrote \"test.gcode\""));
}

// A name ending in .pdf makes PDF pages, of the paper asked for in any case.
TEST_F(GcodeCliTest, APdfPreviewOnThePaperAskedFor) {
    // Letter's box is 792 by 612 points and A4's is about 595 by 842, so each paper gives its own
    // MediaBox; the names are given in mixed case.
    for (const auto& [paper, media_box] :
         {std::pair{"Letter", "/MediaBox [ 0 0 792 612 ]"},
          std::pair{"a4", "/MediaBox [ 0 0 595.27557 841.88977 ]"}}) {
        const Result result = run({"--preview", "test.PDF", "--paper", paper});
        ASSERT_EQ(result.status, exit_written) << result.err;
        // The upper-case .PDF suffix still selects PDF output, and --preview alone writes no
        // G-code.
        EXPECT_EQ(entries(), (std::set<std::string>{"test.PDF"}));
        const std::string pdf = read_file("test.PDF");
        EXPECT_EQ(pdf.rfind("%PDF-1.", 0), 0U);
        EXPECT_TRUE(contains(pdf, media_box)) << paper;
        // Written byte for byte, line feeds too (no CR LF on Windows): the
        // cross-reference table lies where the trailer says.
        const std::size_t startxref = pdf.rfind("startxref");
        ASSERT_NE(startxref, std::string::npos);
        // Adding 10 skips the nine letters of "startxref" and the line feed after them, so stoul
        // reads the byte offset on the next line.
        const std::size_t offset = std::stoul(pdf.substr(startxref + 10));
        // A CR added to any earlier line would move the table, and the bytes at the stated offset
        // would no longer read "xref".
        EXPECT_EQ(pdf.compare(offset, 4, "xref"), 0);
        EXPECT_EQ(result.err, "zelvoth-gcode: wrote preview \"test.PDF\"\n");
    }
}

// The factory wall is 1 mm per level (5 layers of 0.2 mm), and the level is the height's whole
// part. So 3.5 mm gives level 3 and K 0.03, 10 gives 0.1 and 2.5 gives 0.02. In the last case, 2
// mm on a series from 0.1 in steps of 0.1 gives 0.1 + 2 x 0.1. The spaces around " 2 " are
// accepted.
TEST_F(GcodeCliTest, KAtGivesTheWindowsKAndTheLinesForTheFirmware) {
    const struct {
        std::vector<std::string> args;
        const char* out;
    } cases[] = {
        {{"--k-at", "3.5"},
         "Calculated K-factor = 0.03\nMarlin, in the console (M500 stores it in EEPROM):\nM900 "
         "K0.03\nM500\n"},
        {{"--set", "firmware=Klipper", "--k-at", "10"},
         "Calculated K-factor = 0.1\nKlipper, in the console:\nSET_PRESSURE_ADVANCE ADVANCE=0.1\n"
         "Klipper, in printer.cfg under [extruder]:\npressure_advance: 0.1\n"},
        {{"--set", "firmware=RepRapFirmware", "--k-at=2.5"},
         "Calculated K-factor = 0.02\nRepRapFirmware, in the console:\nM572 D0 S0.02\n"
         "RepRapFirmware, in config.g, to keep it:\nM572 D0 S0.02\n"},
        // Both ends of the wall, 0 and its top 21 mm above the base layer,
        // which gives the last level's K, not 0.21 of a level never printed.
        {{"--k-at", "0"},
         "Calculated K-factor = 0.0\nMarlin, in the console (M500 stores it in EEPROM):\nM900 "
         "K0.0\nM500\n"},
        {{"--k-at", "21"},
         "Calculated K-factor = 0.2\nMarlin, in the console (M500 stores it in EEPROM):\nM900 "
         "K0.2\nM500\n"},
        // Rounded to three decimals, not the sum 0.30000000000000004.
        {{"--set", "k_start=0.1", "--set", "k_step=0.1", "--set", "k_end=0.5", "--k-at", " 2 "},
         "Calculated K-factor = 0.3\nMarlin, in the console (M500 stores it in EEPROM):\nM900 "
         "K0.3\nM500\n"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.status, exit_written) << result.err;
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.err, "");
    }
    // No case wrote a file: --k-at only prints.
    EXPECT_TRUE(entries().empty());
}

TEST_F(GcodeCliTest, KAtFailuresAreReportedLikeTheWindow) {
    // --set refuses these values; a settings file may hold them.
    const auto settings_file = [this](const char* name, void (*change)(SettingClass&)) {
        SettingClass config;
        change(config);
        write_file(name, config_text(config));
    };
    settings_file("flat.cfg", [](SettingClass& c) { c.def_layer = 0.0; });
    settings_file("endless.cfg", [](SettingClass& c) { c.k_start = INFINITY; });
    settings_file("thin.cfg", [](SettingClass& c) { c.def_fil_dia = 0.0; });
    // The two off-wall cases use the factory top of 21 mm. With k_end 0.02 there are 3 levels
    // (0.00, 0.01, 0.02) of 3 layers at 0.2 mm each, so the top is 1.8 mm and 2 mm is above it.
    const struct {
        std::vector<std::string> args;
        const char* reason;
    } cases[] = {
        {{"--k-at", "abc"}, "the height \"abc\" does not read as a number"},
        {{"--k-at", ""}, "the height \"\" does not read as a number"},
        {{"--k-at", "+"}, "the height \"+\" does not read as a number"},
        {{"-c", "flat.cfg", "--k-at", "3"}, "def_layer x layers_per_k is 0"},
        {{"--k-at", "inf"}, "height / (def_layer x layers_per_k) is not finite"},
        {{"-c", "endless.cfg", "--k-at", "3"}, "the K-factor comes out as inf"},
        // Off the printed wall the K would be one that no layer was made with.
        {{"--k-at=-0.5"},
         "the height -0.5 mm is below the wall, whose heights run from 0 to 21.000 mm above the "
         "base layer"},
        {{"--k-at", "21.01"},
         "the height 21.01 mm is above the wall, whose heights run from 0 to 21.000 mm above "
         "the base layer"},
        {{"--set", "k_end=0.02", "--set", "layers_per_k=3", "--k-at", "2"},
         "the height 2.0 mm is above the wall, whose heights run from 0 to 1.800 mm above the "
         "base layer"},
        {{"-c", "thin.cfg", "--k-at", "1"},
         "these settings make no wall: division by zero: the filament diameter (def_fil_dia) 0.0 "
         "gives no cross-section to extrude through"},
    };
    for (const auto& c : cases) {
        const Result result = run(c.args);
        // Every failure here gives exit_failed, leaves standard output empty, and produces a
        // single error line with the fixed prefix.
        EXPECT_EQ(result.status, exit_failed);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err,
                  "zelvoth-gcode: Error calculating K-factor: " + std::string(c.reason) + "\n");
    }
}

// Zelvoth.cfg is present, so each run would otherwise succeed and write something. The cases are
// --density without --summary, a zero or non-numeric density, a summary sharing standard output
// with the G-code, a preview to "-", a preview that names the G-code output (after "./" is
// resolved) or the settings file, and an unknown preview suffix.
TEST_F(GcodeCliTest, ReportOptionsThatDoNotGoTogether) {
    write_file("Zelvoth.cfg", config_text(SettingClass()));
    const std::vector<std::vector<std::string>> cases = {
        {"--k-at", "1", "--output", "x.gcode"},
        {"--k-at", "1", "--summary"},
        {"--k-at", "1", "--k-at", "2"},
        {"--density", "2"},
        {"--summary", "--density", "0"},
        {"--summary", "--density", "abc"},
        {"--summary", "--output", "-"},
        {"--print-config", "--preview", "p.svg"},
        {"--preview", "-"},
        {"--preview", "same.svg", "--output", "./same.svg"},
        {"--preview", "Zelvoth.cfg"},
        {"--preview", "p.png"},
    };
    for (const auto& args : cases) {
        const Result result = run(args);
        EXPECT_EQ(result.status, exit_usage) << args.front() << " " << args.at(1);
        EXPECT_TRUE(contains(result.err, "\nTry 'zelvoth-gcode --help'.\n")) << result.err;
    }
    // None of the refused runs created a file or rewrote the settings file.
    EXPECT_EQ(entries(), (std::set<std::string>{"Zelvoth.cfg"}));
    EXPECT_EQ(read_file("Zelvoth.cfg"), config_text(SettingClass()));
}

TEST_F(GcodeCliTest, AFailingReportLeavesNoOutput) {
    // A record that makes no program, or one whose layers have no finite Z,
    // fails before the summary's first line.
    // --set refuses both; a settings file may hold them.
    SettingClass thin;
    // A filament diameter of 0 leaves no cross-section, so no program can be made.
    thin.def_fil_dia = 0.0;
    write_file("thin.cfg", config_text(thin));
    SettingClass lost;
    // A NaN z_offset gives no layer a finite Z.
    lost.z_offset = std::numeric_limits<double>::quiet_NaN();
    write_file("lost.cfg", config_text(lost));
    // Both the summary and the preview are asked for, yet standard output stays empty and p.svg
    // never appears, as the entries check further down confirms.
    for (const char* file : {"thin.cfg", "lost.cfg"}) {
        const Result bad_record = run({"--summary", "--preview", "p.svg", "-c", file});
        EXPECT_EQ(bad_record.status, exit_failed);
        EXPECT_EQ(bad_record.out, "");
        EXPECT_TRUE(contains(bad_record.err, "cannot generate")) << bad_record.err;
    }

    // A preview that cannot be written stops the run before the G-code.
    const Result no_folder = run({"--preview", "missing/p.svg", "--output", "t.gcode"});
    EXPECT_EQ(no_folder.status, exit_failed);
    EXPECT_TRUE(contains(no_folder.err, "missing/p.svg")) << no_folder.err;
    // t.gcode is missing, so the preview is written before the G-code and its failure stops the
    // run.
    EXPECT_EQ(entries(), (std::set<std::string>{"thin.cfg", "lost.cfg"}));
}

// One row per settings file, in the order named; a file that fails says why
// on its row and makes the exit status 1.
TEST_F(GcodeCliTest, ResultsGiveOneRowPerSettingsFile) {
    SettingClass kept;
    kept.firmware = "RepRapFirmware";
    // A kept measured height of 3.5 mm on the factory wall gives K 0.03, as --k-at 3.5 does.
    kept.measured_height = 3.5;
    write_file("kept.cfg", config_text(kept));
    write_file("plain.cfg", config_text(SettingClass()));
    SettingClass flat;
    flat.measured_height = 2.0;
    flat.def_layer = 0.0;
    write_file("flat.cfg", config_text(flat));
    // Text with no section header does not read as a settings file.
    write_file("junk.cfg", "junk\n");
    SettingClass off_wall;
    // 999 mm lies far above the 21 mm wall.
    off_wall.measured_height = 999.0;
    write_file("off.cfg", config_text(off_wall));
    const struct {
        std::vector<std::string> args;
        std::string out;
        int status;
    } cases[] = {
        {{"--results", "kept.cfg", "plain.cfg"},
         "kept.cfg: RepRapFirmware, measured height 3.5 mm, K 0.03, M572 D0 S0.03\n"
         "plain.cfg: Marlin, no measured height kept\n",
         exit_written},
        {{"--results", "junk.cfg", "kept.cfg"},
         "junk.cfg: does not read: Settings file \"junk.cfg\": line 1: text before the first "
         "section header\n"
         "kept.cfg: RepRapFirmware, measured height 3.5 mm, K 0.03, M572 D0 S0.03\n",
         exit_failed},
        {{"--results", "flat.cfg"},
         "flat.cfg: Marlin, measured height 2.0 mm, no K: def_layer x layers_per_k is 0\n",
         exit_failed},
        {{"--results", "off.cfg"},
         "off.cfg: Marlin, measured height 999.0 mm, no K: the height 999.0 mm is above the wall, "
         "whose heights run from 0 to 21.000 mm above the base layer\n",
         exit_failed},
    };
    // The junk-then-kept case shows that a failing file does not stop the rows after it.
    for (const auto& c : cases) {
        const Result result = run(c.args);
        EXPECT_EQ(result.out, c.out);
        EXPECT_EQ(result.status, c.status);
    }
    const Result missing = run({"--results", "none.cfg"});
    EXPECT_EQ(missing.status, exit_failed);
    // The reason after the prefix is the system's error text, so only the prefix is compared.
    EXPECT_EQ(missing.out.rfind("none.cfg: does not read: ", 0), 0U) << missing.out;
}

TEST_F(GcodeCliTest, ResultsTakeFilesAndNoOtherOption) {
    // The cases are --results without files, --results with --set, -c before --results, and a file
    // name with no option.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--results"},
          std::vector<std::string>{"--results", "a.cfg", "--set", "k_end=0.1"},
          std::vector<std::string>{"-c", "a.cfg", "--results", "b.cfg"},
          std::vector<std::string>{"a.cfg"}}) {
        EXPECT_EQ(run(args).status, exit_usage) << args.back();
    }
}

}  // namespace
}  // namespace zelvoth
