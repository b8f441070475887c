#include "startup.h"

#include <exception>

#include "form_transfer.h"
#include "platform.h"
#include "settings.h"
#include "settings_file.h"
#include "toplevel.h"

namespace zelvoth::app {

// An entry that is a directory makes the read fail and then the write, which
// ends start-up with its message.
void load_settings(SettingClass& config, const std::string& path, std::ostream& console) {
    if (!entry_exists(path)) {
        save_config(config, path, console);
        return;
    }
    try {
        read_config(config, path, console);
    } catch (const std::exception&) {
        save_config(config, path, console);
    }
}

void fill_form(Toplevel& form, SettingClass& config, const SettingClass& defaults,
               const std::string& path, std::ostream& console) {
    try {
        form.updateUI(config);
    } catch (const FormIndexError&) {
        save_config(defaults, path, console);
        read_config(config, path, console);
        form.updateUI(config);
    }
}

}  // namespace zelvoth::app
