// The look-ahead planner on small paths whose speeds and times can be
// worked out by hand. How it agrees with Klipper's own planner on whole
// programs is shown by the Klipper test (tests/app/klipper).
#include "lookahead_planner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

namespace zelvoth {
namespace {

constexpr double a = 1000.0;
const double sin_67_5 = std::sqrt(2 + std::sqrt(2.0)) / 2;

PlannerRules stops() {
    return {a, std::nullopt, 0.0};
}
PlannerRules klipper(double mcr = 0.0) {
    return {a, 5.0, mcr};
}

PathMove line(Position from, Position to, double speed, double filament = 0.0) {
    return {from, to, filament, speed, 0};
}

std::vector<PlannedMove> plan(const PlannerRules& rules, std::vector<PathMove> moves) {
    std::vector<PlannedMove> planned;
    LookaheadPlanner planner(rules, [&](const PlannedMove& m) { planned.push_back(m); });
    for (std::size_t i = 0; i < moves.size(); ++i) {
        moves[i].label = i;
        planner.add(moves[i]);
    }
    planner.stop();
    return planned;
}

TEST(LookaheadPlanner, AMoveAloneSpeedsUpAndSlowsDown) {
    const struct {
        const char* what;
        double length, speed, mcr;
        double cruise, seconds;
    } cases[] = {
        // 5 mm up, 90 mm at 100 mm/s, 5 mm down.
        {"trapezoid", 100.0, 100.0, 0.0, 100.0, 0.1 + 0.9 + 0.1},
        {"triangle that just reaches the speed", 10.0, 100.0, 0.0, 100.0, 0.2},
        {"triangle", 4.0, 100.0, 0.0, std::sqrt(4000.0), 2 * std::sqrt(4000.0) / a},
        // Half the acceleration for the peak: the move cruises half its length.
        {"minimum cruise ratio", 4.0, 100.0, 0.5, std::sqrt(2000.0),
         2 * (1.0 / (std::sqrt(2000.0) / 2)) + 2.0 / std::sqrt(2000.0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto planned = plan(klipper(c.mcr), {line({0, 0, 0}, {c.length, 0, 0}, c.speed)});
        ASSERT_EQ(planned.size(), 1u);
        EXPECT_EQ(planned[0].start_speed, 0.0);
        EXPECT_NEAR(planned[0].cruise_speed, c.cruise, 1e-9);
        EXPECT_EQ(planned[0].end_speed, 0.0);
        EXPECT_NEAR(planned[0].seconds, c.seconds, 1e-12);
    }
    EXPECT_TRUE(plan(klipper(), {line({1, 1, 1}, {1, 1, 1}, 100.0)}).empty());
}

// The speed at the junction between two moves at 100 and 20 mm/s.
TEST(LookaheadPlanner, JunctionSpeedsByFirmwareAndAngle) {
    const Position start{0, 0, 0};
    const Position middle{100, 0, 0};
    const struct {
        const char* what;
        PlannerRules rules;
        Position end;
        double second_filament;
        double junction;
    } cases[] = {
        {"straight on, stopping at corners", stops(), {200, 0, 0}, 0.0, 20.0},
        {"straight on, Klipper", klipper(), {200, 0, 0}, 0.0, 20.0},
        {"square corner, stopping at corners", stops(), {100, 100, 0}, 0.0, 0.0},
        {"square corner, Klipper", klipper(), {100, 100, 0}, 0.0, 5.0},
        // s / (1 - s) × v_sc² × (√2 - 1), s = sin(θ/2), θ = 135° between
        // the reversed first move and the second: a 45° turn.
        {"shallow corner, Klipper",
         klipper(),
         {200, 100, 0},
         0.0,
         std::sqrt(sin_67_5 / (1 - sin_67_5) * 25 * (std::sqrt(2.0) - 1))},
        {"reversal, Klipper", klipper(), {0, 0, 0}, 0.0, 0.0},
        // From travel into a line feeding 0.1 mm per mm: 1 mm/s over 0.1.
        {"the extruder's corner, Klipper", klipper(), {200, 0, 0}, 10.0, 10.0},
        {"the extruder's corner, stopping at corners", stops(), {200, 0, 0}, 10.0, 20.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto planned = plan(
            c.rules, {line(start, middle, 100.0), line(middle, c.end, 20.0, c.second_filament)});
        ASSERT_EQ(planned.size(), 2u);
        EXPECT_NEAR(planned[0].end_speed, c.junction, 1e-9);
        EXPECT_NEAR(planned[1].start_speed, c.junction, 1e-9);
        EXPECT_EQ(planned[0].cruise_speed, 100.0);
    }
}

TEST(LookaheadPlanner, AMoveOfTheFilamentAloneStopsThePath) {
    const auto planned = plan(
        klipper(), {line({0, 0, 0}, {100, 0, 0}, 100.0), line({100, 0, 0}, {100, 0, 0}, 30.0, -4.0),
                    line({100, 0, 0}, {200, 0, 0}, 100.0)});
    ASSERT_EQ(planned.size(), 3u);
    EXPECT_EQ(planned[0].end_speed, 0.0);
    EXPECT_EQ(planned[1].length, 4.0);
    EXPECT_EQ(planned[1].cruise_speed, 30.0);
    EXPECT_EQ(planned[2].start_speed, 0.0);
}

// A short move between two long ones at a lower speed on one line is
// entered and left at its speed; a short fast one between two slow ones
// peaks where the acceleration takes it.
TEST(LookaheadPlanner, LooksAheadOverShortMoves) {
    const auto slowing =
        plan(stops(), {line({0, 0, 0}, {100, 0, 0}, 100.0), line({100, 0, 0}, {101, 0, 0}, 20.0),
                       line({101, 0, 0}, {200, 0, 0}, 100.0)});
    EXPECT_EQ(slowing[0].end_speed, 20.0);
    EXPECT_EQ(slowing[1].cruise_speed, 20.0);
    EXPECT_EQ(slowing[2].start_speed, 20.0);

    // Peak² = (20² + 20² + 2 × a × (1 - mcr) × 4) / 2.
    for (double mcr : {0.0, 0.5}) {
        const auto peaking = plan(klipper(mcr), {line({0, 0, 0}, {100, 0, 0}, 20.0),
                                                 line({100, 0, 0}, {104, 0, 0}, 100.0),
                                                 line({104, 0, 0}, {200, 0, 0}, 20.0)});
        EXPECT_NEAR(peaking[1].cruise_speed, std::sqrt(400 + a * (1 - mcr) * 4), 1e-9) << mcr;
        EXPECT_EQ(peaking[1].start_speed, 20.0);
        EXPECT_EQ(peaking[1].end_speed, 20.0);
    }
}

// A long path is handed over while it is still being added, as the firmware
// does, and planned as a whole would be.
TEST(LookaheadPlanner, HandsOverALongPathOnTheWay) {
    std::vector<PlannedMove> planned;
    LookaheadPlanner planner(klipper(0.5), [&](const PlannedMove& m) { planned.push_back(m); });
    constexpr int moves = 2000;
    for (int i = 0; i < moves; ++i) {
        const double x = i;
        // A zigzag: every move turns by 90 degrees.
        planner.add(line({x, i % 2 * 1.0, 0}, {x + 1, (i + 1) % 2 * 1.0, 0}, 50.0));
    }
    EXPECT_GT(planned.size(), moves / 2u);
    planner.stop();
    ASSERT_EQ(planned.size(), static_cast<std::size_t>(moves));
    for (int i = 1; i + 1 < moves; ++i) {
        EXPECT_NEAR(planned[i].start_speed, planned[i - 1].end_speed, 1e-12);
        EXPECT_NEAR(planned[i].cruise_speed, planned[500].cruise_speed, 1e-9) << i;
    }
    EXPECT_EQ(planned.back().end_speed, 0.0);
}

}  // namespace
}  // namespace zelvoth
