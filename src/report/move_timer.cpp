/*
 * Adds up the seconds that moves take, per move kind. With a positive acceleration each move is
 * held in pending_ until the next one arrives. That settles the speed at their junction, and only
 * then is the held move timed with a speed-up, cruise and slow-down profile. stop() times the held
 * move ending at rest, so the last move counts only once stop() is called.
 */
#include "move_timer.h"

#include <algorithm>
#include <cmath>

#include "feed_rate.h"

namespace zelvoth {

namespace {

// Cosine of the largest angle between two moves that still go on straight.
constexpr double straight_on = 0.9999;

// MoveKind::none adds nothing.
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

}  // namespace

// Example: length 10, speed 10, entry and exit 0, a 100. speed_up = slow_down = 0.5, which fits in
// 10, giving 0.1 + 0.1 + 9/10 = 1.1 s.
double trapezoid_seconds(double length, double speed, double entry_speed, double exit_speed,
                         double acceleration) {
    const double a = acceleration;
    const double speed_up = (speed * speed - entry_speed * entry_speed) / (2 * a);
    const double slow_down = (speed * speed - exit_speed * exit_speed) / (2 * a);
    if (speed_up + slow_down <= length) {
        return (speed - entry_speed) / a + (speed - exit_speed) / a +
               (length - speed_up - slow_down) / speed;
    }
    // With no room to cruise, the peak is where the two ramps meet. Example: length 0.5, a 100,
    // ends 0 gives peak² 50, about 7.07, and about 0.141 s.
    const double peak_squared =
        (2 * a * length + entry_speed * entry_speed + exit_speed * exit_speed) / 2;
    // A peak below the faster end speed means even one ramp cannot join the two ends.
    if (peak_squared >= std::max(entry_speed, exit_speed) * std::max(entry_speed, exit_speed)) {
        const double peak = std::sqrt(peak_squared);
        return (peak - entry_speed) / a + (peak - exit_speed) / a;
    }
    // Too short to get from one end speed to the other: a ramp as far as it goes.
    const double change = 2 * a * length;
    // Example: entry 10, exit 0, length 0.1, a 100. The change is 20, so end = √80 ≈ 8.94 and the
    // time is about 0.0106 s; the exit speed is not reached.
    const double end_speed = entry_speed > exit_speed
                                 ? std::sqrt(std::max(0.0, entry_speed * entry_speed - change))
                                 : std::sqrt(entry_speed * entry_speed + change);
    return std::fabs(end_speed - entry_speed) / a;
}

MoveTimer::MoveTimer(double acceleration, MoveTimes& times)
    : acceleration_(acceleration), times_(times) {}

void MoveTimer::add(const ReadMove& move) {
    // A filament move's length is its extrusion distance.
    const double length = move.kind == MoveKind::filament ? std::fabs(move.e_delta) : move.distance;
    // The negated test also catches a NaN acceleration. Example: 30 mm at 30 mm/s takes 1 s.
    if (!(acceleration_ > 0.0)) {
        add_seconds(times_, move.kind, length / (move.feed / seconds_per_minute));
        return;
    }
    Pending next{move.kind, length, move.feed / seconds_per_minute, 0.0, {0.0, 0.0, 0.0}};
    // A zero-length move keeps a zero direction, so its dot product is 0 and it joins at a
    // standstill.
    if (moves_xy(move.kind) && length > 0.0) {
        next.direction[0] = (move.to.x - move.from.x) / length;
        next.direction[1] = (move.to.y - move.from.y) / length;
        next.direction[2] = (move.to.z - move.from.z) / length;
    }
    double junction = 0.0;
    if (pending_ && moves_xy(pending_->kind) && moves_xy(next.kind)) {
        const double* d = pending_->direction;
        const double along =
            d[0] * next.direction[0] + d[1] * next.direction[1] + d[2] * next.direction[2];
        if (along >= straight_on) {
            // Nearly straight on, a move passes at the lower of the two speeds, since neither may
            // exceed its own.
            junction = std::min(pending_->speed, next.speed);
        }
    }
    // The held move is timed before it is replaced, exiting at the speed the new move enters with.
    close_pending(junction);
    next.entry_speed = junction;
    pending_ = next;
}

void MoveTimer::stop() {
    close_pending(0.0);
}

void MoveTimer::close_pending(double exit_speed) {
    // With nothing held this does nothing, so stop() may be repeated.
    if (!pending_) {
        return;
    }
    add_seconds(times_, pending_->kind,
                trapezoid_seconds(pending_->length, pending_->speed, pending_->entry_speed,
                                  exit_speed, acceleration_));
    pending_.reset();
}

}  // namespace zelvoth
