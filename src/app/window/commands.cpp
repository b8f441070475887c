#include "commands.h"

#include <optional>
#include <ostream>
#include <utility>

#include "form_transfer.h"
#include "gcode_file.h"
#include "settings.h"
#include "settings_file.h"

namespace zelvoth::app {

void save_config(SettingClass& config, const Toplevel& form, const std::string& path,
                 std::ostream& console) {
    read_form(config, form);
    zelvoth::save_config(config, path, console);
}

std::optional<std::string> update_and_create(SettingClass& config, const Toplevel& form,
                                             const AskSavePath& ask, std::ostream& console) {
    updatesettings(config, form);
    return creategcode(config, ask, console);
}

std::optional<std::string> creategcode(const SettingClass& config, const AskSavePath& ask,
                                       std::ostream& console) {
    console << "started creategcode\n" << std::flush;
    std::optional<std::string> chosen;
    // The save dialog answers "" when it is cancelled.
    const auto chosen_path = [&ask, &chosen](const std::string& suggested_name) {
        std::string path = ask(suggested_name);
        chosen = path.empty() ? std::nullopt : std::optional<std::string>(std::move(path));
        return chosen;
    };
    if (!generate_gcode_file(config, chosen_path, ProgramStaging::in_memory)) {
        return std::nullopt;
    }
    console << "stopped creategcode\n" << std::flush;
    return chosen;
}

}  // namespace zelvoth::app
