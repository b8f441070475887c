// Runs each zelvoth-gcode test in a fresh working directory of its own.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gcode_cli.h"
#include "support/temp_dir.h"

namespace zelvoth {

class GcodeCliTest : public testing::Test {
protected:
    void SetUp() override {
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(directory_.path());
    }
    void TearDown() override { std::filesystem::current_path(previous_); }

    struct Result {
        int status;
        std::string out;
        std::string err;
    };

    static Result run(const std::vector<std::string>& args) {
        std::ostringstream out, err;
        const int status = run_gcode_cli(args, out, err);
        return {status, out.str(), err.str()};
    }

    // Names in the working directory.
    std::set<std::string> entries() const { return directory_.entries(); }

    static bool contains(const std::string& text, const std::string& part) {
        return text.find(part) != std::string::npos;
    }

    static std::size_t count_lines(const std::string& text) {
        std::size_t n = 0;
        for (char c : text) {
            n += c == '\n';
        }
        return n;
    }

private:
    test::TempDir directory_;  // outlives TearDown, so it goes once the test has left it
    std::filesystem::path previous_;
};

}  // namespace zelvoth
