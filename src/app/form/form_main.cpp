// zelvoth-form: the window on its own, empty, with the key filter on every
// entry and no commands. Useful to look at the layout.
#include <iostream>

#include "gui.h"

int main() {
    try {
        zelvoth::gui::vp_start_gui();
    } catch (const std::exception& e) {
        std::cerr << "zelvoth-form: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
