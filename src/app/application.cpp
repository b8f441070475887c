#include "application.h"

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "gui_support.h"
#include "runtime_info.h"
#include "save_dialog.h"
#include "settings.h"
#include "startup.h"
#include "tk_command.h"
#include "tk_interp.h"
#include "toplevel.h"

namespace zelvoth::app {

// The state of the running program.
const std::string configPath = "Zelvoth.cfg";
SettingClass currentConfig;
SettingClass defaultConfig;
std::unique_ptr<tk::Interp> root;
std::unique_ptr<Toplevel> top;

namespace {

tk::Widget root_window() {
    return tk::Widget{root.get(), "."};
}

// Drops the form and the interpreter, and every reference to them, when
// run() ends for whatever reason: the form before the interpreter it uses.
struct CloseWindow {
    ~CloseWindow() {
        gui_support::forget();
        top.reset();
        root.reset();
    }
};

std::string on_save(const std::vector<std::string>&) {
    save_config(currentConfig, *top, configPath, std::cout);
    return "";
}

std::string on_generate(const std::vector<std::string>&) {
    const AskSavePath ask = [](const std::string& suggested_name) {
        return ask_gcode_path(root_window(), suggested_name);
    };
    update_and_create(currentConfig, *top, ask, std::cout);
    return "";
}

}  // namespace

void run() {
    currentConfig = SettingClass();
    load_settings(currentConfig, configPath, std::cout);
    defaultConfig = SettingClass();

    const CloseWindow close_window;
    root = std::make_unique<tk::Interp>();
    std::cout << runtime_line() << '\n' << tcl_tk_line(root->patchlevel()) << '\n' << std::flush;

    gui_support::set_Tk_var();
    top = std::make_unique<Toplevel>(root_window());
    gui_support::init(root_window(), *top);
    top->attach();
    fill_form(*top, currentConfig, defaultConfig, configPath, std::cout);
    top->revalidate_all();

    // Bound only now, so that no command can run on a half-built form.
    const tk::Command save(*root, on_save);
    const tk::Command generate(*root, on_generate);
    top->btn_SaveConfig.configure({"-command", save.name()});
    top->btn_Generate.configure({"-command", generate.name()});

    root->mainloop();
}

}  // namespace zelvoth::app
