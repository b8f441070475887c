// Runs each zelvoth-gcode test in a fresh working directory of its own.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/gcode_cli.h"

namespace zelvoth {

class GcodeCliTest : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = testing::TempDir() + "zelvoth-gcode-cli-XXXXXX";
        // mkdtemp replaces the XXXXXX in pattern's own buffer, which is why pattern holds the
        // created name afterwards. ASSERT here stops the test before any file is touched.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        directory_ = pattern;
        previous_ = std::filesystem::current_path();
        // From here on, relative names such as "config.g" resolve inside the fresh directory.
        std::filesystem::current_path(directory_);
    }
    void TearDown() override {
        // The previous directory is restored first, so the test directory is no longer the current
        // one when it is removed.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        // Removal failures are collected in ignored, so a leftover file never throws out of
        // TearDown.
        std::filesystem::remove_all(directory_, ignored);
    }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    static Result run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        // Both output streams and the exit status are captured in memory, without running a
        // separate process.
        const int status = run_gcode_cli(args, out, err);
        return {status, out.str(), err.str()};
    }

    static std::string read(const std::string& name) {
        std::ifstream in(name, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void write(const std::string& name, const std::string& text) {
        std::ofstream(name, std::ios::binary) << text;
    }

    // Names in the working directory.
    std::set<std::string> entries() const {
        std::set<std::string> names;
        // Only the top level is listed, by file name alone; the set makes comparisons independent
        // of order.
        for (const auto& entry : std::filesystem::directory_iterator(directory_)) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static std::size_t count_lines(const std::string& text) {
        std::size_t n = 0;
        // Only '\n' characters are counted, so "a\nb" counts 1.
        for (char c : text) n += c == '\n';
        return n;
    }

private:
    std::filesystem::path directory_;
    std::filesystem::path previous_;
};

}  // namespace zelvoth
