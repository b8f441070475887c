#include "lookahead_planner.h"

#include <algorithm>
#include <cmath>

#include "machine_choices.h"

namespace zelvoth {

namespace {

// Klipper's extruder default: the filament fed per mm may change by this
// over the speed of a junction, in mm/s.
constexpr double extruder_corner_velocity = 1.0;
// Cosine of the largest angle between two moves that still go on straight,
// where a corner is a stop.
constexpr double straight_on = 0.9999;
// Seconds of moves held before the planner hands over the ones that can no
// longer change: after a standstill, and after handing over.
constexpr double first_flush_seconds = 1.0;
constexpr double next_flush_seconds = 0.150;
// Shorter paths are moves of the filament alone.
constexpr double least_path = 1e-9;

}  // namespace

PlannerRules planner_rules(const SettingClass& config, double acceleration) {
    if (firmware_of(config) == Firmware::Klipper) {
        return {acceleration, config.square_corner_velocity, config.minimum_cruise_ratio};
    }
    return {acceleration, std::nullopt, 0.0};
}

LookaheadPlanner::LookaheadPlanner(const PlannerRules& rules, Sink planned)
    : rules_(rules), planned_(std::move(planned)), junction_flush_(first_flush_seconds) {}

LookaheadPlanner::Queued LookaheadPlanner::queued(const PathMove& move) const {
    const double d[3] = {move.to.x - move.from.x, move.to.y - move.from.y, move.to.z - move.from.z};
    Queued q{};
    q.label = move.label;
    q.length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    q.on_path = q.length >= least_path;
    if (q.on_path) {
        for (int i = 0; i < 3; ++i) {
            q.direction[i] = d[i] / q.length;
        }
        q.filament_per_mm = move.filament / q.length;
    } else {
        q.length = std::fabs(move.filament);
    }
    const double a = rules_.acceleration;
    q.max_cruise_v2 = move.speed * move.speed;
    q.delta_v2 = 2 * q.length * a;
    q.mcr_delta_v2 = 2 * q.length * a * (1 - rules_.minimum_cruise_ratio);
    q.min_seconds = q.length / move.speed;
    return q;
}

// The squared speed a corner between `before` and `move` allows.
double LookaheadPlanner::corner_v2(const Queued& move, const Queued& before) const {
    const double along = move.direction[0] * before.direction[0] +
                         move.direction[1] * before.direction[1] +
                         move.direction[2] * before.direction[2];
    if (!rules_.square_corner_velocity) {
        return along >= straight_on ? HUGE_VAL : 0.0;
    }
    double v2 = HUGE_VAL;
    // Klipper's junction deviation: the speed on a circle that touches both
    // moves and deviates from the corner by a fixed distance, so that a
    // 90 degree corner takes square_corner_velocity; and the circle must
    // touch each move no further than its middle.
    const double cos_theta = -along;
    const double sin_half = std::sqrt(std::max(0.5 * (1.0 - cos_theta), 0.0));
    const double cos_half = std::sqrt(std::max(0.5 * (1.0 + cos_theta), 0.0));
    if (1.0 - sin_half > 0.0 && cos_half > 0.0) {
        const double a = rules_.acceleration;
        const double scv = *rules_.square_corner_velocity;
        const double deviation = scv * scv * (std::sqrt(2.0) - 1.0) / a;
        const double r = sin_half / (1.0 - sin_half);
        const double quarter_tan_half = 0.25 * sin_half / cos_half;
        v2 = std::min({r * deviation * a, move.delta_v2 * quarter_tan_half,
                       before.delta_v2 * quarter_tan_half});
    }
    const double filament_change = std::fabs(move.filament_per_mm - before.filament_per_mm);
    if (filament_change > 0.0) {
        const double v = extruder_corner_velocity / filament_change;
        v2 = std::min(v2, v * v);
    }
    return v2;
}

void LookaheadPlanner::join(Queued& move, const Queued& before) const {
    if (!move.on_path || !before.on_path) {
        return;  // a move of the filament alone starts and ends at a standstill
    }
    move.max_start_v2 = std::min({move.max_cruise_v2, before.max_cruise_v2,
                                  before.max_start_v2 + before.delta_v2, corner_v2(move, before)});
    move.max_mcr_start_v2 =
        std::min(move.max_start_v2, before.max_mcr_start_v2 + before.mcr_delta_v2);
}

void LookaheadPlanner::add(const PathMove& move) {
    Queued q = queued(move);
    if (!(q.length > 0.0)) {
        return;
    }
    if (!queue_.empty()) {
        join(q, queue_.back());
        queue_.push_back(q);
        junction_flush_ -= q.min_seconds;
        if (junction_flush_ <= 0.0) {
            flush(true);
        }
        return;
    }
    queue_.push_back(q);
}

void LookaheadPlanner::stop() {
    flush(false);
    junction_flush_ = first_flush_seconds;
}

// Klipper's two passes over the queue. Backwards from a standstill after the
// last move: the fastest each move may start at, and its top speed, where it
// can speed up at all; at the smoothed acceleration too, whose peaks bound
// the top speeds. Forwards: a move that cannot speed up keeps the speed it
// was entered at. A lazy flush hands over only the moves up to the last
// peak that later moves cannot change, and none when there is no such peak.
void LookaheadPlanner::flush(bool lazy) {
    junction_flush_ = next_flush_seconds;
    bool find_flush_count = lazy;
    std::size_t flush_count = queue_.size();
    junctions_.assign(flush_count, Junction{});
    double next_start_v2 = 0.0;
    double next_mcr_start_v2 = 0.0;
    double peak_cruise_v2 = 0.0;
    std::size_t pending = 0;  // moves whose top speed is still to come
    for (std::size_t i = flush_count; i-- > 0;) {
        const Queued& move = queue_[i];
        const double reachable_start_v2 = next_start_v2 + move.delta_v2;
        const double start_v2 = std::min(move.max_start_v2, reachable_start_v2);
        std::optional<double> cruise_v2;
        ++pending;
        const double reach_mcr_start_v2 = next_mcr_start_v2 + move.mcr_delta_v2;
        const double mcr_start_v2 = std::min(move.max_mcr_start_v2, reach_mcr_start_v2);
        if (mcr_start_v2 < reach_mcr_start_v2) {
            // The move can speed up.
            if (mcr_start_v2 + move.mcr_delta_v2 > next_mcr_start_v2 || pending > 1) {
                // It can speed up and slow down, or it speeds up all the way
                // and the next one slows down all the way.
                if (find_flush_count && peak_cruise_v2 != 0.0) {
                    flush_count = i + pending;
                    find_flush_count = false;
                }
                peak_cruise_v2 = (mcr_start_v2 + reach_mcr_start_v2) * 0.5;
            }
            cruise_v2 = std::min(
                {(start_v2 + reachable_start_v2) * 0.5, move.max_cruise_v2, peak_cruise_v2});
            pending = 0;
        }
        junctions_[i] = {start_v2, cruise_v2, next_start_v2};
        next_start_v2 = start_v2;
        next_mcr_start_v2 = mcr_start_v2;
    }
    if (find_flush_count || flush_count == 0) {
        return;
    }
    double previous_cruise_v2 = 0.0;
    for (std::size_t i = 0; i < flush_count; ++i) {
        const Junction& j = junctions_[i];
        const double cruise_v2 =
            j.cruise_v2 ? *j.cruise_v2 : std::min(previous_cruise_v2, j.start_v2);
        hand_over(queue_[i], std::min(j.start_v2, cruise_v2), cruise_v2,
                  std::min(j.end_v2, cruise_v2));
        previous_cruise_v2 = cruise_v2;
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(flush_count));
}

void LookaheadPlanner::hand_over(const Queued& move, double start_v2, double cruise_v2,
                                 double end_v2) {
    const double half_inverse_a = 0.5 / rules_.acceleration;
    const double speed_up = (cruise_v2 - start_v2) * half_inverse_a;
    const double slow_down = (cruise_v2 - end_v2) * half_inverse_a;
    const double cruise = move.length - speed_up - slow_down;
    const double start = std::sqrt(start_v2);
    const double top = std::sqrt(cruise_v2);
    const double end = std::sqrt(end_v2);
    // Each part's distance over its mean speed.
    const double seconds =
        speed_up / ((start + top) * 0.5) + cruise / top + slow_down / ((end + top) * 0.5);
    planned_({move.label, move.length, start, top, end, seconds});
}

}  // namespace zelvoth
