/*
 * Checks the position helpers. rectangle gives four corners around a centre, in a fixed order.
 * moveabs returns a copy of a position whose first coordinates are replaced by those given. dist
 * gives the 3D distance, summing the squares in a fixed order.
 */
#include "position.h"

#include <gtest/gtest.h>

namespace zelvoth {
namespace {

void expect_corners(const std::array<Corner, 4>& actual, const std::array<Corner, 4>& expected) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(actual[i].x, expected[i].x) << "corner " << i;
        EXPECT_EQ(actual[i].y, expected[i].y) << "corner " << i;
    }
}

TEST(Rectangle, CornersComeBottomLeftTopLeftTopRightBottomRight) {
    // The centre is 117.5 and the size 140 × 70, so x spans 117.5 ± 70 and y spans 117.5 ± 35.
    expect_corners(rectangle(117.5, 117.5, 140, 70),
                   {{{47.5, 82.5}, {47.5, 152.5}, {187.5, 152.5}, {187.5, 82.5}}});
    expect_corners(rectangle(0, 0, 140, 70), {{{-70, -35}, {-70, 35}, {70, 35}, {70, -35}}});
}

TEST(Rectangle, NegativeSizeSwapsSidesAndZeroSizeMergesThem) {
    // With a width of -4 the half-width is -2, so the "left" x is 12 and the "right" x is 8. A
    // zero size puts all four corners on the centre.
    expect_corners(rectangle(10, 20, -4, 2), {{{12, 19}, {12, 21}, {8, 21}, {8, 19}}});
    expect_corners(rectangle(10, 20, 0, 0), {{{10, 20}, {10, 20}, {10, 20}, {10, 20}}});
}

TEST(Moveabs, ReplacesLeadingCoordinatesAndKeepsTheOriginal) {
    const Position start{1.4, 10, 0.2};
    const struct {
        Position moved;
        Position expected;
    } cases[] = {
        {moveabs(start, {}), {1.4, 10, 0.2}},
        {moveabs(start, {183.5}), {183.5, 10, 0.2}},
        {moveabs(start, {183.5, 86.5}), {183.5, 86.5, 0.2}},
        {moveabs(start, {183.5, 86.5, 3}), {183.5, 86.5, 3}},
        {moveabs(start, {183.5, 86.5, 3, 99}), {183.5, 86.5, 3}},
    };
    // Values past the third are ignored, and an empty list keeps every coordinate.
    for (const auto& c : cases) {
        EXPECT_EQ(c.moved.x, c.expected.x);
        EXPECT_EQ(c.moved.y, c.expected.y);
        EXPECT_EQ(c.moved.z, c.expected.z);
    }
    // moveabs must leave its argument as it was.
    EXPECT_EQ(start.x, 1.4);
    EXPECT_EQ(start.y, 10);
    EXPECT_EQ(start.z, 0.2);
}

TEST(Dist, ThreeDimensionalDistanceSummedInItsOrder) {
    EXPECT_EQ(dist({183.5, 86.5, 0.2}, {51.5, 86.5, 0.2}), 132.0);
    // 9 + 16 + 144 = 169, whose square root is exactly 13.
    EXPECT_EQ(dist({0, 0, 0}, {3, 4, 12}), 13.0);
    EXPECT_EQ(dist({1, 1, 1}, {1, 1, 1}), 0.0);
    // (dX² + dY²) + dZ², not dX² + (dY² + dZ²): the two differ in the last bit.
    EXPECT_EQ(dist({0, 0, 0}, {-125.637, 197.017, 143.979}), 0x1.1276b31e69d6fp+8);
    // Reversing the ends only flips the signs of the differences, so the squares and their sum are
    // the same.
    EXPECT_EQ(dist({-125.637, 197.017, 143.979}, {0, 0, 0}), 0x1.1276b31e69d6fp+8);
}

}  // namespace
}  // namespace zelvoth
