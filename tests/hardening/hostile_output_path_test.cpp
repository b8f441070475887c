// zelvoth-gcode writing to paths a shell would trip over, and to places
// where writing fails: the G-code lands under its exact name, or the run
// fails with exit status 1, a message naming the path, and no file lost.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "safe_file.h"
#include "settings.h"
#include "settings_file.h"
#include "small_tmpfs.h"
#include "subprocess.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using zelvoth::test::read_file;
using zelvoth::test::TempDir;
using zelvoth::test::write_file;
using zelvoth_test::run_process;

// With no settings file in the working directory the factory record is used.
zelvoth_test::ProcessResult run_gcode(const TempDir& dir, const std::vector<std::string>& args,
                                      const std::string& stdout_path = "") {
    // The temporary directory becomes the child's working directory; a non-empty stdout_path is
    // handed to run_process with the rest.
    return run_process(ZELVOTH_GCODE_EXE, args, dir.path().string(), stdout_path);
}

// Runs one factory print to standard output in a fresh empty directory and caches the text in a
// function-local static, so later tests reuse it; a failed run throws, so a test fails instead of
// comparing against an empty string.
const std::string& factory_program() {
    static const std::string program = [] {
        TempDir dir;
        zelvoth_test::ProcessResult result = run_gcode(dir, {"--output", "-"});
        if (result.exit_code != 0) {
            throw std::runtime_error("zelvoth-gcode --output - failed: " + result.err);
        }
        return result.out;
    }();
    return program;
}

// Only direct entries, by file name alone, sorted so that comparisons do not depend on directory
// iteration order.
std::vector<std::string> entries(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class OddOutputName : public testing::TestWithParam<const char*> {};

// The directory must then hold exactly one entry, named byte for byte as given, whose text equals
// the program that `--output -` prints; a name split, expanded or taken as an option would give
// another name, an extra file or a failure.
TEST_P(OddOutputName, FileHasExactlyThatName) {
    TempDir dir;
    const std::string name = GetParam();
    zelvoth_test::ProcessResult result = run_gcode(dir, {"--output", name});
    ASSERT_EQ(result.exit_code, 0) << result.err;
    EXPECT_EQ(entries(dir.path()), std::vector<std::string>{name});
    EXPECT_EQ(read_file(dir.file(name)), factory_program());
}

INSTANTIATE_TEST_SUITE_P(Names, OddOutputName,
                         testing::Values("with  two spaces .gcode",
                                         "[brackets] (and) {braces}.gcode",
                                         "$HOME $(id) `id` ${x}.gcode", "it's \"quoted\".gcode",
                                         "Zelvoth Ä ö ß é \xe6\xbc\xa2.gcode",
                                         "-leading-dash.gcode", "semi;colon & pipe | star *?.gcode",
                                         "line\nbreak.gcode"));

// The name labels the case through PrintTo and the name generator; prepare may change the
// directory before it returns the path.
struct FailingTarget {
    const char* name;
    std::string (*prepare)(const TempDir&);  // returns the output path
};

void PrintTo(const FailingTarget& t, std::ostream* os) {
    *os << t.name;
}

class FailingOutput : public testing::TestWithParam<FailingTarget> {};

// earlier.gcode is written before prepare so file_as_directory can use it as a path component, and
// the snapshot is taken after prepare so a directory prepare made counts as expected; afterwards
// nothing may be added or removed and earlier.gcode keeps its text.
TEST_P(FailingOutput, ExitsWithOneAndNamesThePath) {
    TempDir dir;
    write_file(dir.file("earlier.gcode"), "; an earlier print\n");
    const std::string target = GetParam().prepare(dir);
    const std::vector<std::string> before = entries(dir.path());

    zelvoth_test::ProcessResult result = run_gcode(dir, {"--output", target});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find(target), std::string::npos) << result.err;
    EXPECT_EQ(entries(dir.path()), before) << "a file was left or removed";
    EXPECT_EQ(read_file(dir.file("earlier.gcode")), "; an earlier print\n");
}

// Each target fails differently: /dev/full opens but every write fails, the parent directory does
// not exist, a directory sits at the output path, and a regular file is used as a directory.
INSTANTIATE_TEST_SUITE_P(
    Targets, FailingOutput,
    testing::Values(
        FailingTarget{"dev_full", [](const TempDir&) { return std::string("/dev/full"); }},
        FailingTarget{"missing_directory",
                      [](const TempDir& dir) { return dir.file("no such dir") + "/print.gcode"; }},
        FailingTarget{"directory_in_the_way",
                      [](const TempDir& dir) {
                          fs::create_directory(dir.file("print.gcode"));
                          return dir.file("print.gcode");
                      }},
        FailingTarget{
            "file_as_directory",
            [](const TempDir& dir) { return dir.file("earlier.gcode") + "/print.gcode"; }}),
    [](const testing::TestParamInfo<FailingTarget>& info) { return std::string(info.param.name); });

// Standard output goes to /dev/full, so printing the program fails; with no path to name, the
// message must say standard output.
TEST(FailingStandardOutput, FullStandardOutputExitsWithOne) {
    TempDir dir;
    zelvoth_test::ProcessResult result = run_gcode(dir, {"--output", "-"}, "/dev/full");
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find("standard output"), std::string::npos) << result.err;
}

// A full disk: the write fails part-way, and the file written before stays.
class FullDisk : public testing::Test {
protected:
    // When the tmpfs cannot be mounted the test is skipped, with the reason from error(), rather
    // than failed.
    void SetUp() override {
        if (!disk.mounted()) {
            GTEST_SKIP() << "cannot mount a tmpfs here: " << disk.error();
        }
    }
    // dir is declared before disk, so it is built first and destroyed last: the tmpfs is mounted
    // under it and gone before the directory is removed.
    TempDir dir;
    zelvoth_test::SmallTmpfs disk{dir.path() / "disk", "64k"};
};

TEST_F(FullDisk, GcodeKeepsTheEarlierFile) {
    const std::string target = disk.file("print.gcode");
    write_file(target, "; an earlier print\n");
    // The program must be larger than the 64k disk, or the write would succeed and the test would
    // check nothing.
    ASSERT_GT(factory_program().size(), 64u * 1024) << "the program fits the disk";

    zelvoth_test::ProcessResult result = run_gcode(dir, {"--output", target});
    EXPECT_EQ(result.exit_code, 1);
    EXPECT_NE(result.err.find(target), std::string::npos) << result.err;
    EXPECT_EQ(read_file(target), "; an earlier print\n");
    // Only print.gcode may remain on the small disk: no temporary file from the failed write.
    EXPECT_EQ(entries(dir.path() / "disk"), std::vector<std::string>{"print.gcode"});
}

TEST_F(FullDisk, SettingsKeepTheEarlierFile) {
    const std::string path = disk.file("Zelvoth.cfg");
    const std::string earlier = config_text(zelvoth::SettingClass());
    write_file(path, earlier);
    // After fill the disk has no room left; the expected entries below show fill leaves a file
    // named filler.
    disk.fill();

    zelvoth::SettingClass changed;
    changed.speed_slow = 12.5;
    try {
        // Only FileWriteError is caught; any other exception leaves the test and gtest reports it
        // as a failure.
        save_config(changed, path);
        FAIL() << "saving on a full disk succeeded";
    } catch (const zelvoth::FileWriteError& e) {
        EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
    EXPECT_EQ(read_file(path), earlier);
    EXPECT_EQ(entries(dir.path() / "disk"), (std::vector<std::string>{"Zelvoth.cfg", "filler"}));
}

}  // namespace
