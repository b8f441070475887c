// The time a program's moves take: from their lengths and feed rates alone,
// or with each move speeding up and slowing down at one acceleration.
#pragma once

#include <optional>

#include "program_figures.h"
#include "program_reader.h"

namespace zelvoth {

// Seconds to cover `length` mm at up to `speed` mm/s, entering at
// `entry_speed` and leaving at `exit_speed` (both at most `speed`), at
// `acceleration` mm/s2 > 0: a trapezoid, or a triangle when the move is too
// short to reach `speed`, or a ramp from one end speed towards the other
// when it is too short even for that.
double trapezoid_seconds(double length, double speed, double entry_speed, double exit_speed,
                         double acceleration);

// Adds the time of each move given to its kind in `times`. With
// acceleration 0 a move takes its length over its feed rate. Otherwise
// every move is a trapezoid; where two moves that print or travel go on in
// the same direction (a speed change on a straight edge) the nozzle passes
// from one to the other at the lower of their speeds, and everywhere else
// (corners, Z moves, retractions, moves that are not timed) it stops.
// There is no look-ahead, jerk or junction deviation.
class MoveTimer {
public:
    MoveTimer(double acceleration, MoveTimes& times);

    // A move whose start is known, at its feed rate (mm/min, above 0).
    void add(const ReadMove& move);
    // A move that is not timed: the next one starts from a standstill.
    void stop();

private:
    struct Pending {
        MoveKind kind;
        double length;
        double speed;
        double entry_speed;
        double direction[3];
    };

    void close_pending(double exit_speed);

    double acceleration_;
    MoveTimes& times_;
    std::optional<Pending> pending_;
};

}  // namespace zelvoth
