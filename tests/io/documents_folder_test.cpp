/*
 * Tests how the documents folder is found and entered. On POSIX, each LookupCase builds a home
 * folder in a fresh TempDir. It may add a shell script at lookup.program and a user-dirs.dirs
 * file, then compares xdg::documents_folder with the expected path, where "~" is replaced by that
 * home. On Windows only the ending and the parent of the known folder are checked. The EnterFolder
 * fixture returns to the starting directory after tests that make and enter a folder or see that
 * step fail.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform.h"
#include "support/temp_dir.h"

#ifndef _WIN32
#include "xdg_documents.h"
#endif

namespace zelvoth {
namespace {

using test::TempDir;
using test::write_file;

namespace fs = std::filesystem;

#ifndef _WIN32

// One lookup scenario. Its expected field uses the same "~" form as answer.
struct LookupCase {
    const char* name;
    // What the stand-in for xdg-user-dir prints and its exit status;
    // nullptr: there is no such program. "~" stands for the home folder.
    const char* answer;
    int status;
    // user-dirs.dirs, nullptr for none; it lies in $XDG_CONFIG_HOME when
    // that is set, else in ~/.config.
    const char* user_dirs;
    // True puts user-dirs.dirs in a separate config folder passed as lookup.config_home. False
    // leaves the file in home/.config.
    bool config_home_set;
    const char* expected;
};

const LookupCase lookup_cases[] = {
    {"the program's answer comes first", "/srv/papers", 0,
     "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, "/srv/papers"},
    {"an answer of the home folder means not set up", "~", 0, nullptr, false, "~/Documents"},
    {"a failing program is passed over", "/srv/papers", 1,
     "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n", false, "~/Dokumente"},
    {"without the program, the file in ~/.config", nullptr, 0,
     "# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
     "XDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
     false, "~/Dokumente"},
    {"the file in XDG_CONFIG_HOME: the last setting, absolute, with escapes", nullptr, 0,
     "XDG_DOCUMENTS_DIR=\"$HOME/first\"\n  XDG_DOCUMENTS_DIR=\"/data/My \\\"Papers\\\"\"\n", true,
     "/data/My \"Papers\""},
    {"settings of another form are ignored", nullptr, 0,
     "XDG_DOCUMENTS_DIR=$HOME/"
     "unquoted\nXDG_DOCUMENTS_DIR=\"relative\"\nXDG_DOCUMENTS_DIR=\"$HOMEWORK\"\n",
     false, "~/Documents"},
    {"neither program nor file", nullptr, 0, nullptr, false, "~/Documents"},
};

// Replaces only a leading "~", because rfind from position 0 can match only at the start. For
// example, "~/Documents" with home "/t/home" gives "/t/home/Documents", while "/srv/papers" comes
// back unchanged.
std::string with_home(const std::string& text, const std::string& home) {
    return text.rfind('~', 0) == 0 ? home + text.substr(1) : text;
}

TEST(DocumentsFolder, XdgLookup) {
    for (const LookupCase& c : lookup_cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string home = dir.file("home");
        fs::create_directories(fs::path(home) / ".config");
        xdg::DocumentsLookup lookup;
        lookup.home = home;
        lookup.program = dir.file("xdg-user-dir");
        if (c.answer != nullptr) {
            // The script answers only when its first argument is DOCUMENTS and exits 3 otherwise.
            // The answer is single-quoted so echo prints it as written, and the case's status
            // becomes the script's exit code.
            write_file(lookup.program, "#!/bin/sh\n[ \"$1\" = DOCUMENTS ] || exit 3\necho '" +
                                           with_home(c.answer, home) + "'\nexit " +
                                           std::to_string(c.status) + "\n");
            // Replaces the mode with 0700, so the script can be executed.
            fs::permissions(lookup.program, fs::perms::owner_all);
        }
        std::string config_folder = home + "/.config";
        if (c.config_home_set) {
            config_folder = dir.file("config");
            fs::create_directory(config_folder);
            lookup.config_home = config_folder;
        }
        if (c.user_dirs != nullptr) {
            write_file(config_folder + "/user-dirs.dirs", c.user_dirs);
        }
        EXPECT_EQ(xdg::documents_folder(lookup), with_home(c.expected, home));
    }
}

#else

TEST(DocumentsFolder, KnownDocumentsFolder) {
    const std::string folder = documents_folder("Zelvoth");
    // substr takes the last 8 characters, the length of a backslash followed by "Zelvoth".
    EXPECT_EQ(folder.substr(folder.size() - 8), "\\Zelvoth");
    EXPECT_TRUE(fs::is_directory(fs::u8path(folder).parent_path())) << folder;
}

#endif

// Restores the working directory that a test changes.
class EnterFolder : public testing::Test {
protected:
    ~EnterFolder() override { fs::current_path(start_); }
    // Set when the fixture is built, before the test body runs, so the destructor can return there
    // even after a failed assertion ends the body early.
    const fs::path start_ = fs::current_path();
};

TEST_F(EnterFolder, MakesTheFolderWithItsParentsAndWorksThere) {
    TempDir dir;
    const fs::path folder = dir.path() / "Documents" / "Zelvoth";
    enter_folder(folder.u8string());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));

    // The next start finds it made.
    fs::current_path(start_);
    // A file placed in the folder before the second call shows that entering an existing folder
    // keeps what is there.
    write_file((folder / "Zelvoth.cfg").u8string(), "kept");
    enter_folder(folder.u8string());
    EXPECT_TRUE(fs::equivalent(fs::current_path(), folder));
    EXPECT_EQ(test::read_file("Zelvoth.cfg"), "kept");
}

TEST_F(EnterFolder, FolderThatCannotBeMadeIsNamed) {
    TempDir dir;
    // A regular file named Documents sits where a parent folder must go, so the folder cannot be
    // made.
    write_file(dir.file("Documents"), "a file, not a folder");
    const std::string folder = (dir.path() / "Documents" / "Zelvoth").u8string();
    try {
        enter_folder(folder);
        FAIL() << "no error";
    } catch (const FolderError& e) {
        EXPECT_NE(std::string(e.what()).find("cannot make the folder \"" + folder + "\": "),
                  std::string::npos)
            << e.what();
    }
    // The failed call must leave the working directory unchanged.
    EXPECT_EQ(fs::current_path(), start_);
}

}  // namespace
}  // namespace zelvoth
