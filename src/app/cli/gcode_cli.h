// zelvoth-gcode: the calibration G-code written from the command line,
// without the window.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

namespace zelvoth {

constexpr int exit_written = 0;  // also --help and --version
constexpr int exit_failed = 1;   // nothing written; an earlier output file is intact
constexpr int exit_usage = 2;    // bad arguments

// Standard output takes the G-code in blocks of this size; a pipe there is
// widened to hold four of them, so that the program goes on making the next
// block while the reader takes those before.
constexpr std::size_t standard_output_block_size = std::size_t{256} << 10;
constexpr std::size_t standard_output_pipe_size = 4 * standard_output_block_size;

// Runs the tool with the arguments after the program name, in the working
// directory. G-code for "--output -" and --print-config go to `out`, the
// report line and every error to `err`. Returns the exit status.
int run_gcode_cli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace zelvoth
