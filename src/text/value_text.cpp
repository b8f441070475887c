#include "value_text.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace zelvoth {

namespace {

// "00" "01" ... "99": writing two digits per division halves the divisions.
constexpr char digit_pairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Powers of ten up to 10^17; every one is an exact double.
constexpr double exact_powers_of_ten[] = {1e0, 1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
                                          1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17};
constexpr int max_fast_decimals = 17;

// Below 2^52 a double's spacing is at most 0.5, so a scaled value's distance
// from its integer part is either exactly one half or at least one spacing
// away from it; that is what makes the rounding decision below exact.
constexpr double fast_scaled_bound = 4503599627370496.0;  // 2^52

void append_non_finite(std::string& out, double x) {
    if (std::isnan(x)) {
        out += "nan";
    } else {
        out += std::signbit(x) ? "-inf" : "inf";
    }
}

// Powers of ten as integers, to split a scaled value at the point.
constexpr std::uint64_t integer_powers_of_ten[] = {1ULL,
                                                   10ULL,
                                                   100ULL,
                                                   1000ULL,
                                                   10000ULL,
                                                   100000ULL,
                                                   1000000ULL,
                                                   10000000ULL,
                                                   100000000ULL,
                                                   1000000000ULL,
                                                   10000000000ULL,
                                                   100000000000ULL,
                                                   1000000000000ULL,
                                                   10000000000000ULL,
                                                   100000000000000ULL,
                                                   1000000000000000ULL,
                                                   10000000000000000ULL,
                                                   100000000000000000ULL};

// Writes the digits of `n` so that they end just before `end`, two at a time;
// exactly `width` digits with leading zeros when `width` is given.
char* write_digits_before(char* end, std::uint64_t n, int width) {
    char* p = end;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * n, 2);
    } else if (n > 0 || p == end) {
        *--p = static_cast<char>('0' + n);
    }
    while (end - p < width) {
        *--p = '0';
    }
    return p;
}

// Writes `n` / 10^decimals with `decimals` digits after the point:
// 1234 with 3 decimals is "1.234", 5 is "0.005".
void append_scaled_integer(std::string& out, std::uint64_t n, int decimals) {
    char buf[48];
    char* const end = buf + sizeof buf;
    if (decimals == 0) {
        out.append(write_digits_before(end, n, 1), end);
        return;
    }
    const std::uint64_t unit = integer_powers_of_ten[decimals];
    char* const point = write_digits_before(end, n % unit, decimals) - 1;
    *point = '.';
    out.append(write_digits_before(point, n / unit, 1), end);
}

// Rounds magnitude × power (= scaled + error exactly) to the nearest
// integer, ties to even. Away from a tie the product's rounding error cannot
// cross the half, so only a scaled value ending in exactly .5 needs the
// error, which fma gives exactly.
std::uint64_t round_scaled(double magnitude, double power, double scaled) {
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);  // exact
    if (fraction != 0.5) {
        return whole + (fraction > 0.5 ? 1U : 0U);
    }
    const double error = std::fma(magnitude, power, -scaled);
    const bool up = error != 0.0 ? error > 0.0 : (whole & 1U) != 0;
    return whole + (up ? 1U : 0U);
}

}  // namespace

void append_roundtrip_text(std::string& out, double x) {
    if (!std::isfinite(x)) {
        append_non_finite(out, x);
        return;
    }
    // Shortest scientific form: "[-]d[.ddd]e±XX", the same digits and
    // exponent as any shortest round-trip layout needs.
    char sci[32];
    const auto result = std::to_chars(sci, sci + sizeof sci, x, std::chars_format::scientific);
    const char* p = sci;
    if (*p == '-') {
        out += '-';
        ++p;
    }
    char digits[20];
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            digits[count++] = *p;
        }
    }
    int exponent = 0;
    std::from_chars(p + 1 + (p[1] == '+'), result.ptr, exponent);

    if (exponent < -4 || exponent > 15) {
        out += digits[0];
        if (count > 1) {
            out += '.';
            out.append(digits + 1, count - 1);
        }
        out += exponent < 0 ? "e-" : "e+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) {
            out += '0';
        }
        char exp_text[4];
        const auto exp_end = std::to_chars(exp_text, exp_text + sizeof exp_text, magnitude).ptr;
        out.append(exp_text, exp_end);
    } else if (exponent < 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out.append(digits, count);
    } else {
        const int integer_digits = exponent + 1;
        if (count <= integer_digits) {
            out.append(digits, count);
            out.append(static_cast<std::size_t>(integer_digits - count), '0');
            out += ".0";
        } else {
            out.append(digits, integer_digits);
            out += '.';
            out.append(digits + integer_digits, count - integer_digits);
        }
    }
}

std::string roundtrip_text(double x) {
    std::string out;
    append_roundtrip_text(out, x);
    return out;
}

std::string plain_decimal_text(double x) {
    if (!std::isfinite(x)) {
        return roundtrip_text(x);
    }
    // Room for the 309 integer digits of the largest double, or the 324
    // decimals of the smallest, with sign and point.
    char buf[340];
    const auto result = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
    return std::string(buf, result.ptr);
}

std::string integer_text(std::int64_t n) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    return std::string(buf, end);
}

std::string boolean_text(bool b) {
    return b ? "True" : "False";
}

namespace {

template <typename Item, typename AppendItem>
std::string tuple_text_of(const std::vector<Item>& items, AppendItem append_item) {
    std::string out = "(";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            out += ", ";
        }
        append_item(out, items[i]);
    }
    // A lone item takes a trailing comma, so "(4.0,)" still reads as a tuple.
    if (items.size() == 1) {
        out += ',';
    }
    out += ')';
    return out;
}

}  // namespace

std::string tuple_text(const std::vector<double>& items) {
    return tuple_text_of(items, [](std::string& out, double x) { append_roundtrip_text(out, x); });
}

std::string tuple_text(const std::vector<std::int64_t>& items) {
    return tuple_text_of(items, [](std::string& out, std::int64_t n) { out += integer_text(n); });
}

void append_fixed_text(std::string& out, double x, int decimals) {
    // The sign bit decides the "-", so values that round to zero keep it.
    const double magnitude = std::fabs(x);
    if (decimals >= 0 && decimals <= max_fast_decimals) {
        const double power = exact_powers_of_ten[decimals];
        const double scaled = magnitude * power;
        if (scaled < fast_scaled_bound) {  // never true for NaN or infinity
            if (std::signbit(x)) {
                out += '-';
            }
            append_scaled_integer(out, round_scaled(magnitude, power, scaled), decimals);
            return;
        }
    }
    if (!std::isfinite(x)) {
        append_non_finite(out, x);
        return;
    }
    if (std::signbit(x)) {
        out += '-';
    }
    // Large values and many decimals: the library's exact fixed conversion,
    // in a buffer that holds the 309 integer digits of the largest double.
    std::string text(320 + static_cast<std::size_t>(decimals < 0 ? 0 : decimals), '\0');
    const auto result = std::to_chars(text.data(), text.data() + text.size(), magnitude,
                                      std::chars_format::fixed, decimals);
    out.append(text.data(), result.ptr);
}

std::string fixed_text(double x, int decimals) {
    std::string out;
    append_fixed_text(out, x, decimals);
    return out;
}

}  // namespace zelvoth
