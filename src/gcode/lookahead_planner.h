// The firmware's look-ahead planner, as the reach check and the print-time
// estimate take it: for each move the speed it starts, cruises and ends at,
// and its time, from the moves around it.
//
// The rules are those of Klipper's look-ahead queue: each move speeds up and
// slows down at one acceleration; a junction between two moves is passed at
// most at the lower of their speeds, at most at what the move before can
// reach, and at most at the corner speed of its angle; the queue ends at a
// standstill. For Marlin and RepRapFirmware, whose planners cannot be run
// here, every corner is a stop and only moves that go on straight pass at
// speed.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "position.h"
#include "settings.h"

namespace zelvoth {

struct PlannerRules {
    double acceleration;  // mm/s2, above 0
    // Klipper: a junction's speed from its angle by junction deviation, so
    // that a 90 degree corner is passed at this speed in mm/s, and the
    // extruder's instantaneous_corner_velocity (its default, 1 mm/s) bounds a
    // change of the filament fed per mm. nullopt: a corner is a stop.
    std::optional<double> square_corner_velocity;
    // Klipper's minimum_cruise_ratio: a move's top speed is what it reaches
    // at acceleration × (1 - ratio) over the moves around it, so that short
    // moves cruise part of their length. 0 for the firmwares without it.
    double minimum_cruise_ratio;
};

// The rules of the record's firmware at `acceleration` (above 0).
PlannerRules planner_rules(const SettingClass& config, double acceleration);

// A move as the printer is told to make it.
struct PathMove {
    Position from;
    Position to;
    double filament;    // mm fed; negative draws back
    double speed;       // mm/s asked for, above 0
    std::size_t label;  // the caller's own, handed back with the plan
};

struct PlannedMove {
    std::size_t label;
    // mm of X/Y/Z path, or of filament for a move of the filament alone.
    double length;
    double start_speed;  // mm/s
    double cruise_speed;
    double end_speed;
    double seconds;
};

// Plans the moves given in order and hands each to `planned` once its
// speeds can no longer change: in order, some while later moves are still
// being added (as the firmware does, so a long program needs little memory),
// the rest at stop().
class LookaheadPlanner {
public:
    using Sink = std::function<void(const PlannedMove&)>;

    LookaheadPlanner(const PlannerRules& rules, Sink planned);

    // A move with neither path nor filament is passed over, as the
    // firmware does.
    void add(const PathMove& move);
    // Plans every move held, the last one ending at a standstill; the next
    // move added starts from one.
    void stop();

private:
    struct Queued {
        std::size_t label;
        double length;
        double direction[3];     // unit vector of the path; 0 for filament alone
        double filament_per_mm;  // filament fed per mm of path
        bool on_path;            // moves in X, Y or Z
        double max_cruise_v2;    // speeds squared, as the firmware keeps them
        double delta_v2;         // what the acceleration gains over the move
        double mcr_delta_v2;     // the same at the smoothed acceleration
        double max_start_v2 = 0.0;
        double max_mcr_start_v2 = 0.0;
        double min_seconds;  // at the speed asked for
    };
    struct Junction {
        double start_v2;
        std::optional<double> cruise_v2;
        double end_v2;
    };

    Queued queued(const PathMove& move) const;
    void join(Queued& move, const Queued& before) const;
    double corner_v2(const Queued& move, const Queued& before) const;
    void flush(bool lazy);
    void hand_over(const Queued& move, double start_v2, double cruise_v2, double end_v2);

    PlannerRules rules_;
    Sink planned_;
    std::vector<Queued> queue_;
    std::vector<Junction> junctions_;  // reused by flush()
    double junction_flush_;
};

}  // namespace zelvoth
