// The command line of zelvoth-gcode, read into options.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace zelvoth {

struct GcodeCliOptions {
    std::optional<std::string> config_path;                     // --config FILE
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
    std::optional<std::string> output;                          // --output FILE, "-" for stdout
    bool print_config = false;
    bool help = false;
    bool summary = false;                // --summary
    std::optional<std::string> preview;  // --preview FILE.svg
    std::optional<std::string> k_at;     // --k-at HEIGHT, as typed
    std::optional<double> density;       // --density G_PER_CM3, for --summary
};

// A command line that cannot be read; the message says what is wrong.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. Each option with a value
// takes it as the next argument or after "=" ("--output=-"). Throws
// UsageError for an unknown option, a missing value, a --set without "=",
// a --config or --output given twice, and --print-config with --output.
// --summary, --preview and --k-at report instead of writing G-code, which
// the first two still write when --output is given; --k-at stands alone.
GcodeCliOptions parse_gcode_cli_arguments(const std::vector<std::string>& args);

// The help text, ending in a line feed.
std::string gcode_cli_usage();

}  // namespace zelvoth
