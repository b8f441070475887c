#include "fast_speed_reach.h"

#include <cmath>
#include <string>
#include <vector>

#include "extruder.h"
#include "gcode_error.h"
#include "lookahead_planner.h"
#include "perimeter.h"
#include "program_check.h"
#include "program_shape.h"

namespace zelvoth {

namespace {

// A move of the layers planned; `move.label` is 1 for a fast stretch whose
// top speed counts, else 0.
struct PathStep {
    PathMove move;
    bool stop_first;  // a retraction or de-retraction comes first: the printer stands still
};

constexpr std::size_t counted = 1;

// Every layer is the same but for its Z, so the middle one of three shows
// each fast stretch between the moves that come before and after it.
constexpr int layers_planned = 3;
constexpr int counted_layer = 1;

double speed_above_zero(double speed, const char* key) {
    if (!(speed > 0.0) || !std::isfinite(speed)) {
        throw GcodeError(std::string(key) + " is not a number above 0");
    }
    return speed;
}

// The pattern layers as the program moves through them: for each, the
// travel to its inner seam (rising by a layer height), the perimeters'
// moves, and the travel to the outer seam, from the end of the layer below.
// A band mark stands after a layer's closing slow move, away from every fast
// stretch, and is left out.
std::vector<PathStep> pattern_layers_path(const SettingClass& config) {
    require_items(config.size, 2, "size", "X, Y");
    require_items(config.path_spd_fractions, 3, "path_spd_fractions", "left, middle, right");
    const double slow = speed_above_zero(config.speed_slow, "speed_slow");
    const double fast = speed_above_zero(config.speed_fast, "speed_fast");
    const double travel = speed_above_zero(config.def_speed_travel, "def_speed_travel");
    const auto& f = config.path_spd_fractions;
    const SegmentFractions fractions{f[0], f[1], f[2]};
    const double line_width = config.def_line_width;
    const Perimeter inner =
        make_perimeter({0.0, 0.0}, config.size[0], config.size[1], line_width, fractions);
    const Perimeter outer = make_perimeter({0.0, 0.0}, config.size[0] + 2 * line_width,
                                           config.size[1] + 2 * line_width, line_width, fractions);
    const double filament_per_mm = Extruder(0.0, config).extrude(1.0);
    const PatternLayerShape shape = pattern_layer_shape(config);
    const Perimeter& last = shape.perimeters[shape.count - 1].outer ? outer : inner;

    std::vector<PathStep> path;
    Position at{last.moves.back().target.x, last.moves.back().target.y, 0.0};
    bool stop = false;
    for (int layer = 0; layer < layers_planned; ++layer) {
        const double z = (layer + 1) * config.def_layer;
        for (std::size_t i = 0; i < shape.count; ++i) {
            const Perimeter& perimeter = shape.perimeters[i].outer ? outer : inner;
            walk_perimeter(shape.perimeters[i], [&](BodyLine line, std::size_t index, bool on) {
                Position to{perimeter.seam.x, perimeter.seam.y, z};
                double filament = 0.0;
                double speed = travel;
                std::size_t label = 0;
                switch (line) {
                    case BodyLine::travel:
                        break;
                    case BodyLine::move: {
                        const PerimeterMove& move = perimeter.moves[index];
                        to = {move.target.x, move.target.y, z};
                        filament = move.length * filament_per_mm;
                        speed = move.fast ? fast : slow;
                        const bool stretch = move.fast && dist(at, to) > 0.0;
                        label = stretch && layer == counted_layer ? counted : 0;
                        break;
                    }
                    case BodyLine::deretraction:
                    case BodyLine::retraction:
                        stop = stop || on;
                        return;
                    case BodyLine::reset:
                        return;
                }
                path.push_back({{at, to, filament, speed, label}, stop});
                stop = false;
                at = to;
            });
        }
    }
    return path;
}

// The fast stretches' top speeds at the acceleration of `rules`.
struct Peaks {
    double lowest = HUGE_VAL;
    double lowest_length = 0.0;
    std::size_t below = 0;
};

Peaks plan_peaks(const std::vector<PathStep>& path, const PlannerRules& rules, double fast) {
    Peaks peaks;
    LookaheadPlanner planner(rules, [&](const PlannedMove& planned) {
        if (planned.label != counted) {
            return;
        }
        // Within the rounding of the planner's sums.
        if (planned.cruise_speed < fast * (1 - 1e-9)) {
            ++peaks.below;
        }
        if (planned.cruise_speed < peaks.lowest) {
            peaks.lowest = planned.cruise_speed;
            peaks.lowest_length = planned.length;
        }
    });
    for (const PathStep& step : path) {
        if (step.stop_first) {
            planner.stop();
        }
        planner.add(step.move);
    }
    planner.stop();
    return peaks;
}

// The least acceleration at which no fast stretch stays below the fast
// speed: the top speeds rise with the acceleration, so it is found by
// halving the range between one that does not reach it and one that does.
double least_acceleration(const std::vector<PathStep>& path, const SettingClass& config) {
    const auto reaches = [&](double a) {
        return plan_peaks(path, planner_rules(config, a), config.speed_fast).below == 0;
    };
    double low = 0.0;
    double high = 1.0;
    for (int i = 0; i < 200 && !reaches(high); ++i) {
        low = high;
        high *= 2;
    }
    if (!reaches(high)) {
        return HUGE_VAL;
    }
    while (high - low > high * 1e-12) {
        const double middle = (low + high) / 2;
        if (!(middle > low && middle < high)) {
            break;
        }
        (reaches(middle) ? high : low) = middle;
    }
    return high;
}

}  // namespace

std::optional<FastSpeedReach> fast_speed_reach(const SettingClass& config) {
    const std::vector<PathStep> path = pattern_layers_path(config);
    FastSpeedReach reach{};
    for (const PathStep& step : path) {
        reach.stretches += step.move.label == counted ? 1 : 0;
    }
    if (reach.stretches == 0) {
        return std::nullopt;
    }
    reach.least_acceleration = least_acceleration(path, config);
    if (!(config.acceleration > 0.0)) {
        reach.reached = true;
        reach.peak_speed = config.speed_fast;
        return reach;
    }
    const Peaks peaks =
        plan_peaks(path, planner_rules(config, config.acceleration), config.speed_fast);
    reach.reached = peaks.below == 0;
    reach.peak_speed = reach.reached ? config.speed_fast : peaks.lowest;
    reach.slowest_stretch = peaks.lowest_length;
    reach.short_stretches = peaks.below;
    return reach;
}

double least_acceleration_shown(const FastSpeedReach& reach) {
    return std::ceil(reach.least_acceleration * 1000) / 1000;
}

}  // namespace zelvoth
