#include "startup.h"

#include <exception>

#include "form_transfer.h"
#include "platform.h"
#include "settings.h"
#include "toplevel.h"

namespace zelvoth::app {

// An entry that is a directory makes the read fail and then the write, which
// ends start-up with its message.
void load_settings(SettingClass& config, const std::string& path, std::ostream& console) {
    if (!entry_exists(path)) {
        config.save_config(path, console);
        return;
    }
    try {
        config.read_config(path, console);
    } catch (const std::exception&) {
        config.save_config(path, console);
    }
}

void fill_form(Toplevel& form, SettingClass& config, const SettingClass& defaults,
               const std::string& path, std::ostream& console) {
    try {
        form.updateUI(config);
    } catch (const FormIndexError&) {
        defaults.save_config(path, console);
        config.read_config(path, console);
        form.updateUI(config);
    }
}

}  // namespace zelvoth::app
