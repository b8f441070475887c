// The application shell: start-up, the two button commands and the event
// loop of the zelvoth program.
#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "gui.h"
#include "program_names.h"
#include "read_fault_mark.h"
#include "settings.h"
#include "settings_file.h"
#include "tk_command.h"
#include "tk_interp.h"
#include "toplevel.h"

namespace zelvoth::app {

// The running program: it owns the settings records, the interpreter with
// its root window and the form for the whole run. configPath,
// currentConfig, defaultConfig, root and top are the documented names of
// the program's state.
class Application {
public:
    // Start-up: loads or creates the settings file in the working directory,
    // opens the main window filled from it and binds the two buttons. Prints
    // the console lines on `console`. Throws when start-up fails (the
    // settings file cannot be written, Tk cannot start); the window is then
    // never shown.
    explicit Application(std::ostream& console);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Runs the event loop until the main window is closed. Nothing is saved
    // at exit.
    void run();

private:
    void on_save();
    void on_generate();
    // Runs a button's command. A failure is reported on standard error, as
    // every failed callback is, and then shown in the window: an unreadable
    // field is marked, any other failure opens an error message box titled
    // `failure_title`.
    void run_command(void (Application::*command)(), const tk::Command& handle,
                     const char* failure_title);

    std::ostream& console_;
    const std::string configPath = settings_file_name;
    SettingClass currentConfig;
    const SettingClass defaultConfig;
    // Declared in the order of start-up, so they are destroyed in reverse:
    // the commands and the form before the interpreter they use.
    // Named after the program, which makes its windows' class "Zelvoth",
    // the class the desktop menu's entry names.
    tk::Interp interp_{window_program_name};
    tk::Widget root;
    gui_support::Support support_;
    std::unique_ptr<Toplevel> top;
    ReadFaultMark read_fault_;
    tk::Command save_command_;
    tk::Command generate_command_;
};

}  // namespace zelvoth::app
