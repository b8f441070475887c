// zelvoth-gcode: the calibration G-code from the command line (--help lists the options).
#include <iostream>
#include <string>
#include <vector>

#include "gcode_cli.h"
#include "output_buffer.h"
#include "platform.h"

int main(int argc, char** argv) {
    // G-code can run to tens of megabytes; unsynchronised streams buffer it.
    std::ios::sync_with_stdio(false);
    // It reaches standard output in blocks of OutputBuffer's size, which a
    // pipe then takes whole.
    zelvoth::widen_standard_output_pipe(zelvoth::OutputBuffer::block_size);
    const std::vector<std::string> args = zelvoth::program_arguments(argc, argv);
    return zelvoth::run_gcode_cli(args, std::cout, std::cerr);
}
