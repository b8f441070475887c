// The fixed parts of the calibration program: the start and end blocks, the
// retraction lines, and the values derived from the record that they and
// the layers share.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "settings.h"

namespace zelvoth {

// Heating, homing (with the autoleveling line when on), the acceleration
// when one is set, absolute modes, the first Z and the fan: twelve lines or
// more, each ending in a line feed. A start_gcode takes the place of the
// heating, homing and leveling lines; the rest stays, so the program runs
// right whatever that text does.
std::string start_block(const SettingClass& config);

// Heaters and fan off, a 5 mm lift (after one retraction when the layers did
// not retract), the move to X0 Y0 and a comment line on what the print
// leaves set on the printer; every line ends in a line feed. An end_gcode
// takes the place of the lines that turn heaters and fan off and comes
// last, after the program's own lines: a text that ends by turning the
// motors off then leaves no move after it. `last_k` is the K as the last
// K command wrote it ("0.200"), or nullopt when there is none.
std::string end_block(const SettingClass& config, const std::optional<std::string>& last_k);

// What the print leaves set on the printer, as the values read: "K 0.200
// (the last level's)", then ", acceleration 3000 mm/s2" when one is set.
// Without a K level the K is the start block's 0.
std::string left_set_values(const SettingClass& config, const std::optional<std::string>& last_k);

// The user's start or end G-code as the program writes it: every
// placeholder replaced, each line ending in a line feed.
std::string user_gcode_lines(std::string_view text, const SettingClass& config);

// The number of lines of a start or end G-code: 0 for none.
std::uint64_t user_gcode_line_count(std::string_view text);

// `config` with each line of its start and end G-code made an empty
// comment ";": a program made from it has the same lines, but nothing of
// the user's text that a reader of the program could take for its own
// moves or K commands.
SettingClass with_user_gcode_left_out(const SettingClass& config);

// The user's G-code that `config` holds, as "start_gcode (3 lines) and
// end_gcode (1 line)", or "" for none.
std::string user_gcode_named(const SettingClass& config);

// "G1 E-<length> F<speed × 60>\n".
std::string retraction_line(const SettingClass& config);

// "G1 E0 F<speed × 60>\n".
std::string deretraction_line(const SettingClass& config);

}  // namespace zelvoth
