/*
 * Unit tests of parse_gcode_cli_arguments through its results alone: the long, short, "=" and
 * attached forms of each option, the defaults with no arguments, the early stop at --help and
 * --version, and the exact UsageError message for each misuse. Each test feeds argument vectors
 * that start with options, with no program name, and checks the GcodeCliOptions fields or the
 * thrown text.
 */
#include "gcode_cli_args.h"

#include <gtest/gtest.h>

namespace zelvoth {
namespace {

TEST(GcodeCliArguments, ReadsEveryOption) {
    const GcodeCliOptions options =
        parse_gcode_cli_arguments({"--config", "a.cfg", "--set", "k_end=1.0", "--set=k_step=0.0001",
                                   "--output=-", "--set", "ABL_type=M83"});
    EXPECT_EQ(options.config_path, "a.cfg");
    EXPECT_EQ(options.output, "-");
    const std::vector<std::pair<std::string, std::string>> settings{
        {"k_end", "1.0"}, {"k_step", "0.0001"}, {"ABL_type", "M83"}};
    EXPECT_EQ(options.settings, settings);
    EXPECT_FALSE(options.print_config);
    EXPECT_FALSE(options.help);
}

TEST(GcodeCliArguments, RefineTakesAKOfZeroOrMore) {
    // refine is optional: absent it compares false, while 0 is a valid K distinct from no value.
    EXPECT_EQ(parse_gcode_cli_arguments({"--refine", "0.05"}).refine, 0.05);
    EXPECT_EQ(parse_gcode_cli_arguments({"--refine=0"}).refine, 0.0);
    EXPECT_FALSE(parse_gcode_cli_arguments({}).refine);
}

TEST(GcodeCliArguments, NoArgumentsMeansDefaults) {
    const GcodeCliOptions options = parse_gcode_cli_arguments({});
    EXPECT_FALSE(options.config_path);
    EXPECT_FALSE(options.output);
    EXPECT_TRUE(options.settings.empty());
    EXPECT_TRUE(parse_gcode_cli_arguments({"--print-config"}).print_config);
    EXPECT_TRUE(parse_gcode_cli_arguments({"--help"}).help);
    EXPECT_FALSE(options.allow_off_bed);
    EXPECT_TRUE(parse_gcode_cli_arguments({"--allow-off-bed"}).allow_off_bed);
}

TEST(GcodeCliArguments, ValuesAreTakenAsTheyCome) {
    // A value may start with dashes or hold "=": the option decides.
    const GcodeCliOptions options =
        parse_gcode_cli_arguments({"--output", "--odd", "--set", "z_offset=-0.1=x"});
    EXPECT_EQ(options.output, "--odd");
    EXPECT_EQ(options.settings.at(0).first, "z_offset");
    // Only the first "=" of a setting splits it, so the value keeps "-0.1=x"; an empty value after
    // "=" is accepted.
    EXPECT_EQ(options.settings.at(0).second, "-0.1=x");
    EXPECT_EQ(parse_gcode_cli_arguments({"--set", "size="}).settings.at(0).second, "");
}

TEST(GcodeCliArguments, ShortFormsAttachedValuesAndTheEndOfOptions) {
    const GcodeCliOptions options =
        parse_gcode_cli_arguments({"-c", "a.cfg", "-oout.gcode", "--set", "k_end=1", "--"});
    EXPECT_EQ(options.config_path, "a.cfg");
    EXPECT_EQ(options.output, "out.gcode");
    EXPECT_EQ(parse_gcode_cli_arguments({"-ca.cfg", "-o", "-"}).output, "-");
    EXPECT_EQ(parse_gcode_cli_arguments({"--config=b.cfg"}).config_path, "b.cfg");
    // A value is taken before any meaning of "--", so "--output --" sets the output to "--".
    EXPECT_EQ(parse_gcode_cli_arguments({"--output", "--"}).output, "--");
}

TEST(GcodeCliArguments, HelpAndVersionEndTheReading) {
    EXPECT_TRUE(parse_gcode_cli_arguments({"-h"}).help);
    // Once --help is read the rest is ignored, so a later "--bogus" passes; an earlier one still
    // throws, as the last check shows.
    EXPECT_TRUE(parse_gcode_cli_arguments({"--set", "k_end=1", "--help", "--bogus"}).help);
    // --version stops reading too, so the "-o" after it is never asked for a value.
    EXPECT_TRUE(parse_gcode_cli_arguments({"--version", "-o"}).version);
    EXPECT_THROW(parse_gcode_cli_arguments({"--bogus", "--help"}), UsageError);
}

TEST(GcodeCliArguments, UsageErrors) {
    // The cases cover missing values, stray arguments, repeats and options that do not go
    // together; a repeat is named by its long form even when written short, as "--config a -cb"
    // shows, and after "--" even "--help" is a stray argument.
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--bogus"}, "unknown option \"--bogus\""},
        {{"--bogus=1"}, "unknown option \"--bogus\""},
        {{"-x"}, "unknown option \"-x\""},
        {{"file.cfg"}, "unexpected argument \"file.cfg\": zelvoth-gcode takes options only"},
        {{"-"}, "unexpected argument \"-\": zelvoth-gcode takes options only"},
        {{"--", "--help"}, "unexpected argument \"--help\": zelvoth-gcode takes options only"},
        {{"--config"}, "--config needs a value"},
        {{"-c"}, "-c needs a value"},
        {{"--output"}, "--output needs a value"},
        {{"--set"}, "--set needs a value"},
        {{"--set", "k_end"}, "--set needs KEY=VALUE, got \"k_end\""},
        {{"--config", "a", "-cb"}, "--config given more than once"},
        {{"--output", "a", "--output=b"}, "--output given more than once"},
        {{"--print-config", "-o", "x"},
         "--print-config writes no G-code, so --output does not go with it"},
        {{"--print-config=yes"}, "--print-config takes no value"},
        {{"--help=all"}, "--help takes no value"},
        {{"--refine"}, "--refine needs a value"},
        {{"--refine", "abc"}, "--refine needs a K of 0 or more, got \"abc\""},
        {{"--refine=-0.01"}, "--refine needs a K of 0 or more, got \"-0.01\""},
        {{"--refine", "inf"}, "--refine needs a K of 0 or more, got \"inf\""},
        {{"--refine", "0.05", "--refine", "0.06"}, "--refine given more than once"},
        {{"--import", "a.gcode", "--import", "b.gcode"}, "--import given more than once"},
        {{"--import-report"}, "--import-report needs --import FILE"},
        {{"--import", "a.gcode", "--import-report", "--print-config"},
         "--import-report writes no G-code and goes with no --set, --refine, --output, "
         "--print-config, --summary, --preview or --k-at"},
        {{"--import", "a.gcode", "--import-report", "--set", "k_end=0.1"},
         "--import-report writes no G-code and goes with no --set, --refine, --output, "
         "--print-config, --summary, --preview or --k-at"},
        {{"--results", "a.cfg", "--import", "b.gcode"},
         "--results only reads the files it names and takes no other option"},
        {{"--allow-off-bed=yes"}, "--allow-off-bed takes no value"},
        {{"--preview", "p.pdf", "--paper", "a3"}, "--paper needs one of a4|letter, got \"a3\""},
        {{"--paper", "a4"}, "--paper goes with --preview FILE.pdf"},
        {{"--preview", "p.png"},
         "--preview: the preview \"p.png\" needs a name ending in .svg or .pdf"},
        {{"--preview", "p.svg", "--paper=letter"}, "--paper goes with --preview FILE.pdf"},
        {{"--preview", "p.pdf", "--paper", "a4", "--paper", "letter"},
         "--paper given more than once"},
    };
    for (const auto& c : cases) {
        try {
            parse_gcode_cli_arguments(c.args);
            // Reaching this line means no UsageError was thrown; the first argument identifies the
            // case.
            ADD_FAILURE() << c.args.front() << ": no error";
        } catch (const UsageError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace zelvoth
