#include "commands.h"

#include <optional>
#include <ostream>
#include <utility>

#include "form_transfer.h"
#include "gcode_file.h"
#include "print_footprint.h"
#include "settings.h"
#include "settings_file.h"

namespace zelvoth::app {

void save_config(SettingClass& config, const Toplevel& form, const std::string& path,
                 std::ostream& console) {
    read_form(config, form);
    zelvoth::save_config(config, path, console);
}

bool update_and_create(SettingClass& config, const Toplevel& form, const AskSavePath& ask,
                       const ConfirmOffBed& confirm_off_bed, std::ostream& console) {
    updatesettings(config, form);
    return creategcode(config, ask, confirm_off_bed, console);
}

bool creategcode(const SettingClass& config, const AskSavePath& ask,
                 const ConfirmOffBed& confirm_off_bed, std::ostream& console) {
    console << "started creategcode\n" << std::flush;
    // Called once the settings have passed every check. The save dialog
    // answers "" when it is cancelled.
    const auto chosen_path = [&](const std::string& suggested_name) -> std::optional<std::string> {
        if (const std::optional<std::string> off_bed = print_off_bed(config)) {
            if (!confirm_off_bed(*off_bed)) {
                return std::nullopt;
            }
        }
        std::string path = ask(suggested_name);
        return path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
    };
    if (!generate_gcode_file(config, chosen_path, ProgramStaging::in_memory)) {
        return false;
    }
    console << "stopped creategcode\n" << std::flush;
    return true;
}

}  // namespace zelvoth::app
