#include "move_timer.h"

#include <cmath>

#include "feed_rate.h"

namespace zelvoth {

namespace {

void add_seconds(MoveTimes& times, MoveKind kind, double seconds) {
    switch (kind) {
        case MoveKind::print:
            times.print += seconds;
            break;
        case MoveKind::travel:
            times.travel += seconds;
            break;
        case MoveKind::z_only:
            times.z_only += seconds;
            break;
        case MoveKind::filament:
            times.filament += seconds;
            break;
        case MoveKind::none:
            break;
    }
}

// The planner's path of `move`, whose kind is its label. An axis that stays
// put may have no known position yet, as after homing: it counts as 0.
PathMove path_of(const ReadMove& move, double speed) {
    PathMove path{move.from, move.to, move.e_delta, speed, static_cast<std::size_t>(move.kind)};
    for (auto [from, to] :
         {std::pair{&path.from.x, &path.to.x}, std::pair{&path.from.y, &path.to.y},
          std::pair{&path.from.z, &path.to.z}}) {
        if (std::isnan(*from) && std::isnan(*to)) {
            *from = *to = 0.0;
        }
    }
    return path;
}

}  // namespace

std::optional<PlannerRules> timing_rules(const SettingClass& config) {
    if (!(config.acceleration > 0.0)) {
        return std::nullopt;
    }
    return planner_rules(config, config.acceleration);
}

MoveTimer::MoveTimer(const std::optional<PlannerRules>& rules, MoveTimes& times) : times_(times) {
    if (rules) {
        planner_.emplace(*rules, [this](const PlannedMove& planned) {
            add_seconds(times_, static_cast<MoveKind>(planned.label), planned.seconds);
        });
    }
}

void MoveTimer::add(const ReadMove& move) {
    const double speed = move.feed / seconds_per_minute;
    if (!planner_) {
        const double length =
            move.kind == MoveKind::filament ? std::fabs(move.e_delta) : move.distance;
        add_seconds(times_, move.kind, length / speed);
        return;
    }
    planner_->add(path_of(move, speed));
}

void MoveTimer::stop() {
    if (planner_) {
        planner_->stop();
    }
}

}  // namespace zelvoth
