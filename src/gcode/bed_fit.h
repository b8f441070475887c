// Whether the test print fits the build volume: the window's rules, which
// compare the pattern size and a height estimate with fixed margins, and
// the room left around the print's real footprint.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "extents.h"
#include "number_forms.h"
#include "settings.h"

namespace zelvoth {

// The window shows the height estimate with two decimals.
constexpr int height_estimate_decimals = 2;

// One rule "value < limit". A missing bed_size item leaves no limit.
struct FitRule {
    std::string value_name;  // "pattern X", "pattern diagonal", "height estimate"
    std::string limit_name;  // "bed X - 20"
    double value = 0.0;
    std::optional<double> limit;
    int decimals = mm_decimals;
    bool fits() const { return limit && value < *limit; }
};

// The margins the window keeps between the pattern and the bed's edges: a
// pattern side must be below the bed side less 20 mm on a Cartesian bed, the
// pattern's diagonal below the bed's diameter less 25 mm on a Delta, and the
// height estimate below bed Z less 10 mm.
constexpr double cartesian_margin = 20.0;
constexpr double delta_margin = 25.0;
constexpr double height_margin = 10.0;

// sqrt(x*x + y*y) rather than hypot(): a square that overflows makes the
// diagonal infinite, so such a pattern counts as too large.
double pattern_diagonal(double x, double y);

// The window's height estimate: |stop - start| / step levels of layers_per_k
// layers of layer_height, not truncated; 0 for a step of 0.
double height_estimate(double start, double stop, double step, double layers_per_k,
                       double layer_height);
double window_height_estimate(const SettingClass& config);

// Cartesian: pattern X < bed X - 20 and pattern Y < bed Y - 20; Delta: the
// pattern's diagonal < bed X - 25 (bed X being the bed's diameter). Then
// the height estimate < bed Z - 10.
std::vector<FitRule> window_fit_rules(const SettingClass& config);

// Room between the footprint and the bed's edge, negative when the print
// reaches over it: on a Cartesian bed the least distance of a footprint side
// to the matching edge of 0..X by 0..Y; on a Delta bed its radius X / 2 less
// the distance of the farthest footprint corner from the centre. nullopt for
// an empty footprint or a bed_size without those items.
std::optional<double> footprint_room(const Extents& footprint, const SettingClass& config);

}  // namespace zelvoth
