/*
 * Checks how single G-code lines are written as text. FeedRate turns a speed in mm/s into an F
 * word of speed × 60 in shortest round-trip form, and refuses values that would print with an
 * exponent or that are not finite. append_G0 and append_G1 add travel and extruding lines with
 * coordinates at three decimals and E at five. set_k_lines writes each firmware's pressure-advance
 * command, and ABL gives the text to insert after homing.
 */
#include "gcode_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gcode_error.h"

namespace zelvoth {
namespace {

// One line as the program writes it.
std::string G0_line(const Position& position, double speed) {
    // Each helper starts from an empty string, so the result is exactly the one line appended.
    std::string out;
    append_G0(out, position, FeedRate(speed, "speed"));
    return out;
}

std::string G1_line(const Position& position, double length, double speed) {
    std::string out;
    append_G1(out, position, length, FeedRate(speed, "speed"));
    return out;
}

// 33.3 × 60 is 1997.9999999999998 in double arithmetic, and the word prints that value as it is,
// without rounding it to 1998.
TEST(FeedRate, SpeedTimesSixtyAsRoundTripText) {
    const struct {
        double speed;
        const char* word;
    } cases[] = {
        {20.0, " F1200.0"}, {160.0, " F9600.0"}, {33.3, " F1997.9999999999998"},
        {0.0, " F0.0"},     {-5.0, " F-300.0"},  {1e-5, " F0.0006000000000000001"},
    };
    for (const auto& c : cases) {
        // The name passed to FeedRate appears only in its error messages, as the next test shows.
        EXPECT_EQ(FeedRate(c.speed, "speed_slow").word(), c.word) << c.speed;
    }
}

// A feed rate the firmware cannot take is never written: Klipper would read
// the "e" of "F6e-06" as an E word.
TEST(FeedRate, RefusesWhatAProgramCannotHold) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double speed;
        const char* message;
    } cases[] = {
        {1e-7, "speed_slow would be written as 6e-06: a G-code number takes no exponent"},
        {5e-324, "speed_slow would be written as 2.96e-322: a G-code number takes no exponent"},
        {1e308, "speed_slow would be inf: a G-code file holds finite numbers only"},
        {inf, "speed_slow would be inf: a G-code file holds finite numbers only"},
        {std::nan(""), "speed_slow would be nan: a G-code file holds finite numbers only"},
    };
    // 1e-7 × 60 gives 6e-06, whose shortest form has an exponent, and 1e308 × 60 overflows to inf.
    // Both are refused, as are inf and nan themselves.
    for (const auto& c : cases) {
        try {
            FeedRate(c.speed, "speed_slow");
            ADD_FAILURE() << c.speed;
        } catch (const GcodeError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

TEST(G0, TravelLine) {
    // Coordinates round to three decimals: 0.0625 rounds down to 0.062, and -0.0004 keeps its sign
    // as -0.000.
    EXPECT_EQ(G0_line({183.5, 86.5, 0.2}, 160.0), "G0 X183.500 Y86.500 Z0.200 F9600.0\n");
    EXPECT_EQ(G0_line({-70.0, 0.0625, -0.0004}, 33.3),
              "G0 X-70.000 Y0.062 Z-0.000 F1997.9999999999998\n");
}

TEST(G1, ExtrudingLineCarriesTheAbsoluteFilamentPosition) {
    EXPECT_EQ(G1_line({51.5, 86.5, 0.2}, 4.390337826090881, 40.0),
              "G1 X51.500 Y86.500 Z0.200 E4.39034 F2400.0\n");
    // E is the absolute filament position at five decimals, so -0.000004 is written as -0.00000.
    EXPECT_EQ(G1_line({0.0, 0.0, 0.0}, -0.000004, 100.0),
              "G1 X0.000 Y0.000 Z0.000 E-0.00000 F6000.0\n");
}

TEST(G1, RefusesANumberThatIsNotFinite) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        Position position;
        double length;
        const char* message;
    } cases[] = {
        {{nan, 2.0, 3.0}, 1.0, "a move's X (from size, def_line_width and bed_size) would be nan"},
        {{1.0, -inf, 3.0},
         1.0,
         "a move's Y (from size, def_line_width and bed_size) would be -inf"},
        {{1.0, 2.0, inf}, 1.0, "a move's Z (from def_layer) would be inf"},
        {{1.0, 2.0, 3.0},
         nan,
         "a move's filament position E (from def_line_width, def_layer and def_fil_dia) would be "
         "nan"},
    };
    // rfind with position 0 only checks that the message starts with the expected text, which
    // names the settings the bad value comes from.
    for (const auto& c : cases) {
        std::string out;
        try {
            append_G1(out, c.position, c.length, FeedRate(1.0, "speed"));
            ADD_FAILURE() << out;
        } catch (const GcodeError& error) {
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0U) << error.what();
        }
    }
}

// Both functions append to the string and keep what was already in it.
TEST(G1, LinesFollowTheTextBefore) {
    std::string out = "before\n";
    append_G0(out, {1.0, 2.0, 3.0}, FeedRate(160.0, "travel"));
    append_G1(out, {4.0, 5.0, 6.0}, 7.0, FeedRate(20.0, "print"));
    EXPECT_EQ(
        out, "before\nG0 X1.000 Y2.000 Z3.000 F9600.0\nG1 X4.000 Y5.000 Z6.000 E7.00000 F1200.0\n");
}

TEST(SetKLines, KCommandOfEachFirmware) {
    const struct {
        double k;
        const char* fw;
        const char* text;
    } cases[] = {
        {0.0, "Marlin", "M900 K0.000\nM117 K=0.000\n"},
        {0.05, "Klipper", "SET_PRESSURE_ADVANCE ADVANCE=0.050\n"},
        {0.1, "RepRapFirmware", "M572 D0 S0.100\n"},
        {0.1, "", "M900 K0.100\nM117 K=0.100\n"},
        {0.1, "klipper", "M900 K0.100\nM117 K=0.100\n"},
        {1.0999999999999999, "Marlin", "M900 K1.100\nM117 K=1.100\n"},
        {0.0625, "Klipper", "SET_PRESSURE_ADVANCE ADVANCE=0.062\n"},
        {-0.0001, "RepRapFirmware", "M572 D0 S-0.000\n"},
    };
    // The firmware is matched by its exact name, so an empty name and a lowercase "klipper" both
    // get the Marlin form of M900 plus an M117 display line. K prints at three decimals, so
    // 1.0999999999999999 shows as 1.100.
    for (const auto& c : cases) {
        EXPECT_EQ(set_k_lines(c.k, firmware_named(c.fw)), c.text) << c.fw << " " << c.k;
    }
}

TEST(ABL, InsertAfterTheHomingLine) {
    // Without levelling the result is empty whatever the command; with levelling it is a newline
    // followed by the given command.
    EXPECT_EQ(ABL(false, "G29"), "");
    EXPECT_EQ(ABL(false, "anything"), "");
    EXPECT_EQ(ABL(true, "G29"), "\nG29");
    EXPECT_EQ(ABL(true, "M83"), "\nM83");
}

}  // namespace
}  // namespace zelvoth
