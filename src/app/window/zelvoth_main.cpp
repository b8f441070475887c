// zelvoth: the K-factor calibration window. It takes no arguments beyond
// --documents, --help and --version, and keeps its settings in Zelvoth.cfg
// in the working directory, which --documents makes the folder Zelvoth of
// the user's documents folder.
#include <exception>
#include <iostream>
#include <string>
#include <string_view>

#include "application.h"
#include "console.h"
#include "error_box.h"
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
           " [--documents]\nOpens the K-factor calibration window. Its settings are kept in " +
           settings_file + "\nin the working directory; " + gcode_program +
           " writes the same G-code from the\ncommand line.\n"
           "\n"
           "  --documents  work in the folder " +
           documents_folder_name +
           " of the documents folder, made when\n"
           "               missing, as the desktop menu's entry does\n"
           "  -h, --help   print this text and exit\n"
           "  --version    print the program's name and version and exit\n";
}

// The answer to the command line, or -1 when the window is to open;
// sets `documents` when it is to open in the documents folder.
int answer_arguments(int argc, char** argv, bool& documents) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--documents") {
            documents = true;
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
        std::cerr << window_program_name << ": unexpected argument \"" << arg << "\"\nTry '"
                  << window_program_name << " --help'.\n";
        return 2;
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
    bool documents = false;
    if (const int status = answer_arguments(argc, argv, documents); status >= 0) {
        return status;
    }
    if (documents) {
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
        zelvoth::app::Application application(std::cout);
        application.run();
    } catch (const std::exception& e) {
        report_start_failure(e.what());
        return 1;
    }
    return 0;
}
