// Whether the printer reaches the fast speed on the pattern's fast
// stretches at the acceleration of the settings.
#pragma once

#include <optional>

#include "settings.h"

namespace zelvoth {

struct FastSpeedReach {
    // The shortest fast move of the perimeters printed, in mm.
    double shortest_stretch;
    // From the slow speed up to the fast one and back down, the worst case
    // at a corner or a speed change: (v_fast² - v_slow²) / a, in mm.
    double needed_distance;
    bool reached;  // needed_distance fits in shortest_stretch
    // The highest speed on the shortest stretch, in mm/s: the fast speed
    // when reached, otherwise sqrt(v_slow² + a × shortest_stretch).
    double peak_speed;
    // The least acceleration that reaches the fast speed on the shortest
    // stretch, in mm/s2: (v_fast² - v_slow²) / shortest_stretch.
    double least_acceleration;
};

// The reach of speed_fast from speed_slow at the record's acceleration over
// the fast moves of the inner perimeter (and the outer one when
// double_perimeter is on). Acceleration 0 stands for the printer's own,
// which the tool does not know, and counts as reaching any speed at once:
// needed distance 0, peak speed the fast speed. A fast speed not above the
// slow one needs no distance. nullopt when no fast move has a length.
// Throws GcodeError when size or path_spd_fractions lacks items.
std::optional<FastSpeedReach> fast_speed_reach(const SettingClass& config);

// least_acceleration rounded up to the three decimals it is shown with, so
// that the figure shown reaches the fast speed when it is set.
double least_acceleration_shown(const FastSpeedReach& reach);

}  // namespace zelvoth
