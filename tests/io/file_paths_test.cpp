// File names, folders and the same-file test of paths as the dialogs give
// them and as the program starts with them.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "file_paths.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

TEST(FilePaths, FileNameIsTheLastPart) {
    const struct {
        const char* path;
        const char* name;
    } cases[] = {
        {"petg.cfg", "petg.cfg"},
        {"/home/ann/petg.cfg", "petg.cfg"},
        {"sub/\xC3\x96l [x] {y}.cfg", "\xC3\x96l [x] {y}.cfg"},
        {"folder/", ""},
#ifdef _WIN32
        {"C:\\Users\\ann\\petg.cfg", "petg.cfg"},
        {"C:/Users/ann\\petg.cfg", "petg.cfg"},
#else
        {"/home/ann/a\\b.cfg", "a\\b.cfg"},  // a backslash is a letter here
#endif
    };
    for (const auto& c : cases) {
        EXPECT_EQ(file_name_of(c.path), c.name) << c.path;
    }
}

TEST(FilePaths, ShownInTheSystemsOwnForm) {
#ifdef _WIN32
    EXPECT_EQ(shown_path("C:/Users/ann/petg.cfg"), "C:\\Users\\ann\\petg.cfg");
#else
    EXPECT_EQ(shown_path("/home/ann/a\\b.cfg"), "/home/ann/a\\b.cfg");
#endif
}

TEST(FilePaths, FolderIsAbsolute) {
    const TempDir dir;
    EXPECT_EQ(std::filesystem::u8path(folder_of(dir.file("petg.cfg"))), dir.path());
    EXPECT_EQ(std::filesystem::u8path(folder_of("petg.cfg")), std::filesystem::current_path());
#ifdef _WIN32
    EXPECT_EQ(folder_of("C:\\petg.cfg"), "C:\\");
#else
    EXPECT_EQ(folder_of("/petg.cfg"), "/");
#endif
}

TEST(FilePaths, SameFileHoweverItIsReached) {
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "sub");
    for (const char* name : {"Zelvoth.cfg", "petg.cfg"}) {
        write_file(dir.file(name), "[Config]\n");
    }
    const std::string start = dir.file("Zelvoth.cfg");
    // From the working directory, as the program names its start file; on
    // Windows there is none when the two lie on different drives.
    const std::string relative = std::filesystem::relative(dir.path() / "Zelvoth.cfg").u8string();
    struct Case {
        std::string other;
        bool same;
    };
    std::vector<Case> cases = {
        {start, true},
        {dir.file("sub/../Zelvoth.cfg"), true},
        {dir.file("petg.cfg"), false},
        {dir.file("sub/Zelvoth.cfg"), false},  // no such file
#ifdef _WIN32
        {dir.file("ZELVOTH.CFG"), true},
#endif
    };
    if (!relative.empty()) {
        cases.push_back({relative, true});
    }
    for (const auto& c : cases) {
        EXPECT_EQ(same_file(start, c.other), c.same) << c.other;
        EXPECT_EQ(same_file(c.other, start), c.same) << c.other;
    }
    // Files not made yet, such as an output, named two ways.
    EXPECT_TRUE(same_file(dir.file("missing.cfg"), dir.file("missing.cfg")));
    EXPECT_TRUE(same_file(dir.file("missing.cfg"), dir.file("sub/../missing.cfg")));
    EXPECT_TRUE(same_file(dir.file("missing.cfg"), dir.file("./missing.cfg")));
    EXPECT_FALSE(same_file(dir.file("missing.cfg"), dir.file("sub/missing.cfg")));
}

#ifndef _WIN32
TEST(FilePaths, ALinkIsTheFileItLeadsTo) {
    const TempDir dir;
    write_file(dir.file("petg.cfg"), "[Config]\n");
    std::filesystem::create_symlink(dir.path() / "petg.cfg", dir.path() / "link.cfg");
    EXPECT_TRUE(same_file(dir.file("link.cfg"), dir.file("petg.cfg")));
}
#endif

}  // namespace
}  // namespace zelvoth::test
