/*
 * Tests the G-code path of run_gcode_cli and how the settings are built: the factory record, then
 * Zelvoth.cfg from the working directory or the file that -c/--config names, then each --set in
 * order. Other tests cover the refusals: a file that does not read, values that break a rule, an
 * output that is the settings file or cannot be written, and a print past the bed edge. A failing
 * run is shown to leave earlier files unchanged. The fixture's fresh directory lets entries() show
 * exactly what each run wrote.
 */
#include "gcode_cli.h"

#include <gtest/gtest.h>

#include <cctype>

#include "gcode_cli_args.h"
#include "gcode_cli_fixture.h"
#include "settings.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/program_text.h"
#include "versionstring.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::write_file;

std::string factory_with_bad_temperature() {
    std::string text = config_text(SettingClass());
    const std::size_t at = text.find("(210, 60)");
    text.replace(at, 9, "(210.5, 60)");
    return text;
}

// The suggested name is built from the settings: K from 0.0 to 0.2 in steps of 0.01, hot end 210
// and bed 60. The petg test shows 245 and 110 turning into H245-B110.
const char* const factory_name = "KF_0.0-0.2-0.01_H210-B60.gcode";

TEST_F(GcodeCliTest, PrintConfigOfTheFactoryRecord) {
    const Result result = run({"--print-config"});
    EXPECT_EQ(result.status, exit_written);
    EXPECT_EQ(result.out, config_text(SettingClass()));
    // The factory record in file form is 50 lines long.
    EXPECT_EQ(count_lines(result.out), 50U);
    EXPECT_EQ(result.err, "");
    EXPECT_TRUE(entries().empty());  // neither G-code nor a settings file
}

// Each later source wins. The file's 0.5 gives way to --set 0.3, which gives way to "K_END = 0.4",
// so keys ignore case and spaces around "=". Firmware, which no --set touches, stays the file's
// Klipper.
TEST_F(GcodeCliTest, SettingsComeFromFactoryThenFileThenEachSetInOrder) {
    SettingClass from_file;
    from_file.k_end = 0.5;
    from_file.firmware = "Klipper";
    write_file("Zelvoth.cfg", config_text(from_file));
    const Result result = run({"--set", "k_end=0.3", "--set", "layers_per_k=2", "--set",
                               "K_END = 0.4", "--print-config"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    SettingClass expected = from_file;
    expected.k_end = 0.4;
    expected.layers_per_k = 2;
    EXPECT_EQ(result.out, config_text(expected));
    EXPECT_EQ(read_file("Zelvoth.cfg"), config_text(from_file));  // never written
}

TEST_F(GcodeCliTest, DefaultOutputIsTheSuggestedNameInTheWorkingDirectory) {
    const Result result = run({});
    // With no arguments the program is written under the suggested name. The report counts 3104
    // lines, and the bytes as they are on disk, so CR LF counts double on Windows.
    ASSERT_EQ(result.status, exit_written) << result.err;
    EXPECT_EQ(entries(), (std::set<std::string>{factory_name}));
    const std::string program = read_file(factory_name);
    EXPECT_EQ(program, test::platform_text(program_text(SettingClass{})));
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "zelvoth-gcode: wrote \"" + std::string(factory_name) +
                              "\" (3104 lines, " + std::to_string(program.size()) + " bytes)\n");
}

TEST_F(GcodeCliTest, OutputDashStreamsTheProgramToStandardOutput) {
    const Result result = run({"--set", "firmware=RepRapFirmware", "--output", "-"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    SettingClass config;
    config.firmware = "RepRapFirmware";
    // The expected text is compared without platform_text because an ostringstream does no
    // line-end translation.
    EXPECT_EQ(result.out, program_text(config));
    EXPECT_NE(result.err.find("wrote standard output"), std::string::npos) << result.err;
    EXPECT_TRUE(entries().empty());
}

TEST_F(GcodeCliTest, ABadSettingsFileFailsNamingFileAndKeyAndWritesNothing) {
    write_file("Zelvoth.cfg", factory_with_bad_temperature());
    write_file("old.gcode", "old text");
    // Every mode reads the settings first: the default write, a named output, --print-config and
    // standard output. So each of them fails with one error line naming the file, the line and the
    // key.
    for (const std::vector<std::string>& args : {std::vector<std::string>{},
                                                 {"--output", "old.gcode"},
                                                 {"--print-config"},
                                                 {"--output", "-"}}) {
        const Result result = run(args);
        EXPECT_EQ(result.status, exit_failed);
        EXPECT_EQ(count_lines(result.err), 1U) << result.err;
        EXPECT_NE(result.err.find("Zelvoth.cfg"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("line 23: temperature"), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "");
    }
    EXPECT_EQ(entries(), (std::set<std::string>{"Zelvoth.cfg", "old.gcode"}));
    // The failed runs left the existing output and the bad settings file byte for byte.
    EXPECT_EQ(read_file("old.gcode"), "old text");
    EXPECT_EQ(read_file("Zelvoth.cfg"), factory_with_bad_temperature());
}

// Notepad's "UTF-8 with BOM": the mark is passed over, so a fault after it
// is named by its line, and the settings are printed without it.
TEST_F(GcodeCliTest, AByteOrderMarkIsPassedOver) {
    const std::string bom = "\xEF\xBB\xBF";
    std::string klipper = config_text(SettingClass());
    // "firmware = Marlin" is 17 characters; the lower-case choice written here is read back as
    // "Klipper".
    klipper.replace(klipper.find("firmware = Marlin"), 17, "firmware = klipper");
    write_file("klipper.cfg", bom + klipper);
    const Result read = run({"-c", "klipper.cfg", "--print-config"});
    EXPECT_EQ(read.status, exit_written) << read.err;
    SettingClass expected;
    expected.firmware = "Klipper";
    EXPECT_EQ(read.out, config_text(expected));

    std::string fast = klipper;
    // The 18 characters of "speed_fast = 100.0" get a value with an inline "; comment". The
    // comment counts as part of the value, so the value is refused as not a number.
    fast.replace(fast.find("speed_fast = 100.0"), 18, "speed_fast = 120 ; my fast");
    write_file("fast.cfg", bom + fast);
    const Result refused = run({"-c", "fast.cfg", "--print-config"});
    EXPECT_EQ(refused.status, exit_failed);
    EXPECT_EQ(refused.err,
              "zelvoth-gcode: Settings file \"fast.cfg\": line 5: speed_fast: \"120 ; my fast\" "
              "is not a number\n");
    EXPECT_EQ(refused.out, "");
}

TEST_F(GcodeCliTest, ExplicitConfigFile) {
    SettingClass config;
    config.temperature = {245, 110};
    write_file("petg.cfg", config_text(config));
    write_file("Zelvoth.cfg",
               factory_with_bad_temperature());  // not read when --config names another
    // The output name follows the file's temperatures, and the broken Zelvoth.cfg is never read.
    const Result result = run({"--config", "petg.cfg"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    EXPECT_EQ(read_file("KF_0.0-0.2-0.01_H245-B110.gcode"),
              test::platform_text(program_text(config)));

    // A file that cannot be read is named with the reason, whether given or
    // found in the working directory.
    std::filesystem::create_directory("folder.cfg");
    // The reason after the colon is the system's text for the failed read, as with a named
    // directory.
    const struct {
        std::vector<std::string> args;
        const char* err;
    } unreadable[] = {
        {{"-c", "missing.cfg"},
         "zelvoth-gcode: cannot read \"missing.cfg\": No such file or directory\n"},
        {{"--config=folder.cfg"}, "zelvoth-gcode: cannot read \"folder.cfg\": Is a directory\n"},
    };
    for (const auto& c : unreadable) {
        const Result result = run(c.args);
        EXPECT_EQ(result.status, exit_failed);
        EXPECT_EQ(result.err, c.err);
    }
    std::filesystem::remove("Zelvoth.cfg");
    // Zelvoth.cfg as a directory fails the same way when it is found in the working directory
    // rather than named.
    std::filesystem::create_directory("Zelvoth.cfg");
    EXPECT_EQ(run({}).err, "zelvoth-gcode: cannot read \"Zelvoth.cfg\": Is a directory\n");
}

TEST_F(GcodeCliTest, SetIsStrictAboutChoicesAndFlags) {
    // Choices ignore case but must be spelled exactly. Flags take only true or false, in any case.
    // Tuples may drop the brackets but must hold the right count, and temperature takes whole
    // numbers only.
    const struct {
        const char* setting;
        int status;
    } cases[] = {
        {"firmware=Klipper", exit_written},
        {"firmware=klipper", exit_written},
        {"firmware=Klipperr", exit_usage},
        {"kinematics=Polar", exit_usage},
        {"ABL_type=M83", exit_written},
        {"use_ABL=true", exit_written},
        {"use_abl=FALSE", exit_written},
        {"use_ABL=yes", exit_usage},
        {"retract_at_layer_change=1", exit_usage},
        {"temperature=(210.5, 60)", exit_usage},
        {"temperature=215", exit_usage},
        {"bed_size=200,200", exit_usage},
        {"size=100x50", exit_usage},
        {"layers_per_k=five", exit_usage},
        {"size=(100, 50)", exit_written},
        {"bed_size=200,200,180", exit_written},
    };
    for (const auto& c : cases) {
        const Result result = run({"--set", c.setting, "--print-config"});
        EXPECT_EQ(result.status, c.status) << c.setting << ": " << result.err;
        // Only the refused cases check the message: no output, and the key named after "--set: ".
        if (c.status == exit_usage) {
            EXPECT_EQ(result.out, "") << c.setting;
            // The key is the text before "=", lower-cased because the message gives it that way
            // (use_ABL becomes use_abl).
            std::string key(c.setting, std::string(c.setting).find('='));
            for (char& ch : key) {
                ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
            }
            EXPECT_NE(result.err.find("--set: " + key), std::string::npos) << result.err;
        }
    }
}

TEST_F(GcodeCliTest, ATupleOfTheWrongCountNamesTheExpectedForm) {
    const Result result = run({"--set", "temperature=215", "--output", "-"});
    EXPECT_EQ(result.status, exit_usage);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err,
              "zelvoth-gcode: --set: temperature: takes 2 whole numbers, such as (210, 60); "
              "\"215\" holds 1\nTry 'zelvoth-gcode --help'.\n");
    // The error for a bed_size with too few numbers shows the expected form and says how many
    // numbers the value holds.
    EXPECT_NE(run({"--set", "bed_size=1,2"})
                  .err.find("bed_size: takes 3 numbers (digits with an optional point), such as "
                            "(235.0, 235.0, 250.0); \"1,2\" holds 2\n"),
              std::string::npos);
    EXPECT_TRUE(entries().empty());
}

TEST_F(GcodeCliTest, UnknownKeyIsAUsageErrorListingTheKeys) {
    const Result result = run({"--set", "nozzle=0.6"});
    EXPECT_EQ(result.status, exit_usage);
    EXPECT_NE(result.err.find("nozzle"), std::string::npos) << result.err;
    // The message must list every key from config_keys joined by ", ", on the first of its two
    // lines, with the hint on the second.
    std::string keys;
    for (const std::string& key : config_keys()) {
        keys += (keys.empty() ? "" : ", ") + key;
    }
    EXPECT_NE(result.err.find(keys), std::string::npos) << result.err;
    EXPECT_EQ(count_lines(result.err), 2U) << result.err;
    EXPECT_NE(result.err.find("\nTry 'zelvoth-gcode --help'.\n"), std::string::npos);
    EXPECT_TRUE(entries().empty());
}

TEST_F(GcodeCliTest, HelpAndVersionGoToStandardOutputAndSucceed) {
    const Result help = run({"--help"});
    EXPECT_EQ(help.status, exit_written);
    EXPECT_EQ(help.out.rfind("Usage: zelvoth-gcode [-c FILE]", 0), 0U) << help.out;
    EXPECT_EQ(help.out, gcode_cli_usage());
    EXPECT_EQ(help.err, "");
    // --version is answered before any settings file is read, so a missing -c file does not fail
    // it.
    const Result version = run({"-c", "missing.cfg", "--version"});
    EXPECT_EQ(version.status, exit_written);
    EXPECT_EQ(version.out, "zelvoth-gcode from " + std::string(versionstring) + "\n");
    EXPECT_EQ(version.err, "");
    EXPECT_TRUE(entries().empty());
}

TEST_F(GcodeCliTest, HelpLinesFitAnEightyColumnTerminal) {
    std::size_t line_start = 0;
    const std::string help = gcode_cli_usage();
    for (std::size_t end = help.find('\n'); end != std::string::npos;
         line_start = end + 1, end = help.find('\n', line_start)) {
        // The length excludes the line feed, so up to 80 visible columns are allowed.
        EXPECT_LE(end - line_start, 80U) << help.substr(line_start, end - line_start);
    }
}

// --set refuses a value that breaks its setting's rule, by key, once every
// --set is in: settings given together are judged together.
TEST_F(GcodeCliTest, SetRefusesAValueThatBreaksItsRule) {
    const Result refused = run({"--set", "speed_fast=0", "--output", "out.gcode"});
    EXPECT_EQ(refused.status, exit_usage);
    EXPECT_TRUE(contains(refused.err,
                         "zelvoth-gcode: --set: speed_fast is 0.0 mm/s: a feed rate must be from "
                         "0.1 to 10000 mm/s\n"))
        << refused.err;
    // Both values are given together and judged together, and the run writes out.gcode.
    const Result together =
        run({"--set", "z_offset=-0.3", "--set", "def_layer=0.4", "--output", "out.gcode"});
    EXPECT_EQ(together.status, exit_written) << together.err;
    EXPECT_EQ(entries(), (std::set<std::string>{"out.gcode"}));
}

TEST_F(GcodeCliTest, AFailedGenerationKeepsTheEarlierFile) {
    write_file("out.gcode", "earlier program");
    // The settings file is refused by the line of a tuple too short.
    std::string one_item_size = config_text(SettingClass());
    one_item_size.replace(one_item_size.find("(140.0, 70.0)"), 13, "(140.0,)");
    write_file("short.cfg", one_item_size);
    // --set refuses what breaks a rule; a settings file may hold it.
    SettingClass thin;
    thin.def_fil_dia = 0.0;
    write_file("thin.cfg", config_text(thin));
    SettingClass still;
    still.speed_fast = 0.0;
    write_file("still.cfg", config_text(still));
    SettingClass typo;
    // An acceleration of 1e9 is refused even with --allow-off-bed, which lifts only the bed-edge
    // check.
    typo.acceleration = 1e9;
    write_file("typo.cfg", config_text(typo));
    SettingClass endless;
    // A step of 0 never takes the series from 0.0 past 0.2.
    endless.k_step = 0.0;
    write_file("endless.cfg", config_text(endless));
    SettingClass windy;
    windy.def_cooling = 150;
    // This file has two problems, the cooling of 150 % and a width that runs off the bed, and the
    // error names the cooling.
    windy.size = {228.0, 70.0};
    write_file("windy.cfg", config_text(windy));
    const struct {
        std::vector<std::string> args;
        const char* message_part;
    } cases[] = {
        {{"--config", "thin.cfg"},
         "def_fil_dia is 0.0 mm: a filament diameter must be above 0 and at most 10 mm"},
        {{"--config", "endless.cfg"},
         "k_step 0.0 never takes the K series from k_start 0.0 past k_end 0.2: the series would "
         "never end"},
        {{"--set", "layers_per_k=1000000000"}, "more than the limit of 50000000"},
        {{"--config", "short.cfg"},
         "Settings file \"short.cfg\": line 17: size: \"(140.0,)\" holds 1 of the 2 numbers"},
        // Values that make a wrong print, even where the print leaves the bed.
        {{"--config", "still.cfg"}, "speed_fast is 0.0 mm/s"},
        {{"--config", "typo.cfg", "--allow-off-bed"}, "acceleration is 1000000000.0 mm/s"},
        {{"--config", "windy.cfg"}, "def_cooling is 150 %"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Each case targets out.gcode, so a run that got through would overwrite the earlier text
        // that is checked further down.
        args.insert(args.end(), {"--output", "out.gcode"});
        const Result result = run(args);
        // A layers_per_k over the limit is exit_failed even when it comes from --set, as in the
        // process test's status 1.
        EXPECT_EQ(result.status, exit_failed) << c.args.back();
        EXPECT_NE(result.err.find(c.message_part), std::string::npos) << result.err;
        EXPECT_EQ(count_lines(result.err), 1U) << result.err;
    }
    EXPECT_EQ(entries(), (std::set<std::string>{"out.gcode", "short.cfg", "thin.cfg", "still.cfg",
                                                "typo.cfg", "windy.cfg", "endless.cfg"}));
    EXPECT_EQ(read_file("out.gcode"), "earlier program");
}

// Where the print reaches beyond the bed, nothing is written unless
// --allow-off-bed asks for it; the reports alone write no G-code and tell it.
TEST_F(GcodeCliTest, APrintBeyondTheBedIsWrittenOnlyWhenAllowed) {
    write_file("out.gcode", "earlier program");
    // A width of 228 mm on a 235 mm bed reaches 0.3 mm past the left edge.
    const std::vector<std::string> wide = {"--set", "size=228,70"};
    const std::string refusal =
        "zelvoth-gcode: cannot generate: The print reaches 0.3 mm beyond the bed's left edge "
        "(bed_size X 235 mm). "
        "--allow-off-bed writes it anyway.\n";
    // The refusal is the same whether the output is a file or standard output, and nothing is
    // streamed before it.
    for (const char* output : {"out.gcode", "-"}) {
        std::vector<std::string> args = wide;
        args.insert(args.end(), {"--output", output});
        const Result result = run(args);
        EXPECT_EQ(result.status, exit_failed) << output;
        EXPECT_EQ(result.err, refusal) << output;
        EXPECT_EQ(result.out, "") << output;
    }
    EXPECT_EQ(read_file("out.gcode"), "earlier program");

    // The summary alone writes no G-code, so it succeeds and states the overrun in its text.
    const Result summary = run({"--set", "size=228,70", "--summary"});
    EXPECT_EQ(summary.status, exit_written) << summary.err;
    EXPECT_TRUE(contains(summary.out, "REACHES 0.300 mm BEYOND the bed")) << summary.out;

    const Result allowed =
        run({"--set", "size=228,70", "--allow-off-bed", "--output", "out.gcode"});
    EXPECT_EQ(allowed.status, exit_written) << allowed.err;
    SettingClass config;
    config.size = {228.0, 70.0};
    EXPECT_EQ(read_file("out.gcode"), test::platform_text(program_text(config)));
}

TEST_F(GcodeCliTest, AnUnwritableOutputFailsAndCreatesNothing) {
    std::filesystem::create_directory("folder");
    // One target is an existing directory and one lies in folders that do not exist; neither run
    // creates anything.
    for (const char* target : {"folder", "no/such/dir/out.gcode"}) {
        const Result result = run({"--output", target});
        EXPECT_EQ(result.status, exit_failed) << target;
        EXPECT_NE(result.err.find(target), std::string::npos) << result.err;
    }
    EXPECT_EQ(entries(), (std::set<std::string>{"folder"}));
}

TEST_F(GcodeCliTest, TheSettingsFileIsNeverTheOutput) {
    write_file("Zelvoth.cfg", config_text(SettingClass()));
    write_file("mine.cfg", config_text(SettingClass()));
    std::filesystem::create_directory("sub");
    // The output is refused when it resolves to the settings file in use, even through
    // "./sub/../". Zelvoth.cfg is refused too when --config names another file.
    const std::vector<std::string> cases[] = {
        {"--output", "Zelvoth.cfg"},
        {"--output", "./sub/../Zelvoth.cfg"},
        {"--config", "mine.cfg", "--output", "mine.cfg"},
        {"--config", "mine.cfg", "--output", "Zelvoth.cfg"},
    };
    for (const auto& args : cases) {
        const Result result = run(args);
        EXPECT_EQ(result.status, exit_usage) << args.back();
        EXPECT_NE(result.err.find("is the settings file"), std::string::npos) << result.err;
    }
    EXPECT_EQ(read_file("Zelvoth.cfg"), config_text(SettingClass()));
    EXPECT_EQ(read_file("mine.cfg"), config_text(SettingClass()));
    EXPECT_EQ(entries(), (std::set<std::string>{"Zelvoth.cfg", "mine.cfg", "sub"}));
}

TEST_F(GcodeCliTest, ReplacingAnOutputFile) {
    write_file("out.gcode", "earlier program");
    const Result result = run({"--output", "out.gcode", "--set", "k_end=0.05"});
    ASSERT_EQ(result.status, exit_written) << result.err;
    SettingClass config;
    config.k_end = 0.05;
    EXPECT_EQ(read_file("out.gcode"), test::platform_text(program_text(config)));
    // The old file is replaced in place, and no other file is left beside it.
    EXPECT_EQ(entries(), (std::set<std::string>{"out.gcode"}));
}

}  // namespace
}  // namespace zelvoth
