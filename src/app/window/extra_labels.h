// The words the window gives the extras that its form does not show: the
// labels of their fields in the Calibration menu's dialogs.
#pragma once

#include <string_view>

namespace zelvoth::app {

// The field label of the extra `key` ("Start G-code (in place of heating,
// homing and leveling):"), or nullptr for one no dialog edits.
const char* extra_label(std::string_view key);

}  // namespace zelvoth::app
