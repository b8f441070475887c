/*
 * Turns the argument list into GcodeCliOptions in one pass, then rejects combinations that cannot
 * run together. An argument that begins with "--" is split at its first "=". Options that take a
 * value read it from the attached part or consume the next argument, and flags refuse an attached
 * value. Single-use options go through set_once, while --set may repeat and keeps its order. Every
 * usage problem is thrown as UsageError for the caller to report.
 */
#include "gcode_cli_args.h"

#include <cmath>
#include <string_view>

#include "value_text.h"

namespace zelvoth {

namespace {

// Splits "--name=value" into name and value; a bare "--name" has no value.
std::pair<std::string_view, std::optional<std::string>> split_option(std::string_view arg) {
    const std::size_t equals = arg.find('=');
    // Only a "--" argument is split, at its first "=": "--set=a=b" gives "--set" and "a=b", which
    // --set then splits into key "a" and value "b". Anything else is returned whole.
    if (equals == std::string_view::npos || arg.substr(0, 2) != "--") {
        return {arg, std::nullopt};
    }
    return {arg.substr(0, equals), std::string(arg.substr(equals + 1))};
}

// A second value for the same option is refused rather than replacing the first.
void set_once(std::optional<std::string>& slot, std::string value, std::string_view option) {
    if (slot) {
        throw UsageError(std::string(option) + " given more than once");
    }
    slot = std::move(value);
}

double read_density(const std::string& text) {
    const std::optional<double> density = read_real(text);
    // The negated comparison also refuses NaN, and isfinite refuses infinities, so "0", "-1" and
    // "inf" all throw.
    if (!density || !(*density > 0.0) || !std::isfinite(*density)) {
        throw UsageError("--density needs a positive number of g/cm3, got \"" + text + "\"");
    }
    return *density;
}

// Options that would write to the same place or ask for two different runs.
void check_combinations(const GcodeCliOptions& options) {
    const bool reports = options.summary || options.preview;
    if (options.print_config && (reports || options.k_at)) {
        throw UsageError("--print-config does not go with --summary, --preview or --k-at");
    }
    if (options.k_at && (reports || options.output)) {
        throw UsageError(
            "--k-at only calculates K, so --output, --summary and --preview do not go with it");
    }
    // options.output == "-" is false when no --output was given.
    if (options.summary && options.output == "-") {
        throw UsageError("--summary and --output - would both write to standard output");
    }
    if (options.density && !options.summary) {
        throw UsageError("--density goes with --summary");
    }
    // "-" is refused for --preview, unlike --output, where it means standard output.
    if (options.preview == "-") {
        throw UsageError("--preview needs a file name");
    }
}

}  // namespace

GcodeCliOptions parse_gcode_cli_arguments(const std::vector<std::string>& args) {
    GcodeCliOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto [option, attached] = split_option(args[i]);
        // An attached value wins. Otherwise the next argument is taken whatever it looks like, so
        // "--output --summary" sets the output to "--summary". Advancing i keeps the loop from
        // reading that argument again.
        auto take_value = [&]() -> std::string {
            if (attached) {
                return *attached;
            }
            if (i + 1 == args.size()) {
                throw UsageError(std::string(option) + " needs a value");
            }
            return args[++i];
        };
        // --help only sets its flag; later arguments are still read and the combination checks
        // still run.
        if (option == "--help") {
            options.help = true;
        } else if (option == "--print-config" && !attached) {
            options.print_config = true;
        } else if (option == "--config") {
            set_once(options.config_path, take_value(), option);
        } else if (option == "--output") {
            set_once(options.output, take_value(), option);
        } else if (option == "--set") {
            const std::string setting = take_value();
            const std::size_t equals = setting.find('=');
            // "--set a" has no "=" and is refused; "--set a=" gives key "a" with an empty value.
            if (equals == std::string::npos) {
                throw UsageError("--set needs KEY=VALUE, got \"" + setting + "\"");
            }
            options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        } else if (option == "--summary" && !attached) {
            options.summary = true;
        } else if (option == "--preview") {
            set_once(options.preview, take_value(), option);
        } else if (option == "--k-at") {
            set_once(options.k_at, take_value(), option);
        } else if (option == "--density") {
            // Checked by hand because density is stored as a number, not through set_once.
            if (options.density) {
                throw UsageError("--density given more than once");
            }
            options.density = read_density(take_value());
        } else {
            throw UsageError("unknown argument \"" + args[i] + "\"");
        }
    }
    // Checked before check_combinations, so when --print-config meets --output this is the message
    // given.
    if (options.print_config && options.output) {
        throw UsageError("--print-config writes no G-code, so --output does not go with it");
    }
    check_combinations(options);
    return options;
}

std::string gcode_cli_usage() {
    return "Usage: zelvoth-gcode [--config FILE] [--set KEY=VALUE]... [--output FILE|-] "
           "[--print-config]\n"
           "       zelvoth-gcode [--config FILE] [--set KEY=VALUE]... [--summary [--density "
           "G_PER_CM3]]\n"
           "                     [--preview FILE.svg] [--output FILE]\n"
           "       zelvoth-gcode [--config FILE] [--set KEY=VALUE]... --k-at HEIGHT\n"
           "\n"
           "Writes the K-factor calibration G-code for the settings: the factory settings,\n"
           "then FILE (default: Zelvoth.cfg in the working directory, when it exists),\n"
           "then each --set in order. The settings file itself is never written.\n"
           "\n"
           "  --config FILE     read the settings from FILE\n"
           "  --set KEY=VALUE   set one setting as the settings file would, strictly\n"
           "  --output FILE     write the G-code to FILE, or to standard output for '-'\n"
           "                    (default: the suggested name in the working directory)\n"
           "  --print-config    print the resulting settings file text instead\n"
           "  --summary         print a table of the K levels with their layers and heights,\n"
           "                    then lines, height, filament, print time and the fit on the bed\n"
           "  --density G_PER_CM3  filament density for the mass in --summary (default: 1.24, "
           "PLA)\n"
           "  --preview FILE.svg  draw the layers from above and the wall from the side, 1 unit = "
           "1 mm\n"
           "                    (--summary and --preview write G-code only when --output is "
           "given)\n"
           "  --k-at HEIGHT     the K-factor for the measured HEIGHT in mm, as the window "
           "calculates\n"
           "                    it, and the lines that set it on the configured firmware\n"
           "  --help            print this text\n"
           "\n"
           "Exit status: 0 written, 1 failed (no file is left half-written), 2 usage error or "
           "--help.\n";
}

}  // namespace zelvoth
