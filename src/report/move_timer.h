// The time a program's moves take: from their lengths and feed rates alone,
// or as the firmware's look-ahead planner moves through them at one
// acceleration (lookahead_planner.h).
#pragma once

#include <optional>

#include "lookahead_planner.h"
#include "program_figures.h"
#include "program_reader.h"

namespace zelvoth {

// The rules the record's moves are timed by: its firmware's planner at its
// acceleration, or nullopt when the acceleration is 0 (the printer's own,
// which the tool does not know).
std::optional<PlannerRules> timing_rules(const SettingClass& config);

// Adds the time of each move given to its kind in `times`. Without rules a
// move takes its length over its feed rate. With them the moves are planned
// together: each speeds up and slows down, passing from one to the next as
// the rules allow, and stopping at stop() and at the end.
class MoveTimer {
public:
    MoveTimer(const std::optional<PlannerRules>& rules, MoveTimes& times);
    MoveTimer(const MoveTimer&) = delete;
    MoveTimer& operator=(const MoveTimer&) = delete;

    // A move whose start is known, at its feed rate (mm/min, above 0).
    void add(const ReadMove& move);
    // A move that is not timed: the moves before it end at a standstill
    // and the next one starts from one.
    void stop();

private:
    MoveTimes& times_;
    std::optional<LookaheadPlanner> planner_;
};

}  // namespace zelvoth
