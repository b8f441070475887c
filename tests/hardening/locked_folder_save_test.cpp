// A settings file that the user may write, in a folder where the user may
// not create files: no temporary file can be made beside it, so the save
// writes the file in place and says so on standard error. As root a folder
// without write permission stops nothing, so the saves run in a child that
// has become the user nobody; other users lock the folder for themselves.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>

#include "safe_file.h"
#include "settings.h"
#include "settings_file.h"
#include "subprocess.h"
#include "support/temp_dir.h"

namespace {

using zelvoth::FileWriteError;
using zelvoth::SettingClass;
using zelvoth::test::entries_of;
using zelvoth::test::read_file;
using zelvoth::test::TempDir;
using zelvoth::test::write_file;
namespace fs = std::filesystem;

class LockedFolderSave : public testing::Test {
protected:
    void SetUp() override {
        ::chmod(dir_.path().c_str(), 0755);  // nobody must reach the folder
        fs::create_directory(folder());
        SettingClass old;
        old.size = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};  // longer than the new text
        write_file(settings_path(), config_text(old));
        if (!as_root()) {
            ::chmod(folder().c_str(), 0555);
        }
    }
    void TearDown() override { ::chmod(folder().c_str(), 0755); }

    static bool as_root() { return ::geteuid() == 0; }
    std::string folder() const { return dir_.file("locked"); }
    std::string settings_path() const { return folder() + "/Zelvoth.cfg"; }

    // Runs `save` as a user who cannot create files in the folder, with
    // standard error in a file; gives the exit code and that text.
    std::pair<int, std::string> run_locked_out(int (*save)(const std::string& path)) const {
        const std::string err_path = dir_.file("err.txt");
        const std::string path = settings_path();
        const std::optional<int> code = zelvoth_test::run_in_child(
            [&] {
                const int err = ::open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (err < 0 || ::dup2(err, 2) < 0) {
                    return 90;
                }
                if (as_root()) {
                    const passwd* nobody = ::getpwnam("nobody");
                    const uid_t uid = nobody ? nobody->pw_uid : 65534;
                    const gid_t gid = nobody ? nobody->pw_gid : 65534;
                    if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0) {
                        return 91;
                    }
                }
                return save(path);
            },
            60);
        return {code.value_or(-1), read_file(err_path)};
    }

private:
    TempDir dir_;
};

// Saves the factory record; 0 when saved, 1 with the failure on standard error.
int save_factory_record(const std::string& path) {
    try {
        save_config(SettingClass(), path);
    } catch (const FileWriteError& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
    return 0;
}

TEST_F(LockedFolderSave, AWritableFileIsWrittenInPlaceAndSaysSo) {
    ::chmod(settings_path().c_str(), 0666);
    const auto [code, err] = run_locked_out(save_factory_record);
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(read_file(settings_path()), config_text(SettingClass()));
    EXPECT_EQ(err, "Writing \"" + settings_path() +
                       "\" in place: no temporary file can be made beside it (Permission "
                       "denied)\n");
    EXPECT_EQ(entries_of(folder()), std::set<std::string>{"Zelvoth.cfg"});
}

TEST_F(LockedFolderSave, InPlaceTheOldTextStaysUntilCommit) {
    ::chmod(settings_path().c_str(), 0666);
    const std::string before = read_file(settings_path());
    const auto [code, err] = run_locked_out([](const std::string& path) {
        zelvoth::SafeFileWriter writer(path);
        writer.write("half of a text");
        return 0;  // destroyed without commit
    });
    ASSERT_EQ(code, 0) << err;
    EXPECT_EQ(read_file(settings_path()), before);
}

TEST_F(LockedFolderSave, AFileThatIsNotWritableEitherFailsAndStays) {
    ::chmod(settings_path().c_str(), 0644);
    if (!as_root()) {
        ::chmod(settings_path().c_str(), 0444);
    }
    const std::string before = read_file(settings_path());
    const auto [code, err] = run_locked_out(save_factory_record);
    EXPECT_EQ(code, 1);
    EXPECT_EQ(err, "Cannot write \"" + settings_path() + "\": Permission denied\n");
    EXPECT_EQ(read_file(settings_path()), before);
    EXPECT_EQ(entries_of(folder()), std::set<std::string>{"Zelvoth.cfg"});
}

}  // namespace
