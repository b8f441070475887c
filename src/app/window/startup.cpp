#include "startup.h"

#include <exception>

#include "config_extras.h"
#include "form_transfer.h"
#include "platform.h"
#include "settings.h"
#include "settings_file.h"
#include "toplevel.h"

namespace zelvoth::app {

// An entry that is a directory makes the read fail and then the write, which
// ends start-up with its message.
void load_settings(SettingClass& config, const std::string& path, std::ostream& console,
                   std::ostream& notes) {
    if (!entry_exists(path)) {
        save_config(config, path, console);
        return;
    }
    try {
        read_config(config, path, console, notes);
    } catch (const std::exception&) {
        save_config(config, path, console);
    }
}

void fill_form(Toplevel& form, SettingClass& config, const SettingClass& defaults,
               const std::string& path, std::ostream& console) {
    try {
        form.updateUI(config);
    } catch (const FormIndexError&) {
        // The form holds none of the extras, so nothing of it is at fault
        // there: they stay in the file the factory values replace.
        SettingClass repaired = defaults;
        copy_extras(config, repaired);
        save_config(repaired, path, console);
        read_config(config, path, console);
        form.updateUI(config);
    }
}

}  // namespace zelvoth::app
