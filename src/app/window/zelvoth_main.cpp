// zelvoth: the K-factor calibration window. It takes no arguments beyond
// --help and --version, and keeps its settings in Zelvoth.cfg in the
// working directory.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "application.h"
#include "ascii_text.h"
#include "console.h"
#include "program_names.h"
#include "settings_file.h"
#include "tk_dialog.h"
#include "versionstring.h"

namespace {

using zelvoth::window_program_name;

std::string help_text() {
    const std::string settings_file = zelvoth::settings_file_name;
    const std::string gcode_program = zelvoth::gcode_program_name;
    return std::string("Usage: ") + window_program_name +
           "\nOpens the K-factor calibration window. Its settings are kept in " + settings_file +
           "\nin the working directory; " + gcode_program +
           " writes the same G-code from the\ncommand line.\n"
           "\n"
           "  -h, --help   print this text and exit\n"
           "  --version    print the program's name and version and exit\n";
}

// The answer to the command line, or -1 when the window is to open.
int answer_arguments(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::cout << help_text() << std::flush;
            return std::cout ? 0 : 1;
        }
        if (arg == "--version") {
            std::cout << window_program_name << " from " << zelvoth::versionstring << '\n'
                      << std::flush;
            return std::cout ? 0 : 1;
        }
        std::cerr << window_program_name << ": unexpected argument \"" << arg
                  << "\": the window takes no arguments\nTry '" << window_program_name
                  << " --help'.\n";
        return 2;
    }
    return -1;
}

// A start that fails says why on standard error and in an error box: the
// system's own where there is one (Windows), else Tk's when Tk can start.
void report_start_failure(const std::string& reason) {
    std::cerr << window_program_name << ": cannot start: " << reason << '\n' << std::flush;
    const std::string title = "Cannot start Zelvoth";
    const std::string message = zelvoth::capitalized(reason);
    if (!zelvoth::show_system_error_box(title, message)) {
        zelvoth::tk::show_lone_message_box({"", "error", title, message});
    }
}

}  // namespace

int main(int argc, char** argv) {
    zelvoth::connect_console_streams();
    if (const int status = answer_arguments(argc, argv); status >= 0) {
        return status;
    }
    // Console lines reach a pipe at once and in order with standard error.
    std::cout << std::unitbuf;
    try {
        zelvoth::app::Application application(std::cout);
        application.run();
    } catch (const std::exception& e) {
        report_start_failure(e.what());
        return 1;
    }
    return 0;
}
