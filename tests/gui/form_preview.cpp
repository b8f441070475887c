// Test helper: the main window as the application shows it after start-up
// with the factory settings (live checks attached, form filled, full
// revalidation), without the settings file or button commands. Used by
// scripts/window-screenshot.sh.
#include <iostream>

#include "settings.h"
#include "toplevel.h"

int main() {
    try {
        zelvoth::tk::Interp interp;
        zelvoth::Toplevel top({&interp, "."});
        top.attach();
        top.updateUI(zelvoth::SettingClass());
        top.revalidate_all();
        interp.mainloop();
    } catch (const std::exception& e) {
        std::cerr << "form-preview: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
