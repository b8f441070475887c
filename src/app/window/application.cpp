#include "application.h"

#include <ostream>
#include <vector>

#include "commands.h"
#include "error_box.h"
#include "form_transfer.h"
#include "runtime_info.h"
#include "save_dialog.h"
#include "startup.h"
#include "tk_dialog.h"
#include "window_icon.h"

namespace zelvoth::app {
namespace {

// A new record with the settings file read into it, or written from it.
SettingClass loaded_settings(const std::string& path, std::ostream& console) {
    SettingClass config;
    load_settings(config, path, console);
    return config;
}

}  // namespace

Application::Application(std::ostream& console)
    : console_(console), currentConfig(loaded_settings(configPath, console)), root{&interp_, "."} {
    console_ << runtime_line() << '\n' << tcl_tk_line(interp_.patchlevel()) << '\n' << std::flush;
    gui::show_window_icon(interp_);
    tk::hide_hidden_files(interp_);

    top = gui::build_form(root, support_);
    top->attach();
    fill_form(*top, currentConfig, defaultConfig, configPath, console_);
    top->revalidate_all();

    // Bound only now, so that no command can run on a half-built form.
    save_command_ = tk::Command(interp_, [this](const std::vector<std::string>&) {
        run_command(&Application::on_save, save_command_, "Cannot save the configuration");
        return std::string();
    });
    generate_command_ = tk::Command(interp_, [this](const std::vector<std::string>&) {
        run_command(&Application::on_generate, generate_command_, "Cannot generate the G-code");
        return std::string();
    });
    top->btn_SaveConfig.configure({"-command", save_command_.name()});
    top->btn_Generate.configure({"-command", generate_command_.name()});
}

void Application::run() {
    interp_.mainloop();
}

void Application::run_command(void (Application::*command)(), const tk::Command& handle,
                              const char* failure_title) {
    try {
        (this->*command)();
    } catch (const std::exception& failure) {
        tk::Interp::report_current_exception(*interp_.core(), handle.name());
        if (const auto* unreadable = dynamic_cast<const FormReadError*>(&failure)) {
            read_fault_.show(*top, *unreadable);
        } else {
            tk::show_message_box(interp_,
                                 {root.path, "error", failure_title, sentence(failure.what())});
        }
    }
}

void Application::on_save() {
    save_config(currentConfig, *top, configPath, console_);
}

void Application::on_generate() {
    const AskSavePath ask = [this](const std::string& suggested_name) {
        return ask_gcode_path(root, suggested_name);
    };
    update_and_create(currentConfig, *top, ask, console_);
}

}  // namespace zelvoth::app
