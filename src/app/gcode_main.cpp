// zelvoth-gcode [--config FILE] [--set KEY=VALUE]... [--output FILE|-] [--print-config]
#include <iostream>
#include <string>
#include <vector>

#include "gcode_cli.h"

int main(int argc, char** argv) {
    // G-code can run to tens of megabytes; unsynchronised streams buffer it.
    std::ios::sync_with_stdio(false);
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zelvoth::run_gcode_cli(args, std::cout, std::cerr);
}
