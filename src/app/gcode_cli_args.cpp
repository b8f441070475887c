#include "app/gcode_cli_args.h"

#include <string_view>

namespace zelvoth {

namespace {

// Splits "--name=value" into name and value; a bare "--name" has no value.
std::pair<std::string_view, std::optional<std::string>> split_option(std::string_view arg) {
    const std::size_t equals = arg.find('=');
    if (equals == std::string_view::npos || arg.substr(0, 2) != "--") return {arg, std::nullopt};
    return {arg.substr(0, equals), std::string(arg.substr(equals + 1))};
}

void set_once(std::optional<std::string>& slot, std::string value, std::string_view option) {
    if (slot) throw UsageError(std::string(option) + " given more than once");
    slot = std::move(value);
}

}  // namespace

GcodeCliOptions parse_gcode_cli_arguments(const std::vector<std::string>& args) {
    GcodeCliOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        auto [option, attached] = split_option(args[i]);
        auto take_value = [&]() -> std::string {
            if (attached) return *attached;
            if (i + 1 == args.size()) throw UsageError(std::string(option) + " needs a value");
            return args[++i];
        };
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
            if (equals == std::string::npos) throw UsageError("--set needs KEY=VALUE, got \"" + setting + "\"");
            options.settings.emplace_back(setting.substr(0, equals), setting.substr(equals + 1));
        } else {
            throw UsageError("unknown argument \"" + args[i] + "\"");
        }
    }
    if (options.print_config && options.output) {
        throw UsageError("--print-config writes no G-code, so --output does not go with it");
    }
    return options;
}

std::string gcode_cli_usage() {
    return "Usage: zelvoth-gcode [--config FILE] [--set KEY=VALUE]... [--output FILE|-] [--print-config]\n"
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
           "  --help            print this text\n"
           "\n"
           "Exit status: 0 written, 1 failed with nothing written, 2 usage error or --help.\n";
}

}  // namespace zelvoth
