// zelvoth-gcode: the calibration G-code written from the command line,
// without the window.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace zelvoth {

constexpr int exit_written = 0;  // also --help and --version
constexpr int exit_failed = 1;   // nothing written; an earlier output file is intact
constexpr int exit_usage = 2;    // bad arguments

// Runs the tool with the arguments after the program name, in the working
// directory. G-code for "--output -" and --print-config go to `out`, the
// report line and every error to `err`. Returns the exit status.
int run_gcode_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zelvoth
