// The text of Help > Reading the print: how to read the printed calibration
// wall of the current settings, with their K levels, their band marks and
// the K of the measured height.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "settings.h"

namespace zelvoth {

// At most this many K levels get a row; a line tells how many more follow.
inline constexpr std::size_t reading_table_most_rows = 200;

// The text of Help > Reading the print for `config`; `measured_height`
// is the height text the window's K calculator holds ("" when empty).
// Plain text for a read-only window: lines of at most about 78 characters,
// no tabs. Settings that make no program get a table that says why.
std::string reading_the_print(const SettingClass& config, std::string_view measured_height);

}  // namespace zelvoth
