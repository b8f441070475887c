#include "program_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "calibration.h"
#include "program_blocks.h"
#include "program_reader.h"

namespace zelvoth {
namespace {

// Every move of the program as its text reads, the printing ones widened
// by half a line width, and the highest machine Z it goes to.
ProgramReach read_reach(const SettingClass& config) {
    ProgramReach reach;
    reach.top_z = -1e300;
    const double half_width = config.def_line_width / 2;
    ProgramReader reader({[&](const ReadMove& m) {
                              // Homing leaves X and Y unknown (NaN) until a move sets them.
                              const double widening = m.kind == MoveKind::print ? half_width : 0.0;
                              for (const Position& at : {m.start_known ? m.from : m.to, m.to}) {
                                  if (!std::isnan(at.x) && !std::isnan(at.y)) {
                                      reach.plan.add(at, widening);
                                  }
                              }
                              reach.top_z = std::max(reach.top_z, m.to.z);
                          },
                          {}});
    creategcode(with_user_gcode_left_out(config),
                [&reader](std::string_view chunk) { reader.feed(chunk); });
    reader.finish();
    return reach;
}

// The geometry gives what the program's text holds, to its micrometre.
TEST(ProgramReach, AgreesWithTheMovesTheProgramWrites) {
    const struct {
        const char* what;
        std::function<void(SettingClass&)> change;
    } cases[] = {
        {"factory", [](SettingClass&) {}},
        {"band marks, six levels for a long mark",
         [](SettingClass& c) {
             c.band_marks = true;
             c.k_end = 0.05;
         }},
        {"one perimeter, no retraction",
         [](SettingClass& c) {
             c.double_perimeter = false;
             c.retract_at_layer_change = false;
         }},
        {"Delta", [](SettingClass& c) { c.kinematics = "Delta"; }},
        {"z_offset", [](SettingClass& c) { c.z_offset = 0.15; }},
        {"no pattern layers", [](SettingClass& c) { c.layers_per_k = 0; }},
        {"wide pattern, thick lines",
         [](SettingClass& c) {
             c.size = {230.0, 40.0};
             c.def_line_width = 0.8;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SettingClass config;
        c.change(config);
        const ProgramReach geometry = program_reach(config);
        const ProgramReach read = read_reach(config);
        constexpr double written = 6e-4;  // three decimals, and the sums before them
        EXPECT_NEAR(geometry.plan.min_x, read.plan.min_x, written);
        EXPECT_NEAR(geometry.plan.max_x, read.plan.max_x, written);
        EXPECT_NEAR(geometry.plan.min_y, read.plan.min_y, written);
        EXPECT_NEAR(geometry.plan.max_y, read.plan.max_y, written);
        EXPECT_NEAR(geometry.top_z, read.top_z, written);
    }
}

}  // namespace
}  // namespace zelvoth
