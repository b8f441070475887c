/*
 * Checks the value formatters against tables of exact expected texts and against independent
 * oracles. roundtrip_text must give the shortest digits that read back to the same double, in
 * fixed layout for decimal exponents -4 through 15 and exponent layout otherwise.
 * plain_decimal_text keeps those digits but drops the exponent and the trailing point. fixed_text
 * rounds on the exact binary value, ties to even, and must match snprintf's "%.*f" on random and
 * near-tie values. The integer, boolean and tuple texts are checked by table only.
 */
#include "value_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace zelvoth {
namespace {

// Built from numeric_limits so the tables can list infinities and NaN; the -nan rows show that a
// NaN's sign bit never reaches the text.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct TextCase {
    double value;
    const char* text;
};

TEST(RoundtripText, TableOfExactTexts) {
    // Integers in fixed layout keep a trailing ".0", as in 1e15 giving "1000000000000000.0", while
    // exponents carry a sign and at least two digits, as in 1e-05 giving "1e-05" and 1e100 giving
    // "1e+100".
    const TextCase cases[] = {
        {20.0, "20.0"},
        {0.01, "0.01"},
        {1.75, "1.75"},
        {0.1 + 0.2, "0.30000000000000004"},
        {1.0 / 3.0, "0.3333333333333333"},
        {0.0001, "0.0001"},
        {0.00001, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {1e15, "1000000000000000.0"},
        {1e16, "1e+16"},
        {1e100, "1e+100"},
        {0x1p-1074, "5e-324"},
        {-20.5, "-20.5"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {inf, "inf"},
        {-inf, "-inf"},
        {nan, "nan"},
        {-nan, "nan"},
        // Layout boundaries: exponent -4 stays fixed, -5 does not; 15 stays
        // fixed, 16 does not.
        {0x1.a36e2eb1c432dp-14, "0.0001"},
        {0x1.a36e2eb1c432cp-14, "9.999999999999999e-05"},
        {0x1.1c37937e07fffp+53, "9999999999999998.0"},
        {1000000000000000.5, "1000000000000000.5"},
        {123456789012345678.0, "1.2345678901234568e+17"},
        {0x1.fffffffffffffp+1023, "1.7976931348623157e+308"},
        {0x1p-1022, "2.2250738585072014e-308"},
        {-1e-05, "-1e-05"},
        {1.5e300, "1.5e+300"},
        {100.0, "100.0"},
        {0.001, "0.001"},
        {9600.0, "9600.0"},
        {33.3 * 60, "1997.9999999999998"},
        {123.456, "123.456"},
        {1e22, "1e+22"},
    };
    for (const auto& c : cases) {
        // Printing the value in hexfloat on failure shows its exact bits, which a decimal print
        // could hide.
        EXPECT_EQ(roundtrip_text(c.value), c.text) << std::hexfloat << c.value;
    }
}

TEST(RoundtripText, AppendsToExistingText) {
    std::string out = "F";
    append_roundtrip_text(out, 1200.0);
    EXPECT_EQ(out, "F1200.0");
}

// Every finite double read back from its text is the same double, and no
// shorter digit string would do.
TEST(RoundtripText, ReadsBackExactlyAndIsShortest) {
    // A fixed seed draws the same bit patterns on every run, so a failure repeats.
    std::mt19937_64 random(20210629);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t bits = random();
        double x;
        // Raw bits reach subnormals, huge exponents and both zeros, which a numeric distribution
        // would rarely hit; infinities and NaNs are skipped because they have no digits to check.
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) {
            continue;
        }
        const std::string text = roundtrip_text(x);
        const double back = std::strtod(text.c_str(), nullptr);
        // Comparing bytes rather than using == tells -0.0 from 0.0, so a lost sign fails here.
        ASSERT_EQ(std::memcmp(&back, &x, sizeof x), 0) << text;

        // The text's significant digits, and the fewest any text needs.
        std::string digits;
        // Only the part before any 'e' holds significant digits; the sign and point are dropped by
        // the digit filter.
        for (char c : text.substr(0, text.find('e'))) {
            if (c >= '0' && c <= '9') {
                digits += c;
            }
        }
        // Leading zeros go first, then trailing ones: "0.0001" gives "00001" and then "1", and
        // "20.0" gives "200" and then "2". For "0.0", both erasures leave an empty string, which
        // the max below counts as one digit.
        digits.erase(0, digits.find_first_not_of('0'));
        digits.erase(digits.find_last_not_of('0') + 1);
        int fewest = 1;
        // Tries one significant digit, then two, and so on; the first count whose "%e" text reads
        // back to x is the fewest any text can use. Seventeen digits always read back, so the loop
        // ends. For 20.0, "%.0e" gives "2e+01", which reads back, so fewest is 1.
        for (;; ++fewest) {
            char shorter[64];
            std::snprintf(shorter, sizeof shorter, "%.*e", fewest - 1, x);
            if (std::strtod(shorter, nullptr) == x) {
                break;
            }
        }
        ASSERT_EQ(std::max<int>(1, static_cast<int>(digits.size())), fewest) << text;
    }
}

TEST(IntegerText, TableOfExactTexts) {
    const struct {
        std::int64_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {5, "5"},
        {-5, "-5"},
        {210, "210"},
        {std::numeric_limits<std::int64_t>::max(), "9223372036854775807"},
        {std::numeric_limits<std::int64_t>::min(), "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(integer_text(c.value), c.text);
    }
}

TEST(PlainDecimalText, ShortestDigitsWithoutExponentOrTrailingPoint) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {1500.0, "1500"},
        {1250.5, "1250.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1e-05, "0.00001"},
        {1e16, "10000000000000000"},
        {0.1 + 0.2, "0.30000000000000004"},
        {-20.5, "-20.5"},
        {inf, "inf"},
        {nan, "nan"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(plain_decimal_text(c.value), c.text) << c.text;
    }
    // The largest finite double has 309 integer digits, so its plain text is exactly 309
    // characters, with no point or exponent.
    EXPECT_EQ(plain_decimal_text(1.7976931348623157e308).size(), 309U);
}

TEST(BooleanText, TrueAndFalse) {
    EXPECT_EQ(boolean_text(true), "True");
    EXPECT_EQ(boolean_text(false), "False");
}

TEST(TupleText, RealAndIntegerTuples) {
    EXPECT_EQ(tuple_text(std::vector<double>{140.0, 70.0}), "(140.0, 70.0)");
    EXPECT_EQ(tuple_text(std::vector<double>{235.0, 235.0, 250.0}), "(235.0, 235.0, 250.0)");
    EXPECT_EQ(tuple_text(std::vector<double>{0.2, 0.6, 0.2}), "(0.2, 0.6, 0.2)");
    // A one-element tuple keeps a trailing comma and an empty one is just the brackets; real
    // elements take the same text as roundtrip_text, so 1e-05 stays in exponent form.
    EXPECT_EQ(tuple_text(std::vector<double>{4.0}), "(4.0,)");
    EXPECT_EQ(tuple_text(std::vector<double>{}), "()");
    EXPECT_EQ(tuple_text(std::vector<double>{1e-05, -inf, nan}), "(1e-05, -inf, nan)");
    EXPECT_EQ(tuple_text(std::vector<std::int64_t>{210, 60}), "(210, 60)");
    EXPECT_EQ(tuple_text(std::vector<std::int64_t>{-7}), "(-7,)");
    EXPECT_EQ(tuple_text(std::vector<std::int64_t>{}), "()");
}

struct FixedCase {
    double value;
    int decimals;
    const char* text;
};

TEST(FixedText, TableOfExactTexts) {
    // Rounding follows the exact binary value, not the shortest decimal text: 2.675 is stored
    // slightly below 2.675, so two decimals give "2.67".
    const FixedCase cases[] = {
        // Exact binary ties go to the even last digit.
        {0.0625, 3, "0.062"},
        {0.1875, 3, "0.188"},
        {0x1p-4 * 3, 3, "0.188"},
        {2.5, 0, "2"},
        {3.5, 0, "4"},
        {0.5, 0, "0"},
        {1.5, 0, "2"},
        {0.03125, 4, "0.0312"},
        {4503599627370495.5, 0, "4503599627370496"},
        {4503599627370494.5, 0, "4503599627370494"},
        // Decimal "ties" that are not binary ties: the exact value decides.
        {2.5e-4, 3, "0.000"},
        {2.5e-4, 4, "0.0003"},     // 0x1.0624dd2f1a9fcp-12 lies above 0.00025
        {0.0005, 3, "0.001"},      // lies above
        {0.0015, 3, "0.002"},      // 0x1.89374bc6a7efap-10, above
        {1.0005, 3, "1.000"},      // below
        {2.675, 2, "2.67"},        // below
        {0.125, 2, "0.12"},        // exact tie, even
        {0.375, 2, "0.38"},        // exact tie, even
        {1.000005, 5, "1.00001"},  // above
        {1.000015, 5, "1.00002"},  // above too
        // Signs: the sign bit decides, also for values that round to zero.
        {-0.0004, 3, "-0.000"},
        {-0.0, 3, "-0.000"},
        {0.0, 3, "0.000"},
        {-1.25, 1, "-1.2"},
        {-47.5, 3, "-47.500"},
        {0x1p-1074, 3, "0.000"},
        {-0x1p-1074, 5, "-0.00000"},
        {nan, 3, "nan"},
        {-nan, 3, "nan"},
        {inf, 3, "inf"},
        {-inf, 5, "-inf"},
        // Worked values of the program.
        {4.390337826090881, 5, "4.39034"},
        {183.5, 3, "183.500"},
        {0.2 + 0.2, 3, "0.400"},
        {21.200000000000003, 3, "21.200"},
        {0.1 * 11, 3, "1.100"},
        // Past the fast range: the library's exact conversion takes over.
        {4503599627370496.0, 3, "4503599627370496.000"},
        {1e20, 2, "100000000000000000000.00"},
        {0x1.fffffffffffffp+1023, 0,
         "1797693134862315708145274237317043567980705675258449965989174768031572607800285387605"
         "8955863276687817154045895351438246423432132688946418276846754670353751698604991057655"
         "1282076245490090389328944075868508455133942304583236903222948165808559332123348274797"
         "826204144723168738177180919299881250404026184124858368"},
        {0.1, 20, "0.10000000000000000555"},
        {1.0, 17, "1.00000000000000000"},
        {0.045, 17, "0.04500000000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fixed_text(c.value, c.decimals), c.text)
            << std::hexfloat << c.value << " with " << c.decimals << " decimals";
    }
}

TEST(FixedText, AppendsToExistingText) {
    std::string out = "G0 X";
    // Two appends with text between them check that each call only extends the string; -0.0625 at
    // three decimals is an exact tie and gives the even "-0.062".
    append_fixed_text(out, 117.5, 3);
    out += " Y";
    append_fixed_text(out, -0.0625, 3);
    EXPECT_EQ(out, "G0 X117.500 Y-0.062");
}

// glibc's printf is correctly rounded, ties to even, so it is an exact
// oracle for every finite value.
void expect_same_as_printf(double x, int decimals) {
    // 512 bytes hold the longest text used here: 309 integer digits of the largest double, plus
    // the sign, the point and at most 17 decimals.
    char expected[512];
    std::snprintf(expected, sizeof expected, "%.*f", decimals, x);
    ASSERT_EQ(fixed_text(x, decimals), expected) << std::hexfloat << x << " with " << decimals;
}

TEST(FixedText, AgreesWithPrintfOnRandomDoubles) {
    // Values of ±10^e with e uniform from -30 to 30 spread evenly over sixty decades.
    std::mt19937_64 random(290621);
    std::uniform_real_distribution<double> exponent(-30.0, 30.0);
    for (int i = 0; i < 300000; ++i) {
        const double x = (random() & 1 ? -1.0 : 1.0) * std::pow(10.0, exponent(random));
        for (int decimals : {0, 2, 3, 5, 8, 17}) {
            expect_same_as_printf(x, decimals);
        }
    }
}

TEST(FixedText, AgreesWithPrintfOnRandomBitPatterns) {
    std::mt19937_64 random(4390337826);
    for (int i = 0; i < 300000; ++i) {
        const std::uint64_t bits = random();
        double x;
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) {
            continue;
        }
        for (int decimals : {3, 5}) {
            expect_same_as_printf(x, decimals);
        }
    }
}

// Values at and a few spacings around decimal ties m.5 × 10^-N, and exact
// binary ties with few significant bits: where a sloppy rounding goes wrong.
TEST(FixedText, AgreesWithPrintfNearTies) {
    std::mt19937_64 random(1875);
    for (int decimals : {2, 3, 5}) {
        const double scale = std::pow(10.0, decimals);
        for (int i = 0; i < 100000; ++i) {
            // m is below 10^8, so x starts near the decimal tie (m + 0.5) / 10^N; for example, m =
            // 2 and N = 3 give about 0.0025.
            const double m = static_cast<double>(random() % 100000000);
            double x = (m + 0.5) / scale;
            // Three steps down and then seven checks in a row cover the double nearest the tie and
            // three neighbours on each side, each with both signs.
            for (int step = 0; step < 3; ++step) {
                x = std::nextafter(x, 0.0);
            }
            for (int step = 0; step < 7; ++step) {
                expect_same_as_printf(x, decimals);
                expect_same_as_printf(-x, decimals);
                x = std::nextafter(x, inf);
            }
        }
    }
    for (int i = 0; i < 200000; ++i) {
        // Mantissas under 2^20 scaled by 2^-30 through 2^9 have few significant bits, so many are
        // exact binary ties; for example, mantissa 5 with exponent -1 is 2.5, a tie at zero
        // decimals.
        const double mantissa = static_cast<double>(random() % (1U << 20));
        const int exponent = static_cast<int>(random() % 40) - 30;
        const double x = std::ldexp(mantissa, exponent);
        for (int decimals : {0, 1, 2, 3, 5}) {
            expect_same_as_printf(x, decimals);
        }
    }
}

// The top of the fast range, where a double's spacing reaches one half.
TEST(FixedText, AgreesWithPrintfAtTheFastRangeBound) {
    for (int decimals : {0, 1, 3, 5}) {
        // Starts where x·10^N is near 2^52 and checks the doubles from 50 steps below it to 49
        // above it.
        double x = 0x1p52 / std::pow(10.0, decimals);
        for (int step = 0; step < 50; ++step) {
            x = std::nextafter(x, 0.0);
        }
        for (int step = 0; step < 100; ++step) {
            expect_same_as_printf(x, decimals);
            x = std::nextafter(x, inf);
        }
    }
}

}  // namespace
}  // namespace zelvoth
