/*
 * The streams need no connecting here, and there is no system error box.
 */
#include "console.h"

namespace zelvoth {

void connect_console_streams() {}

bool show_system_error_box(const std::string&, const std::string&) {
    return false;
}

}  // namespace zelvoth
