// Character helpers for the settings unit. Only ASCII digits and the six
// ASCII white-space characters count as digits and white space; every other
// byte, NUL and non-ASCII bytes included, is an ordinary character.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

inline bool is_ascii_space(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

inline bool is_ascii_digit(char c) {
    return c >= '0' && c <= '9';
}

inline char ascii_lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline char ascii_upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// The value of a hexadecimal digit in either case, or -1 for any other
// character.
inline int hex_digit_value(char c) {
    if (is_ascii_digit(c)) {
        return c - '0';
    }
    const char lower = ascii_lower(c);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

std::string_view trim_ascii_space(std::string_view text);
std::string_view trim_ascii_space_right(std::string_view text);

// Number of leading white-space characters.
std::size_t leading_space_count(std::string_view text);

// The lines of `text`, each without its line feed or CR LF: one more than
// the line feeds, so a text that ends in one ends in an empty line.
std::vector<std::string_view> text_lines(std::string_view text);

std::string ascii_lower(std::string_view text);
bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

// `text` between double quotes for an error message: control and non-ASCII
// bytes become \xNN escapes and a long text is cut, so a message stays one
// readable line whatever the file held.
std::string quoted_for_message(std::string_view text);

// A path (any bytes, UTF-8 as the system gives it) in printable ASCII, for a
// text file that holds ASCII only: "%" and every byte outside printable
// ASCII become %XX, two upper-case hex digits ("Jos\xC3\xA9" gives
// "Jos%C3%A9"). path_from_ascii reads it back; a "%" not followed by two hex
// digits, and any other byte, stand for themselves.
std::string path_as_ascii(std::string_view path);
std::string path_from_ascii(std::string_view text);

}  // namespace zelvoth
