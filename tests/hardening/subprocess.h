// Child processes for tests: a program run with its arguments passed as
// separate words (no shell), and a function run in a forked child under a
// watchdog, so a call that blocks fails the test instead of hanging it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace zelvoth_test {

struct ProcessResult {
    int exit_code = -1;  // -1 when the process did not exit normally
    std::string out;
    std::string err;
};

// Standard output goes to `stdout_path` when one is given (result.out then
// stays empty), else it is collected.
ProcessResult run_process(const std::string& program, const std::vector<std::string>& args,
                          const std::string& working_dir, const std::string& stdout_path = "");

// Runs `body` in a forked child and gives its exit code, or nullopt when it
// was still running after `seconds` (it is then killed) or did not exit
// normally.
std::optional<int> run_in_child(const std::function<int()>& body, int seconds);

}  // namespace zelvoth_test
