// zelvoth: the K-factor calibration window. It takes --documents, --help,
// --version and the settings file to open, and keeps its settings in
// Zelvoth.cfg in the working directory, which --documents makes the folder
// Zelvoth of the user's documents folder.
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "application.h"
#include "console.h"
#include "error_box.h"
#include "file_paths.h"
#include "platform.h"
#include "program_names.h"
#include "settings_file.h"
#include "versionstring.h"

namespace {

using zelvoth::window_program_name;

// The program's folder in the documents folder, for --documents.
constexpr char documents_folder_name[] = "Zelvoth";

std::string help_text() {
    const std::string settings_file = zelvoth::settings_file_name;
    const std::string gcode_program = zelvoth::gcode_program_name;
    return std::string("Usage: ") + window_program_name +
           " [--documents] [SETTINGS-FILE]\nOpens the K-factor calibration window. Its settings "
           "are kept in " +
           settings_file + "\nin the working directory; " + gcode_program +
           " writes the same G-code from the\ncommand line. Given a SETTINGS-FILE, the window "
           "opens with it, as File > Open\nsettings would.\n"
           "\n"
           "  --documents  work in the folder " +
           documents_folder_name +
           " of the documents folder, made when\n"
           "               missing, as the desktop menu's entry does\n"
           "  -h, --help   print this text and exit\n"
           "  --version    print the program's name and version and exit\n";
}

// What the command line asks for: the window, maybe on a settings file, in
// the documents folder or not.
struct WindowStart {
    bool documents = false;
    std::string settings_file;  // "" for none
};

// The answer to the command line, or -1 when the window is to open as
// `start` says.
int answer_arguments(const std::vector<std::string>& args, WindowStart& start) {
    const auto refuse = [](const std::string& why) {
        std::cerr << window_program_name << ": " << why << "\nTry '" << window_program_name
                  << " --help'.\n";
        return 2;
    };
    for (const std::string& arg : args) {
        if (arg == "--documents") {
            start.documents = true;
            continue;
        }
        if (arg == "--help" || arg == "-h") {
            std::cout << help_text() << std::flush;
            return std::cout ? 0 : 1;
        }
        if (arg == "--version") {
            std::cout << window_program_name << " from " << zelvoth::versionstring << '\n'
                      << std::flush;
            return std::cout ? 0 : 1;
        }
        if (arg.empty() || arg.front() == '-' || !start.settings_file.empty()) {
            return refuse("unexpected argument \"" + arg + "\"");
        }
        // Taken from the working directory of the start, which --documents changes.
        start.settings_file = zelvoth::absolute_path(arg);
    }
    return -1;
}

// A start that fails says why on standard error and in an error box.
void report_start_failure(const std::string& reason) {
    std::cerr << window_program_name << ": cannot start: " << reason << '\n' << std::flush;
    zelvoth::app::show_start_failure(window_program_name, reason);
}

}  // namespace

int main(int argc, char** argv) {
    zelvoth::connect_console_streams();
    WindowStart start;
    if (const int status = answer_arguments(zelvoth::program_arguments(argc, argv), start);
        status >= 0) {
        return status;
    }
    if (start.documents) {
        try {
            zelvoth::enter_folder(zelvoth::documents_folder(documents_folder_name));
        } catch (const zelvoth::FolderError& e) {
            report_start_failure(e.what());
            return 1;
        }
    }
    // Console lines reach a pipe at once and in order with standard error.
    std::cout << std::unitbuf;
    try {
        zelvoth::app::Application application({std::cout, std::cerr}, start.settings_file);
        application.run();
    } catch (const std::exception& e) {
        report_start_failure(e.what());
        return 1;
    }
    return 0;
}
