// The built zelvoth-gcode program itself: exit statuses and the streams.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/wait.h>
#endif

#include <cstdlib>

#include "gcode_cli_fixture.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/program_text.h"

namespace zelvoth {
namespace {

using test::platform_text;
using test::read_file;
using test::write_file;

// Runs the program with `arguments` (shell words) in the working directory,
// standard output to "out.txt" and standard error to "err.txt".
int run_program(const std::string& arguments) {
#ifdef _WIN32
    // cmd.exe drops the outer pair of quotes and keeps the rest.
    const std::string command = std::string("\"\"") + ZELVOTH_GCODE_PROGRAM + "\" " + arguments +
                                " > out.txt 2> err.txt < NUL\"";
    return std::system(command.c_str());
#else
    const std::string command = std::string("'") + ZELVOTH_GCODE_PROGRAM + "' " + arguments +
                                " > out.txt 2> err.txt < /dev/null";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
#endif
}

TEST_F(GcodeCliTest, ProgramWritesGcodeToStandardOutputAndTheReportToStandardError) {
    SettingClass config;
    config.use_ABL = true;
    write_file("Zelvoth.cfg", config_text(config));
    ASSERT_EQ(run_program("--output -"), 0);
    // Standard output is a text stream: on Windows each line ends in CR LF,
    // and the count is of the bytes that reached it.
    const std::string expected = platform_text(program_text(config));
    EXPECT_EQ(read_file("out.txt"), expected);
    EXPECT_EQ(read_file("err.txt"),
              platform_text("zelvoth-gcode: wrote standard output (3105 lines, " +
                            std::to_string(expected.size()) + " bytes)\n"));
}

TEST_F(GcodeCliTest, ProgramExitStatuses) {
    EXPECT_EQ(run_program("--bogus"), 2);
    EXPECT_EQ(read_file("out.txt"), "");
    EXPECT_EQ(read_file("err.txt"), platform_text("zelvoth-gcode: unknown option \"--bogus\"\n"
                                                  "Try 'zelvoth-gcode --help'.\n"));
    EXPECT_EQ(run_program("--help"), 0);
    EXPECT_EQ(read_file("out.txt").rfind("Usage: zelvoth-gcode", 0), 0U);
    EXPECT_EQ(run_program("--version"), 0);
    EXPECT_EQ(read_file("out.txt").rfind("zelvoth-gcode from Zelvoth v", 0), 0U);
    EXPECT_EQ(run_program("--set layers_per_k=1000000000"), 1);
    EXPECT_EQ(read_file("out.txt"), "");
    EXPECT_EQ(run_program("--set k_end=0.05 --output small.gcode"), 0);
    EXPECT_EQ(count_lines(read_file("small.gcode")), 122 + 6 * 142U);
}

}  // namespace
}  // namespace zelvoth
