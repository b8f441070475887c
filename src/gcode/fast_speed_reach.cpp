#include "fast_speed_reach.h"

#include <algorithm>
#include <cmath>

#include "perimeter.h"
#include "program_check.h"
#include "program_shape.h"

namespace zelvoth {

namespace {

// The shortest fast move of `perimeter` that has a length, or nullopt.
std::optional<double> shortest_fast_move(const Perimeter& perimeter) {
    std::optional<double> shortest;
    Corner from = perimeter.seam;
    for (const PerimeterMove& move : perimeter.moves) {
        const double length = std::hypot(move.target.x - from.x, move.target.y - from.y);
        if (move.fast && length > 0.0 && !(shortest && *shortest <= length)) {
            shortest = length;
        }
        from = move.target;
    }
    return shortest;
}

}  // namespace

std::optional<FastSpeedReach> fast_speed_reach(const SettingClass& config) {
    require_items(config.size, 2, "size", "X, Y");
    require_items(config.path_spd_fractions, 3, "path_spd_fractions", "left, middle, right");
    const auto& f = config.path_spd_fractions;
    const SegmentFractions fractions{f[0], f[1], f[2]};
    const double line_width = config.def_line_width;

    std::optional<double> shortest;
    const PatternLayerShape layer = pattern_layer_shape(config);
    for (std::size_t i = 0; i < layer.count; ++i) {
        const double grow = layer.perimeters[i].outer ? 2 * line_width : 0.0;
        const Perimeter perimeter = make_perimeter({0.0, 0.0}, config.size[0] + grow,
                                                   config.size[1] + grow, line_width, fractions);
        if (const std::optional<double> length = shortest_fast_move(perimeter)) {
            shortest = shortest ? std::min(*shortest, *length) : *length;
        }
    }
    if (!shortest) {
        return std::nullopt;
    }

    const double slow = config.speed_slow;
    const double fast = config.speed_fast;
    const double a = config.acceleration;
    // The squares of the speeds gained and lost on the way.
    const double speed_up = std::max(0.0, fast * fast - slow * slow);
    FastSpeedReach reach{};
    reach.shortest_stretch = *shortest;
    reach.least_acceleration = speed_up / *shortest;
    reach.needed_distance = a > 0.0 ? speed_up / a : 0.0;
    // Within the rounding of the divisions, so the least acceleration itself reaches it.
    reach.reached = reach.needed_distance <= *shortest * (1 + 1e-12);
    reach.peak_speed = reach.reached ? fast : std::sqrt(slow * slow + a * *shortest);
    return reach;
}

double least_acceleration_shown(const FastSpeedReach& reach) {
    return std::ceil(reach.least_acceleration * 1000) / 1000;
}

}  // namespace zelvoth
