// The command line of zelvoth-gcode, read into options.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "paper.h"

namespace zelvoth {

struct GcodeCliOptions {
    std::optional<std::string> config_path;                     // -c, --config FILE
    std::optional<std::string> import_path;                     // --import FILE
    bool import_report = false;                                 // --import-report
    std::vector<std::pair<std::string, std::string>> settings;  // --set KEY=VALUE, in order
    std::optional<std::string> output;                          // -o, --output FILE, "-" for stdout
    bool print_config = false;
    bool help = false;                      // -h, --help
    bool version = false;                   // --version
    bool summary = false;                   // --summary
    std::optional<std::string> preview;     // --preview FILE.svg or FILE.pdf
    std::optional<Paper> paper;             // --paper NAME, for a PDF preview
    std::optional<std::string> k_at;        // --k-at HEIGHT, as typed
    std::optional<double> density;          // --density G_PER_CM3, for --summary
    std::optional<double> refine;           // --refine K: a finer K series around K
    bool allow_off_bed = false;             // --allow-off-bed
    bool results = false;                   // --results FILE...
    std::vector<std::string> result_files;  // the settings files --results reads
    std::optional<std::string> write_k;     // --write-k FILE
    std::optional<std::string> k;           // --k K, as typed, for --write-k
    bool dry_run = false;                   // --dry-run, for --write-k
};

// A command line that cannot be read; the message says what is wrong in
// one line.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads the arguments after the program name. A long option's value is the
// next argument or follows "=" ("--output=-"); a short option's value is
// the next argument or follows it at once ("-ofile"). "--" ends the
// options; the program takes no other arguments but the files of --results. --help and --version
// end the reading where they stand, so what follows them is not checked. Throws UsageError for an
// unknown option, a missing value, a value given to an option that takes none, a --set without "=",
// an option given twice that may be given once, and options that do not go together.
GcodeCliOptions parse_gcode_cli_arguments(const std::vector<std::string>& args);

// The help text, ending in a line feed.
std::string gcode_cli_usage();

}  // namespace zelvoth
