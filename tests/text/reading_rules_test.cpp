/*
 * Checks read_real and read_integer against texts that must be accepted and texts that must be
 * rejected. It also checks that read_real reads back exactly every double that roundtrip_text
 * writes. Accepted forms include surrounding ASCII white space, single underscores between digits,
 * and case-insensitive inf, infinity and nan with an optional sign. Results must be correctly
 * rounded even for mantissas thousands of digits long.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>

#include "value_text.h"

namespace zelvoth {
namespace {

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Same double bit for bit (so -0.0 differs from 0.0), any NaN equal to NaN.
bool same_double(double a, double b) {
    // NaNs are checked first because a NaN's sign and payload bits may differ; only NaN-ness is
    // compared.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    // Comparing bytes rather than using == keeps -0.0 and 0.0 apart, since == treats them as
    // equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string repeated(char c, std::size_t n) {
    return std::string(n, c);
}

// 1 + 2^-53, exactly halfway between 1 and the next double.
const std::string halfway_above_one = "1.00000000000000011102230246251565404236316680908203125";

struct RealCase {
    std::string text;
    double expected;
};

// "1_0.0_5e0_1" reads as 10.05e01 = 100.5. "9007199254740993" is 2^53 + 1, halfway between 2^53
// and 2^53 + 2, so the tie goes to the even 2^53. "9007199254740995" is halfway between 2^53 + 2
// and 2^53 + 4 and goes to 2^53 + 4. Near the smallest subnormal, a text just above half of it
// rounds up to it, and one just below rounds to a zero with the text's sign.
TEST(ReadReal, AcceptedTextsGiveTheCorrectlyRoundedDouble) {
    // In the long cases, 399 zeros then "1e500" give 1e-400 times 1e500 = 1e100. halfway_above_one
    // followed by 5000 zeros still ties to 1.0, but one nonzero digit after them tips it to the
    // next double, so every digit must be read.
    const RealCase cases[] = {
        {" 1.5 ", 1.5},
        {"\t\n\v\f\r 2 \r\n", 2.0},
        {"5", 5.0},
        {"5.", 5.0},
        {".5", 0.5},
        {"+.5", 0.5},
        {"5.25", 5.25},
        {"-20.5", -20.5},
        {"1_000.5", 1000.5},
        {"1_0.0_5e0_1", 100.5},
        {"1e1_0", 1e10},
        {"1E+05", 100000.0},
        {"1e-5", 0x1.4f8b588e368f1p-17},
        {"0.1", 0x1.999999999999ap-4},
        {"007.50", 7.5},
        {"-0", -0.0},
        {"-0.0e5", -0.0},
        {"+0", 0.0},
        {"0e999999999999999999999", 0.0},
        {"-iNf", -inf},
        {"Infinity", inf},
        {"+INFINITY", inf},
        {"-infinity", -inf},
        {"nan", nan},
        {"NaN", nan},
        {"-nan", nan},
        {"+NAN", nan},
        // Ties go to the even neighbour.
        {"9007199254740993", 0x1p+53},
        {"9007199254740995", 0x1.0000000000002p+53},
        // The largest finite double and the edge of overflow.
        {"1.7976931348623157e308", 0x1.fffffffffffffp+1023},
        {"1.7976931348623158e308", 0x1.fffffffffffffp+1023},
        {"1.7976931348623159e308", inf},
        {"-1.7976931348623159e308", -inf},
        {"1e400", inf},
        {"-1e400", -inf},
        {"1e99999999999999999999999999", inf},
        // Subnormals and the edge of underflow.
        {"2.2250738585072012e-308", 0x1p-1022},
        {"2.2250738585072011e-308", 0x0.fffffffffffffp-1022},
        {"4.9406564584124654e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062328e-324", 0x0.0000000000001p-1022},
        {"2.4703282292062327e-324", 0.0},
        {"-2.4703282292062327e-324", -0.0},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1_0e-4_00", 0.0},
        {"1e-99999999999999999999999999", 0.0},
        // Long mantissas: the exponent and the position of the first
        // nonzero digit together decide the magnitude.
        {"0." + repeated('0', 399) + "1e500", 1e100},
        {"1" + repeated('0', 500) + "e-100", inf},
        {"-1" + repeated('0', 500) + "e-100", -inf},
        {"0." + repeated('0', 500) + "1e100", 0.0},
        {repeated('0', 400) + "1.5", 1.5},
        {"1" + repeated('0', 5000) + "e-5000", 1.0},
        {halfway_above_one, 1.0},
        {halfway_above_one + repeated('0', 5000), 1.0},
        {halfway_above_one + repeated('0', 5000) + "1", 0x1.0000000000001p+0},
        {halfway_above_one + repeated('0', 5000) + "1e0", 0x1.0000000000001p+0},
    };
    // substr(0, 80) keeps the failure message short for the 5000-digit texts.
    for (const RealCase& c : cases) {
        const std::optional<double> value = read_real(c.text);
        ASSERT_TRUE(value.has_value()) << c.text.substr(0, 80);
        EXPECT_TRUE(same_double(*value, c.expected))
            << c.text.substr(0, 80) << " gave " << std::hexfloat << *value << ", expected "
            << c.expected;
    }
}

// Rejected: underscores anywhere but between two digits, hex and binary prefixes, commas, inner
// spaces, doubled signs, suffixes, an embedded NUL, and non-ASCII spaces or digits.
TEST(ReadReal, RejectedTexts) {
    const std::string rejected[] = {
        "",
        " ",
        ".",
        "e5",
        "1e",
        "1e+",
        "1e+-5",
        "1,5",
        "1.000,5",
        "1 000",
        "0x10",
        "0b1",
        "1 2",
        "- 1",
        "+-1",
        "--1",
        "+",
        "-",
        "1__0",
        "_1",
        "1_",
        "1_.5",
        "1._5",
        "._5",
        "1e_5",
        "1e5_",
        "1e1__0",
        "1_e5",
        "-_1",
        "1.2.3",
        "1e5.0",
        "1d5",
        "1f",
        "5%",
        "infinit",
        "infinityy",
        "in f",
        "in_f",
        "_inf",
        "inf_",
        "nan1",
        "nan(1)",
        "+ inf",
        std::string("1\0", 2),
        "\xc2\xa0"
        "1",             // no-break space is not ASCII white space
        "\xef\xbc\x91",  // fullwidth digit one
        "\xd9\xa1",      // Arabic-Indic digit one
    };
    for (const std::string& text : rejected) {
        EXPECT_FALSE(read_real(text).has_value()) << '"' << text << '"';
    }
}

// First the special values, then 100000 random bit patterns from a fixed seed, so each run tests
// the same doubles.
TEST(ReadReal, ReadsBackEveryRoundtripText) {
    const double specials[] = {
        0.0, -0.0, inf, -inf, 0x0.0000000000001p-1022, -0x1.fffffffffffffp+1023, 1e-5, 1e16};
    for (double x : specials) {
        EXPECT_TRUE(same_double(read_real(roundtrip_text(x)).value(), x)) << roundtrip_text(x);
    }
    // Only NaN-ness is required of a NaN's text, so NaN is checked apart from the bitwise
    // comparisons.
    EXPECT_TRUE(std::isnan(read_real(roundtrip_text(nan)).value()));

    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        // Random NaNs are skipped for the same reason.
        if (std::isnan(x)) {
            continue;
        }
        const std::string text = roundtrip_text(x);
        const std::optional<double> back = read_real(text);
        ASSERT_TRUE(back.has_value()) << text;
        ASSERT_TRUE(same_double(*back, x)) << text;
    }
}

// The full int64 range is accepted, including its minimum, along with any number of leading zeros
// and single underscores between digits.
TEST(ReadInteger, AcceptedTexts) {
    const struct {
        std::string text;
        std::int64_t expected;
    } cases[] = {
        {" 5 ", 5},
        {"\t+5\n", 5},
        {"-5", -5},
        {"007", 7},
        {"5_0", 50},
        {"0", 0},
        {"-0", 0},
        {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"+0009_223_372_036_854_775_807", std::numeric_limits<std::int64_t>::max()},
        {repeated('0', 5000) + "42", 42},
    };
    for (const auto& c : cases) {
        const std::optional<std::int64_t> value = read_integer(c.text);
        ASSERT_TRUE(value.has_value()) << c.text.substr(0, 80);
        EXPECT_EQ(*value, c.expected) << c.text.substr(0, 80);
    }
}

// A fraction, an exponent, inf or nan is rejected even when its value is whole, as is any value
// one past either end of the int64 range.
TEST(ReadInteger, RejectedTexts) {
    const std::string rejected[] = {
        "5.0",
        "5.",
        ".5",
        "5e2",
        "",
        " ",
        "+",
        "-",
        "0x10",
        "9223372036854775808",
        "-9223372036854775809",
        "18446744073709551616",
        "99999999999999999999",
        "5_",
        "_5",
        "5__0",
        "+_5",
        "- 5",
        "5 0",
        "1,000",
        "inf",
        "nan",
        "\xef\xbc\x91",
        std::string("5\0", 2),
    };
    for (const std::string& text : rejected) {
        EXPECT_FALSE(read_integer(text).has_value()) << '"' << text << '"';
    }
}

}  // namespace
}  // namespace zelvoth
