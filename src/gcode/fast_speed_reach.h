// Whether the printer reaches the fast speed on the pattern's fast
// stretches at the acceleration of the settings, as the firmware's
// look-ahead planner (lookahead_planner.h) moves through a pattern layer.
#pragma once

#include <cstddef>
#include <optional>

#include "settings.h"

namespace zelvoth {

struct FastSpeedReach {
    // Every fast stretch reaches the fast speed at the record's acceleration.
    bool reached;
    // The lowest top speed of a fast stretch, in mm/s, and that stretch's
    // length in mm (the first of the lowest). With acceleration 0 the fast
    // speed and 0.
    double peak_speed;
    double slowest_stretch;
    // The fast stretches (fast moves with a length) of one pattern layer,
    // and how many of them stay below the fast speed.
    std::size_t stretches;
    std::size_t short_stretches;
    // The least acceleration in mm/s2 at which every fast stretch reaches
    // the fast speed.
    double least_acceleration;
};

// The reach of speed_fast over the fast moves of the inner perimeter (and
// the outer one when double_perimeter is on), planned as the printer moves
// through a pattern layer between the layers below and above it, from the
// travel that enters it to the one that leaves it, at the rules of the
// record's firmware (planner_rules). Acceleration 0 stands for the
// printer's own, which the tool does not know, and counts as reaching the
// fast speed everywhere at once; the least acceleration is found all the
// same. nullopt when no fast move has a length. Throws GcodeError when
// size or path_spd_fractions lacks items, or a speed of the pattern layer
// (speed_slow, speed_fast, def_speed_travel) is not a number above 0.
std::optional<FastSpeedReach> fast_speed_reach(const SettingClass& config);

// least_acceleration rounded up to the three decimals it is shown with, so
// that the figure shown reaches the fast speed when it is set.
double least_acceleration_shown(const FastSpeedReach& reach);

}  // namespace zelvoth
