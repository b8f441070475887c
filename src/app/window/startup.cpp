#include "startup.h"

#include <exception>

#include "commands.h"
#include "config_extras.h"
#include "form_transfer.h"
#include "platform.h"
#include "settings.h"
#include "toplevel.h"

namespace zelvoth::app {

// An entry that is a directory makes the read fail and then the write, which
// ends start-up with its message.
std::vector<SettingsWarning> load_settings(SettingClass& config, const std::string& path,
                                           std::ostream& console, std::ostream& notes) {
    if (!entry_exists(path)) {
        write_settings(config, path, console);
        return {};
    }
    std::vector<SettingsWarning> warnings;
    try {
        warnings = read_config(config, path).warnings;
        notes << warnings_text(warnings) << std::flush;
        tell_loaded(console);
    } catch (const ConfigReadError& error) {
        warnings = error.warnings;
        notes << warnings_text(warnings) << std::flush;
        write_settings(config, path, console);
    } catch (const std::exception&) {
        write_settings(config, path, console);
    }
    return warnings;
}

void fill_form(Toplevel& form, SettingClass& config, const SettingClass& defaults,
               const std::string& path, std::ostream& console) {
    try {
        form.updateUI(config);
    } catch (const FormIndexError&) {
        // The form holds none of the extras but the measured height, which
        // a short tuple never fails: they stay in the file the factory
        // values replace.
        SettingClass repaired = defaults;
        copy_extras(config, repaired);
        write_settings(repaired, path, console);
        read_config(config, path);
        tell_loaded(console);
        form.updateUI(config);
    }
}

}  // namespace zelvoth::app
