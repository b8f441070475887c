/*
 * Checks that an Extruder copies its line width, layer height, flow and filament diameter from a
 * SettingClass when it is built. It turns each extruded path length into filament length and adds
 * that to its absolute E counter. With the default record, 1 mm of path gives 0.4 × 0.2 / (π ×
 * 0.875²) ≈ 0.03326 mm of filament. A zero cross section throws a GcodeError that names
 * def_fil_dia and leaves the counter as it was.
 */
#include "extruder.h"

#include <gtest/gtest.h>

#include "gcode_error.h"

namespace zelvoth {
namespace {

TEST(Extruder, CopiesTheRecordOnce) {
    SettingClass config;
    Extruder extruder(2.5, config);
    // These changes come after the extruder was built, so they must not reach it: it keeps its own
    // copies of the values.
    config.def_line_width = 9.0;
    config.def_layer = 9.0;
    config.def_fil_dia = 9.0;
    EXPECT_EQ(extruder.e, 2.5);
    EXPECT_EQ(extruder.def_line_width, 0.4);
    EXPECT_EQ(extruder.def_layer, 0.2);
    EXPECT_EQ(extruder.def_flow, 1.0);
    EXPECT_EQ(extruder.def_fil_dia, 1.75);
}

TEST(Extruder, ExtrudedLengthsAccumulateExactly) {
    SettingClass other;  // another line width, layer height and filament diameter
    other.def_line_width = 0.5;
    other.def_layer = 0.3;
    other.def_fil_dia = 2.85;
    const SettingClass factory;
    const struct {
        const SettingClass& config;
        double start;
        double length;
        double expected;
    } cases[] = {
        {factory, 0.0, 132.0, 4.390337826090881},
        {factory, 0.0, 1.0, 0.03326013504614304},
        {factory, 0.0, 0.0, 0.0},
        {factory, -1.0, -5.0, -1.1663006752307152},
        {factory, 0.0, 1e300, 3.326013504614303e+298},
        {other, 10.0, 2.0, 10.047026391310625},
    };
    for (const auto& c : cases) {
        Extruder extruder(c.start, c.config);
        // extrude returns the new counter, which is the start plus the filament length. For
        // example, -1 + (-5 × 0.03326) ≈ -1.1663, so negative lengths subtract.
        EXPECT_EQ(extruder.extrude(c.length), c.expected) << c.length;
        EXPECT_EQ(extruder.e, c.expected);
    }
}

TEST(Extruder, CounterIsARunningSumUntilReset) {
    Extruder extruder(0.0, SettingClass{});
    EXPECT_EQ(extruder.extrude(132.0), 4.390337826090881);
    // The second call adds to the 4.39034 already there instead of starting again from zero.
    EXPECT_EQ(extruder.extrude(62.0), 0x1.9cf534c9c2c3ap+2);  // E6.45247 of the base layer
    // The counter is reset only by assigning e directly, and after that the sum restarts from the
    // same first value.
    extruder.e = 0.0;
    EXPECT_EQ(extruder.extrude(132.0), 4.390337826090881);
}

TEST(Extruder, ZeroCrossSectionIsDivisionByZeroAndLeavesTheCounter) {
    SettingClass config;
    // A diameter of 1e-200 squares to less than the smallest double, so its cross section is zero
    // as well.
    for (double diameter : {0.0, -0.0, 1e-200}) {
        config.def_fil_dia = diameter;
        Extruder extruder(3.0, config);
        EXPECT_THROW(extruder.extrude(1.0), GcodeError) << diameter;
        // A throw must leave the counter at its start value.
        EXPECT_EQ(extruder.e, 3.0);
    }
    config.def_fil_dia = 0.0;
    Extruder extruder(0.0, config);
    try {
        extruder.extrude(1.0);
        FAIL();
    } catch (const GcodeError& error) {
        EXPECT_NE(std::string(error.what()).find("division by zero"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("def_fil_dia"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace zelvoth
