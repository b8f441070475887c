/*
 * Checks that path_as_ascii escapes '%' and each byte outside printable ASCII as %XX with
 * upper-case hex digits, and that path_from_ascii turns the result back into the same bytes. It
 * also checks that decoding accepts a percent sign that starts no escape.
 */
#include <gtest/gtest.h>

#include <string>

#include "ascii_text.h"

namespace zelvoth {
namespace {

// Both directions are tested on one table, so every escape written must read back to its byte.
// This covers the NUL byte, tab, DEL and the empty path.
TEST(PathAsAscii, EscapesPercentAndEveryByteOutsidePrintableAscii) {
    const struct {
        std::string path;
        std::string ascii;
    } cases[] = {
        {"/home/ann/printer_data/config/printer.cfg", "/home/ann/printer_data/config/printer.cfg"},
        {"C:\\Users\\Zo\xC3\xAB\\printer.cfg", "C:\\Users\\Zo%C3%AB\\printer.cfg"},
        {"C:\\100% PLA\\PLA.ini", "C:\\100%25 PLA\\PLA.ini"},
        {"a\tb\x7F\xFF", "a%09b%7F%FF"},
        {std::string("a\0b", 3), "a%00b"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ascii);
        EXPECT_EQ(path_as_ascii(c.path), c.ascii);
        EXPECT_EQ(path_from_ascii(c.ascii), c.path);
    }
}

// "%%41" decodes as a lone "%" followed by %41, giving "%A". Lower-case hex digits are accepted,
// and bytes above ASCII pass through unchanged.
TEST(PathAsAscii, APercentWithoutTwoHexDigitsStandsForItself) {
    const struct {
        const char* text;
        std::string path;
    } cases[] = {
        {"100%", "100%"}, {"%4", "%4"},           {"%4g", "%4g"},
        {"%%41", "%A"},   {"%c3%ab", "\xC3\xAB"}, {"Zo\xC3\xAB", "Zo\xC3\xAB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(path_from_ascii(c.text), c.path);
    }
}

}  // namespace
}  // namespace zelvoth
