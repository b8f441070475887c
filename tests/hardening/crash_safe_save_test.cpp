// A save killed at any moment must leave the settings file whole: either the
// text before the save or the text after it, never a mix or a truncation.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <ostream>
#include <random>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "settings.h"
#include "settings_file.h"
#include "support/temp_dir.h"

namespace {

using zelvoth::SettingClass;
using zelvoth::test::read_file;
using zelvoth::test::TempDir;
using zelvoth::test::write_file;

// Saves `a` and `b` in turn until killed, telling `ready_fd` once the
// loop runs, so that the kill lands among the saves rather than in start-up.
[[noreturn]] void save_forever(const SettingClass& a, const SettingClass& b,
                               const std::string& path, int ready_fd) {
    save_config(a, path);
    if (write(ready_fd, "r", 1) != 1) {
        _exit(2);
    }
    for (;;) {
        save_config(b, path);
        save_config(a, path);
    }
}

TEST(CrashSafeSave, KilledSaveLeavesOneCompleteFile) {
    SettingClass a;
    SettingClass b;
    b.speed_slow = 33.3;
    b.size = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0};  // b's text is longer than a's
    b.firmware = "Klipper";
    const std::string text_a = config_text(a);
    const std::string text_b = config_text(b);
    ASSERT_NE(text_a, text_b);

    TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    write_file(path, text_a);

    std::mt19937 random(20210629);  // fixed seed: the same kill moments every run
    std::uniform_int_distribution<int> delay_us(0, 2000);
    int leftovers = 0;
    for (int round = 0; round < 200; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            save_forever(a, b, path, ready[1]);
        }
        close(ready[1]);
        char byte;
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "the saving child did not start";
        close(ready[0]);
        usleep(static_cast<useconds_t>(delay_us(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child ended by itself in round " << round;

        const std::string found = read_file(path);
        ASSERT_TRUE(found == text_a || found == text_b) << "round " << round << " left:\n" << found;

        // A killed save may leave its temporary file behind; the next save
        // of the file removes it.
        for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
            leftovers += entry.path() != path;
        }
        save_config(a, path);
        ASSERT_EQ(dir.entries(), std::set<std::string>{"Zelvoth.cfg"}) << "round " << round;
    }
    // Not a check of the writer: shows that the kills met saves half-way.
    std::cout << leftovers << " of 200 kills left a temporary file\n";
}

}  // namespace
