/*
 * Checks the print area and layer count that zelvoth_macro_print derives from a calibration
 * setting. The first case is a Cartesian bed with its origin at a corner; the second is a delta
 * bed centred on the origin, with a zero K step.
 */
#include <gtest/gtest.h>

#include "slicer_macro_print.h"

namespace zelvoth {
namespace {

TEST(SlicerMacroPrint, WhatZelvothsPrintOccupies) {
    SettingClass config;
    config.bed_size = {250, 210, 200};
    config.kinematics = "Cartesian";
    config.size = {60, 30};
    config.def_line_width = 0.4;
    config.def_layer = 0.25;
    config.k_start = 0;
    config.k_end = 0.1;
    // From 0 to 0.1 in steps of 0.02 the K values are 0, 0.02, 0.04, 0.06, 0.08 and 0.1.
    config.k_step = 0.02;
    config.layers_per_k = 5;
    const MacroPrint print = zelvoth_macro_print(config);
    // The base layer: 9.5 line widths beyond the pattern on each side.
    EXPECT_DOUBLE_EQ(print.first_layer_min[0], 125 - 30 - 3.8);
    // The pattern is centred on the bed: 125 and 105 halve 250 and 210, 30 and 15 halve the 60 by
    // 30 size, and 3.8 is 9.5 times 0.4.
    EXPECT_DOUBLE_EQ(print.first_layer_max[1], 105 + 15 + 3.8);
    EXPECT_EQ(print.bed_min, (std::array<double, 2>{0, 0}));
    EXPECT_EQ(print.bed_max, (std::array<double, 2>{250, 210}));
    EXPECT_EQ(print.first_layer_height, 0.25);
    EXPECT_EQ(print.layer_height, 0.25);
    // Six K levels of five layers above the base layer.
    EXPECT_EQ(print.total_layer_count, 31);

    config.kinematics = "Delta";
    config.k_step = 0;
    const MacroPrint delta = zelvoth_macro_print(config);
    // On the delta bed the centre is the origin, so y starts at -15 - 3.8, and the bed expected is
    // a 250 mm square around it.
    EXPECT_DOUBLE_EQ(delta.first_layer_min[1], -15 - 3.8);
    EXPECT_EQ(delta.bed_min, (std::array<double, 2>{-125, -125}));
    EXPECT_EQ(delta.bed_max, (std::array<double, 2>{125, 125}));
    // With a zero K step the test expects no layer count at all.
    EXPECT_EQ(delta.total_layer_count, std::nullopt);
}

}  // namespace
}  // namespace zelvoth
