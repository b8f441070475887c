#include "move_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "lookahead_planner.h"
#include "program_blocks.h"
#include "program_figures.h"

namespace zelvoth {
namespace {

ReadMove move(MoveKind kind, Position from, Position to, double feed, double e_delta = 0.0) {
    const double distance = std::hypot(to.x - from.x, to.y - from.y, to.z - from.z);
    return {1, kind, from, to, true, distance, e_delta, feed};
}

// Each planned move's time goes to its kind; without an acceleration a
// move takes its length over its feed rate.
TEST(MoveTimer, AddsEachPlannedMovesTimeToItsKind) {
    // A travel, a retraction, 100 mm printed at 100 mm/s straight on into
    // 100 mm at 20 mm/s, then a corner and 100 mm at 100 mm/s.
    const std::vector<ReadMove> moves = {
        move(MoveKind::travel, {0, 0, 0}, {0, 0, 0.2}, 600.0),
        move(MoveKind::filament, {0, 0, 0.2}, {0, 0, 0.2}, 1800.0, 4.0),
        move(MoveKind::print, {0, 0, 0.2}, {100, 0, 0.2}, 6000.0, 3.3),
        move(MoveKind::print, {100, 0, 0.2}, {200, 0, 0.2}, 1200.0, 3.3),
        move(MoveKind::print, {200, 0, 0.2}, {200, 100, 0.2}, 6000.0, 3.3),
    };
    MoveTimes plain;
    MoveTimer without(std::nullopt, plain);
    for (const ReadMove& m : moves) {
        without.add(m);
    }
    without.stop();
    EXPECT_EQ(plain.print, 1.0 + 5.0 + 1.0);
    EXPECT_DOUBLE_EQ(plain.travel, 0.02);
    EXPECT_DOUBLE_EQ(plain.filament, 4.0 / 30);

    const double a = 1000.0;
    for (const PlannerRules& rules :
         {PlannerRules{a, std::nullopt, 0.0}, PlannerRules{a, 5.0, 0.5}}) {
        MoveTimes times;
        MoveTimer timer(rules, times);
        std::vector<PlannedMove> planned;
        LookaheadPlanner planner(rules, [&](const PlannedMove& m) { planned.push_back(m); });
        for (const ReadMove& m : moves) {
            timer.add(m);
            planner.add({m.from, m.to, m.e_delta, m.feed / 60, 0});
        }
        timer.stop();
        planner.stop();
        ASSERT_EQ(planned.size(), 5u);
        EXPECT_EQ(times.travel, planned[0].seconds);
        EXPECT_EQ(times.filament, planned[1].seconds);
        EXPECT_DOUBLE_EQ(times.print, planned[2].seconds + planned[3].seconds + planned[4].seconds);
        EXPECT_EQ(times.z_only, 0.0);
        // Faster than stopping at the speed change, slower than no acceleration.
        EXPECT_GT(times.print, plain.print);
        EXPECT_EQ(planned[2].end_speed, 20.0);
    }
}

TEST(WalkProgram, AccelerationLengthensThePrintTimeAndNothingElse) {
    const ProgramFigures plain = walk_program(SettingClass());
    SettingClass config;
    config.acceleration = 1500.0;
    const ProgramFigures accelerated = walk_program(config);
    EXPECT_GT(accelerated.seconds.print, plain.seconds.print);
    EXPECT_GT(accelerated.seconds.travel, plain.seconds.travel);
    EXPECT_EQ(accelerated.lines, plain.lines + 1);  // the acceleration command
    EXPECT_EQ(accelerated.filament_mm, plain.filament_mm);
    EXPECT_EQ(accelerated.k_levels, plain.k_levels);
    // A higher acceleration comes closer to the time without one.
    config.acceleration = 1e9;
    EXPECT_NEAR(walk_program(config).seconds.total(), plain.seconds.total(), 0.01);
}

// The user's G-code may move, extrude and set K; the figures are those of
// the program without it but for its lines.
TEST(WalkProgram, TheUsersGcodeIsCountedButNotRead) {
    SettingClass config;
    config.start_gcode = "G28\nG92 Z5\nG1 X10 Y10 Z0.3 E20 F600\nM900 K0.5";
    config.end_gcode = "G1 X0 Y0 Z0.2 E5 F300\nSET_PRESSURE_ADVANCE ADVANCE=1";
    const ProgramFigures with_user = walk_program(config);
    const ProgramFigures plain = walk_program(SettingClass());
    EXPECT_EQ(with_user.lines, plain.lines + 6 - 3 - 3);
    EXPECT_EQ(with_user.k_levels, plain.k_levels);
    EXPECT_EQ(with_user.filament_mm, plain.filament_mm);
    EXPECT_EQ(with_user.base_z, plain.base_z);
    EXPECT_EQ(with_user.z_shift, plain.z_shift);
    EXPECT_EQ(with_user.seconds.total(), plain.seconds.total());
}

}  // namespace
}  // namespace zelvoth
