// The text of Help > Reading the print: how to read the printed calibration
// wall of the current settings, with their K levels, their band marks and
// the K of the measured height.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "k_factor_report.h"
#include "program_figures.h"
#include "settings.h"
#include "wall_picture.h"

namespace zelvoth {

// At most this many K levels get a row; a line tells how many more follow.
inline constexpr std::size_t reading_table_most_rows = 200;

// The walk of the program of a record that Reading the print reads: the
// program's figures (or why the record makes none), the rows of its table
// of levels and the figures of its picture. A window that follows the form
// walks again only when the settings change, not when the height does.
struct ReadingWalk : WalkedProgram {
    std::string rows;  // the first reading_table_most_rows levels
    WallDrawing drawing;
};
ReadingWalk walk_for_reading(const SettingClass& config);

// The text of Help > Reading the print for `config` and its walk;
// `measured_height` is the height text the window's K calculator holds
// ("" when empty). Plain text for a read-only window: lines of at most
// about 78 characters, no tabs. Settings that make no program get a table
// that says why.
std::string reading_the_print(const SettingClass& config, const ReadingWalk& walk,
                              std::string_view measured_height);
std::string reading_the_print(const SettingClass& config, std::string_view measured_height);

// The line the picture draws at `measured_height`, with its K as the
// calculator gives it; nullopt when the height gives no K or lies off the
// printed wall (the text says why).
std::optional<HeightLine> measured_height_line(const SettingClass& config, const ReadingWalk& walk,
                                               std::string_view measured_height);

}  // namespace zelvoth
