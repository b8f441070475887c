#include "gcode_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "calibration.h"
#include "safe_file.h"
#include "support/platform_text.h"
#include "support/program_text.h"
#include "support/temp_dir.h"

namespace zelvoth {
namespace {

// Both ways of making the file must give the same file and the same
// answers; they differ only in when the text is made.
class GenerateGcodeFile : public testing::TestWithParam<ProgramStaging> {
protected:
    test::TempDir dir_;
    int asked_ = 0;
    std::string offered_;

    ChooseGcodePath answer(std::optional<std::string> path) {
        return [this, path](const std::string& suggested) {
            ++asked_;
            offered_ = suggested;
            return path;
        };
    }
};

TEST_P(GenerateGcodeFile, WritesTheProgramWhereChosen) {
    SettingClass config;
    config.k_end = 0.05;
    const std::string path = dir_.file("out.gcode");

    const auto written = generate_gcode_file(config, answer(path), GetParam());

    const std::string expected = test::platform_text(program_text(config));
    EXPECT_EQ(offered_, "KF_0.0-0.05-0.01_H210-B60.gcode");
    EXPECT_EQ(test::read_file(path), expected);
    ASSERT_TRUE(written);
    EXPECT_EQ(written->lines, program_lines(config).size());
    EXPECT_EQ(written->bytes, expected.size());
}

TEST_P(GenerateGcodeFile, NoPathWritesNothing) {
    EXPECT_FALSE(generate_gcode_file(SettingClass(), answer(std::nullopt), GetParam()));
    EXPECT_EQ(asked_, 1);
    EXPECT_TRUE(dir_.entries().empty());
}

// A record that makes no program, and one whose values would print wrong.
TEST_P(GenerateGcodeFile, AnUnusableRecordFailsBeforeThePathIsChosen) {
    SettingClass no_program;
    no_program.def_fil_dia = 0.0;
    SettingClass wrong_print;
    wrong_print.speed_fast = 0.0;
    for (const SettingClass& config : {no_program, wrong_print}) {
        EXPECT_THROW(generate_gcode_file(config, answer(dir_.file("out.gcode")), GetParam()),
                     GcodeError);
        EXPECT_EQ(asked_, 0);
        EXPECT_TRUE(dir_.entries().empty());
    }
}

// A write that fails throws and reports no success; a folder chosen as the
// file stays a folder.
TEST_P(GenerateGcodeFile, AFailedWriteKeepsWhatWasThere) {
    for (const std::string& path : {dir_.file("missing-folder/out.gcode"), dir_.file("")}) {
        EXPECT_THROW(generate_gcode_file(SettingClass(), answer(path), GetParam()), FileWriteError)
            << path;
    }
    EXPECT_TRUE(dir_.entries().empty());
}

INSTANTIATE_TEST_SUITE_P(Staging, GenerateGcodeFile,
                         testing::Values(ProgramStaging::in_memory, ProgramStaging::streamed),
                         [](const testing::TestParamInfo<ProgramStaging>& info) {
                             return info.param == ProgramStaging::in_memory ? "in_memory"
                                                                            : "streamed";
                         });

}  // namespace
}  // namespace zelvoth
