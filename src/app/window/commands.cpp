#include "commands.h"

#include <ostream>

#include "calibration.h"
#include "form_transfer.h"
#include "safe_file.h"
#include "settings.h"

namespace zelvoth::app {

void save_config(SettingClass& config, const Toplevel& form, const std::string& path,
                 std::ostream& console) {
    updatesettings(config, form);
    config.save_config(path, console);
}

void update_and_create(SettingClass& config, const Toplevel& form, const AskSavePath& ask,
                       std::ostream& console) {
    updatesettings(config, form);
    creategcode(config, ask, console);
}

void creategcode(const SettingClass& config, const AskSavePath& ask, std::ostream& console) {
    console << "started creategcode\n" << std::flush;
    const GcodeProgram program = zelvoth::creategcode(config);
    const std::string path = ask(program.filename);
    if (path.empty()) {
        return;
    }

    SafeFileWriter writer(path);
    for (const std::string& block : program.text.blocks()) {
        writer.write(block);
    }
    writer.commit();
    console << "stopped creategcode\n" << std::flush;
}

}  // namespace zelvoth::app
