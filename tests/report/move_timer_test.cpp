#include "move_timer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "program_blocks.h"
#include "program_figures.h"

namespace zelvoth {
namespace {

TEST(TrapezoidSeconds, SpeedingUpCruisingAndSlowingDown) {
    const struct {
        const char* what;
        double length, speed, entry, exit, acceleration;
        double seconds;
    } cases[] = {
        // 5 mm up, 90 mm at 100 mm/s, 5 mm down.
        {"trapezoid", 100.0, 100.0, 0.0, 0.0, 1000.0, 0.1 + 0.9 + 0.1},
        {"triangle that just reaches the speed", 10.0, 100.0, 0.0, 0.0, 1000.0, 0.2},
        {"triangle", 4.0, 100.0, 0.0, 0.0, 1000.0, 2 * std::sqrt(4000.0) / 1000},
        // Enters at full speed: 4.8 mm down to 20 mm/s, the rest at 100 mm/s.
        {"entering at speed", 100.0, 100.0, 100.0, 20.0, 1000.0, 0.08 + 95.2 / 100},
        {"too short to stop", 1.0, 100.0, 100.0, 0.0, 1000.0,
         (100.0 - std::sqrt(10000.0 - 2000.0)) / 1000},
        {"too short to get up", 1.0, 100.0, 0.0, 100.0, 1000.0, std::sqrt(2000.0) / 1000},
        {"no length", 0.0, 100.0, 0.0, 0.0, 1000.0, 0.0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(trapezoid_seconds(c.length, c.speed, c.entry, c.exit, c.acceleration),
                    c.seconds, 1e-12)
            << c.what;
    }
}

ReadMove move(MoveKind kind, Position from, Position to, double feed) {
    const double distance = std::hypot(to.x - from.x, to.y - from.y, to.z - from.z);
    return {1, kind, from, to, true, distance, kind == MoveKind::print ? 1.0 : 0.0, feed};
}

TEST(MoveTimer, JunctionsAtTheLowerSpeedOnAStraightLineAndStopsElsewhere) {
    // 100 mm at 100 mm/s, straight on 100 mm at 20 mm/s, a corner, 100 mm at 100 mm/s.
    const std::vector<ReadMove> moves = {
        move(MoveKind::print, {0, 0, 0}, {100, 0, 0}, 6000.0),
        move(MoveKind::print, {100, 0, 0}, {200, 0, 0}, 1200.0),
        move(MoveKind::print, {200, 0, 0}, {200, 100, 0}, 6000.0),
    };
    MoveTimes plain;
    MoveTimer without(0.0, plain);
    for (const ReadMove& m : moves) {
        without.add(m);
    }
    without.stop();
    EXPECT_EQ(plain.print, 1.0 + 5.0 + 1.0);

    MoveTimes times;
    MoveTimer timer(1000.0, times);
    for (const ReadMove& m : moves) {
        timer.add(m);
    }
    timer.stop();
    const double a = 1000.0;
    const double expected = trapezoid_seconds(100, 100, 0, 20, a) +
                            trapezoid_seconds(100, 20, 20, 0, a) +
                            trapezoid_seconds(100, 100, 0, 0, a);
    EXPECT_DOUBLE_EQ(times.print, expected);
    EXPECT_EQ(times.travel + times.z_only + times.filament, 0.0);

    // A retraction between two moves on one line stops the nozzle.
    MoveTimes broken;
    MoveTimer with_retraction(a, broken);
    with_retraction.add(moves[0]);
    with_retraction.add({1, MoveKind::filament, {100, 0, 0}, {100, 0, 0}, true, 0.0, -4.0, 1800.0});
    with_retraction.add(moves[1]);
    with_retraction.stop();
    EXPECT_DOUBLE_EQ(broken.print,
                     trapezoid_seconds(100, 100, 0, 0, a) + trapezoid_seconds(100, 20, 0, 0, a));
    EXPECT_DOUBLE_EQ(broken.filament, trapezoid_seconds(4, 30, 0, 0, a));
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
