// The fixed parts of the calibration program: the start and end blocks, the
// retraction lines, and the values derived from the record that they and
// the layers share.
#pragma once

#include <string>

#include "settings.h"

namespace zelvoth {

// Heating, homing (with the autoleveling line when on), absolute modes, the
// first Z and the fan: twelve or thirteen lines, each ending in a line feed.
std::string start_block(const SettingClass& config);

// Heaters and fan off, a 5 mm lift (after one retraction when the layers did
// not retract) and the move to X0 Y0. The last line has no line feed.
std::string end_block(const SettingClass& config);

// "G1 E-<length> F<speed × 60>\n".
std::string retraction_line(const SettingClass& config);

// "G1 E0 F<speed × 60>\n".
std::string deretraction_line(const SettingClass& config);

}  // namespace zelvoth
