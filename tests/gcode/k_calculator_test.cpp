// The K-factor at a measured height (no Tk involved).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "k_calculator.h"

namespace zelvoth {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The cases fit k = start + trunc(height / (layer × layers)) × step, rounded to three decimals.
// For example, 3.5 / (0.2 × 5) = 3.5 truncates to 3, giving 0.03, and -2.5 truncates toward zero
// to -2.
TEST(KAtHeight, TruncatesTheLevelAndRoundsKToThreeDecimals) {
    struct Case {
        double height, start, layer, step, layers, k;
    };
    const Case cases[] = {
        {3.5, 0.0, 0.2, 0.01, 5, 0.03},   {10, 0.0, 0.2, 0.01, 5, 0.1},
        {-2.5, 0.0, 0.2, 0.01, 5, -0.02}, {2, 0.1, 0.2, 0.1, 5, 0.3},  // not 0.30000000000000004
        {0.99, 0.0, 0.2, 0.01, 5, 0.0},   {1, 0.0625, 0.2, 0.0, 5, 0.062},  // tie to even
        {1, 0.0675, 0.2, 0.0, 5, 0.068},  {1, 0.0005, 1, 0.0, 1, 0.001},  // 0.0005 is above the tie
        {1e30, 0.0, 1, 1e-300, 1, 0.0},   {1e20, 0.0, 1, 1.0, 1, 1e20},   // no integer width limit
    };
    // Every case here must give a value, so a missing one stops that case before it is compared.
    for (const Case& c : cases) {
        const std::optional<double> k = k_at_height(c.height, c.start, c.layer, c.step, c.layers);
        ASSERT_TRUE(k.has_value()) << c.height;
        EXPECT_EQ(*k, c.k) << "H " << c.height << " start " << c.start;
    }
}

// Rounding passes an infinite or NaN K through unchanged; it is not refused.
TEST(KAtHeight, NonFiniteKIsReturnedUnchanged) {
    EXPECT_EQ(k_at_height(1, kInf, 0.2, 0.01, 5), kInf);
    EXPECT_EQ(k_at_height(1, -kInf, 0.2, 0.01, 5), -kInf);
    EXPECT_TRUE(std::isnan(*k_at_height(1, kNaN, 0.2, 0.01, 5)));
    // Infinity times zero is NaN, so the step itself is NaN here, and the K that comes back is
    // NaN.
    EXPECT_TRUE(std::isnan(*k_at_height(10, 0.0, 0.2, kInf * 0, 5)));
}

// An empty result comes from a group height of zero (layer 0 or layers -0.0), or from a quotient
// that is infinite or NaN.
TEST(KAtHeight, FailsOnZeroGroupHeightOrNonFiniteQuotient) {
    EXPECT_FALSE(k_at_height(3.5, 0, 0.0, 0.01, 5));
    EXPECT_FALSE(k_at_height(3.5, 0, 0.2, 0.01, -0.0));
    EXPECT_FALSE(k_at_height(kInf, 0, 0.2, 0.01, 5));
    EXPECT_FALSE(k_at_height(kNaN, 0, 0.2, 0.01, 5));
    // 1e-300 × 1e-10 is far below 1e-300, so 1e300 divided by it is infinite.
    EXPECT_FALSE(k_at_height(1e300, 0, 1e-300, 0.01, 1e-10));  // the quotient overflows
}

}  // namespace
}  // namespace zelvoth
