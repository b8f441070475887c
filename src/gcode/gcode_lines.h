// The text of single G-code commands. Coordinates have three decimals and
// the absolute filament position five; every line ends in a line feed.
#pragma once

#include <string>
#include <string_view>

#include "feed_rate.h"
#include "machine_choices.h"
#include "position.h"

namespace zelvoth {

// Appends "G0 X<x> Y<y> Z<z> F<speed × 60>\n" to `out`: a travel move.
void append_G0(std::string& out, const Position& position, const FeedRate& feed);

// Appends "G1 X<x> Y<y> Z<z> E<length> F<speed × 60>\n" to `out`: an
// extruding move to `position`, where `length` is the absolute filament
// position at its end.
void append_G1(std::string& out, const Position& position, double length, const FeedRate& feed);

// The K-factor lines of the program in the firmware's own words: the
// command that sets K, then the line that shows K on the printer's display
// where the firmware has one (Marlin's "M117 K=<k>"). K has three decimals.
std::string set_k_lines(double k, Firmware firmware);

// The autoleveling insert that follows "G28": empty when `use` is false,
// otherwise a line feed and `ABL_cmd` unchanged, with no line feed after.
std::string ABL(bool use, std::string_view ABL_cmd);

}  // namespace zelvoth
