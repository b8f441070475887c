/*
 * Prints the console lines that follow a settings file being written or read, flushing each at
 * once.
 */
#include "commands.h"

#include <ostream>

#include "settings.h"
#include "settings_file.h"

namespace zelvoth::app {

void write_settings(const SettingClass& config, const std::string& path, std::ostream& console) {
    save_config(config, path);
    // Reached only when save_config returns, so a write that throws prints nothing.
    console << "Configuration saved\n" << std::flush;
}

void tell_loaded(std::ostream& console) {
    console << "Configuration loaded\n" << std::flush;
}

}  // namespace zelvoth::app
