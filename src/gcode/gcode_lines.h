// The text of single G-code commands. Coordinates have three decimals and
// the absolute filament position five; every line ends in a line feed.
#pragma once

#include <string>
#include <string_view>

#include "feed_rate.h"
#include "machine_choices.h"
#include "position.h"

namespace zelvoth {

// "G0 X<x> Y<y> Z<z> F<speed × 60>\n": a travel move.
std::string G0(const Position& position, double speed);
void append_G0(std::string& out, const Position& position, const FeedRate& feed);

// "G1 X<x> Y<y> Z<z> E<length> F<speed × 60>\n": an extruding move to
// `position`, where `length` is the absolute filament position at its end.
std::string G1(const Position& position, double length, double speed);
void append_G1(std::string& out, const Position& position, double length, const FeedRate& feed);

// The K-factor lines of the program. Named after Marlin's command, it writes
// that of every firmware: the command that sets K, then the line that shows
// K on the printer's display where the firmware has one (Marlin's
// "M117 K=<k>"). K has three decimals.
std::string M900(double k, Firmware firmware);
// The same for the firmware named `fw` (exactly, case included; any other
// name gets the factory choice's).
std::string M900(double k, std::string_view fw = factory_text(firmware_table));

// The autoleveling insert that follows "G28": empty when `use` is false,
// otherwise a line feed and `ABL_cmd` unchanged, with no line feed after.
std::string ABL(bool use, std::string_view ABL_cmd = factory_text(abl_type_table));

}  // namespace zelvoth
