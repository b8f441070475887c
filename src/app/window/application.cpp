#include "application.h"

#include <ostream>
#include <string_view>
#include <utility>
#include <vector>

#include "commands.h"
#include "error_box.h"
#include "file_paths.h"
#include "form_refusals.h"
#include "form_transfer.h"
#include "gcode_error.h"
#include "gcode_file.h"
#include "off_bed_question.h"
#include "preview_file.h"
#include "print_footprint.h"
#include "program_figures.h"
#include "runtime_info.h"
#include "save_dialog.h"
#include "settings_dialogs.h"
#include "startup.h"
#include "status_texts.h"
#include "tk_dialog.h"
#include "unsaved_changes.h"
#include "versionstring.h"
#include "window_icon.h"
#include "window_title.h"

namespace zelvoth::app {
namespace {

// A new record with the settings file read into it, or written from it;
// what the read met goes to `read`.
SettingClass loaded_settings(const std::string& path, const Console& console, SettingsRead& read) {
    SettingClass config;
    read = load_settings(config, path, console.lines, console.notes);
    return config;
}

// The settings of a file read as start-up reads them, with what the read met.
struct SettingsToOpen {
    SettingClass config;
    SettingsRead read;
};

// Reads the file at `path` as start-up does, its notes printed on `notes`.
// A file that cannot be read, or whose structure does not read, throws
// ConfigReadError naming the file and the line.
SettingsToOpen settings_to_open(const std::string& path, std::ostream& notes) {
    SettingsToOpen loaded;
    try {
        loaded.read.read = read_config_tolerant(loaded.config, path);
    } catch (const ConfigReadError& error) {
        notes << warnings_text(error.warnings) << std::flush;
        throw;
    }
    notes << read_notes(path, loaded.read) << std::flush;
    return loaded;
}

// Sets a flag for as long as it lives, however the scope ends.
class RaisedFlag {
public:
    explicit RaisedFlag(bool& flag) : flag_(flag) { flag_ = true; }
    RaisedFlag(const RaisedFlag&) = delete;
    RaisedFlag& operator=(const RaisedFlag&) = delete;
    ~RaisedFlag() { flag_ = false; }

private:
    bool& flag_;
};

}  // namespace

Application::Application(Console console, std::string start_file)
    : console_(console),
      start_file_(std::move(start_file)),
      currentConfig(loaded_settings(configPath, console, startup_read_)),
      root{&interp_, "."} {
    console_.lines << runtime_line() << '\n'
                   << tcl_tk_line(interp_.patchlevel()) << '\n'
                   << std::flush;
    gui::show_window_icon(interp_);
    tk::hide_hidden_files(interp_);

    // The menu bar comes first, so that the form's window is placed on the
    // screen with it. Its commands cannot run before the event loop does.
    build_menus();
    top = gui::build_form(root, support_);
    // Where the window manager draws the frame, its size is known only
    // once the window is shown.
    on_screen_ = std::make_unique<tk::KeepOnScreen>(interp_, root.path);
    top->attach();
    top->updateUI(currentConfig);
    top->revalidate_all();
    fast_speed_check_ = std::make_unique<FastSpeedCheck>(
        *top, [this] { return read_form(currentConfig, *top).record; },
        [this](const std::string& reason) { menu_bar_->show_note(calibration_menu_, reason); });
    // Once every check has coloured the form.
    read_fault_.show_unread(*top, unread_keys(startup_read_.read));
    // The check has just judged the form; only the menu's tick is left.
    band_marks_var_.set(currentConfig.band_marks);
    open_as(configPath);
    if (const std::string notes = read_notes(configPath, startup_read_); !notes.empty()) {
        top->show_status(opened_status(configPath, notes));
    }

    // Bound only now, so that no command can run on a half-built form.
    save_command_ = tk::Command(interp_, [this](const std::vector<std::string>&) {
        run_command(&Application::on_save, save_refused);
        return std::string();
    });
    generate_command_ = tk::Command(interp_, [this](const std::vector<std::string>&) {
        run_command(&Application::on_generate, generate_refused);
        return std::string();
    });
    top->btn_SaveConfig.configure({"-command", save_command_.name()});
    top->btn_Generate.configure({"-command", generate_command_.name()});
    close_command_ = tk::Command(interp_, [this](const std::vector<std::string>&) {
        run_command(&Application::on_close, close_refused);
        return std::string();
    });
    interp_.call(
        {"wm", "protocol", root.path, "WM_DELETE_WINDOW", tk::Word::list({close_command_.name()})});
}

void Application::run() {
    show_read(configPath, startup_read_);
    startup_read_ = SettingsRead();
    if (!start_file_.empty()) {
        // Opened once the window is shown, so that a failure's box has it
        // as owner and takes the keyboard focus from it.
        interp_.call({"update"});
        run_command(&Application::open_start_file, open_refused);
    }
    interp_.mainloop();
}

void Application::show_read(const std::string& path, const SettingsRead& read) {
    const ReadBox box = read_box(file_name_of(path), read);
    if (box.title.empty()) {
        return;
    }
    tk::show_message_box(interp_, {root.path, "warning", box.title, box.message, box.detail});
}

void Application::run_command(void (Application::*command)(), const Refusal& refusal) {
    try {
        (this->*command)();
    } catch (const std::exception&) {
        report_failure(refusal);
    }
}

void Application::report_failure(const Refusal& refusal) {
    try {
        throw;
    } catch (const FormRefusal& refused) {
        show_refusal(refusal, refused.what());
        // Marked once the box is gone, so that the field keeps the focus.
        read_fault_.show(*top, refused.faults().front().widget);
    } catch (const std::exception& failure) {
        show_refusal(refusal, failure.what());
    }
}

void Application::show_refusal(const Refusal& refusal, const std::string& why) {
    const std::string status = refused_status(refusal.status, why);
    console_.notes << status << '\n' << std::flush;
    top->show_status(status);
    tk::show_message_box(interp_, {root.path, "error", refusal.title, sentence(why)});
}

void Application::open_as(const std::string& path) {
    configPath = path;
    saved_config_ = read_form(currentConfig, *top).record.value_or(currentConfig);
    interp_.call({"wm", "title", root.path, window_title(configPath, settings_file_name)});
}

bool Application::settle_unsaved_changes() {
    if (asking_) {
        return false;  // a second request while the question is open
    }
    const std::optional<SettingClass> record = read_form(currentConfig, *top).record;
    if (!holds_changes(record, saved_config_)) {
        return true;
    }
    const bool used_by_gcode = record && generated_config_ && *record == *generated_config_;
    UnsavedAnswer answer = UnsavedAnswer::cancel;
    {
        const RaisedFlag asking(asking_);
        answer = ask_about_unsaved_changes(root, file_name_of(configPath), used_by_gcode);
    }
    if (answer == UnsavedAnswer::save) {
        try {
            on_save();
        } catch (const std::exception&) {
            report_failure(save_refused);
            return false;
        }
    }
    return answer != UnsavedAnswer::cancel;
}

void Application::on_save() {
    currentConfig = form_settings();
    write_settings(currentConfig, configPath, console_.lines);
    // The lines that did not read are gone from the file.
    read_fault_.clear();
    saved_config_ = currentConfig;
    top->show_status(saved_status(configPath));
}

void Application::on_save_as() {
    // A form without a record stops the command before the dialog opens.
    currentConfig = form_settings();
    const std::optional<std::string> path = ask_settings_to_save(root, configPath);
    if (!path) {
        return;
    }
    write_settings(currentConfig, *path, console_.lines);
    read_fault_.clear();
    open_as(*path);
    top->show_status(saved_status(*path));
}

void Application::on_open() {
    const std::optional<std::string> path = ask_settings_to_open(root, configPath);
    if (!path) {
        return;
    }
    // Read before the question: a file that cannot be used changes nothing
    // and asks nothing. "Configuration loaded" waits until it is used.
    SettingsToOpen loaded = settings_to_open(*path, console_.notes);
    if (!settle_unsaved_changes()) {
        return;
    }
    if (same_file(*path, configPath)) {
        // The answer may just have saved the form to this very file.
        loaded = settings_to_open(*path, console_.notes);
    }
    take_opened(std::move(loaded.config), *path, loaded.read);
}

void Application::open_start_file() {
    SettingsToOpen loaded = settings_to_open(start_file_, console_.notes);
    take_opened(std::move(loaded.config), start_file_, loaded.read);
}

void Application::take_opened(SettingClass loaded, const std::string& path,
                              const SettingsRead& read) {
    if (read.read.unread.empty()) {
        tell_loaded(console_.lines);
    }
    currentConfig = std::move(loaded);
    read_fault_.clear();
    top->updateUI(currentConfig);
    top->revalidate_all();
    show_extras();
    read_fault_.show_unread(*top, unread_keys(read.read));
    generated_config_.reset();
    open_as(path);
    top->show_status(opened_status(path, read_notes(path, read)));
    show_read(path, read);
}

// Prints "started creategcode", builds the whole program in memory, asks
// whether to write a print that leaves the bed, asks for a path and writes
// the program there, then prints "stopped creategcode". A field that does
// not read, or a value that breaks its setting's rule, stops it before
// anything is printed; a "no" or a cancelled question writes nothing and
// prints nothing more. The program is made and the record checked once: the
// status line's figures are read from the program as it is built, and the
// bed check works from its geometry.
void Application::on_generate() {
    currentConfig = form_settings();
    refuse_form_faults(*top, currentConfig);
    console_.lines << "started creategcode\n" << std::flush;
    ProgramWalk walk(currentConfig);
    bool walked = true;
    const auto read = [&walk, &walked](std::string_view chunk) {
        if (walked) {
            try {
                walk.feed(chunk);
            } catch (const GcodeError&) {
                walked = false;
            }
        }
    };
    std::optional<std::string> chosen;
    // Asked once the settings have passed every check: a print that leaves
    // the bed is written only when the user says so, then the save dialog.
    const auto ask = [this, &chosen](const std::string& suggested_name) {
        if (const std::optional<std::string> off_bed = print_off_bed(currentConfig)) {
            if (!ask_to_write_off_bed(root, *off_bed)) {
                return chosen;
            }
        }
        chosen = ask_gcode_path(root, suggested_name, configPath);
        return chosen;
    };
    if (generate_gcode_file(currentConfig, ask, ProgramStaging::in_memory, read)) {
        console_.lines << "stopped creategcode\n" << std::flush;
        generated_config_ = currentConfig;
        std::optional<ProgramFigures> figures;
        if (walked) {
            try {
                figures = walk.finish();
            } catch (const GcodeError&) {
                // The status line then names the file without figures.
            }
        }
        top->show_status(
            wrote_program_status(*chosen, figures ? &*figures : nullptr, currentConfig));
    }
}

SettingClass Application::form_settings() const {
    FormReading reading = read_form(currentConfig, *top);
    if (!reading.record) {
        throw FormRefusal(std::move(reading.faults));
    }
    return std::move(*reading.record);
}

void Application::show_extras() {
    band_marks_var_.set(currentConfig.band_marks);
    fast_speed_check_->update();
}

void Application::on_save_preview() {
    const SettingClass record = form_settings();
    // Checked before the question, so settings that make no print ask nothing.
    const ProgramFigures figures = walk_program(record);
    const std::optional<std::string> path = ask_preview_path(root, configPath);
    if (!path) {
        return;
    }
    write_preview_file(record, figures, *path, default_paper());
    console_.lines << "wrote preview \"" << *path << "\"\n" << std::flush;
    top->show_status(wrote_file_status(*path));
}

void Application::on_close() {
    if (settle_unsaved_changes()) {
        interp_.call({"destroy", root.path});
    }
}

void Application::on_about() {
    tk::show_message_box(
        interp_, {root.path, "info", "About Zelvoth", "Zelvoth " + std::string(program_version),
                  "Writes G-code test prints that calibrate the pressure-advance K-factor of a "
                  "filament 3D printer.\n\nMIT License"});
}

}  // namespace zelvoth::app
