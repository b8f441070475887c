#include "settings/value_text.h"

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
constexpr double exact_powers_of_ten[] = {
    1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,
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

// Writes `n` with at least `decimals` + 1 digits and a point before the last
// `decimals` of them: 1234 with 3 decimals is "1.234", 5 is "0.005".
void append_scaled_integer(std::string& out, std::uint64_t n, int decimals) {
    char buf[48];
    char* const end = buf + sizeof buf;
    char* p = end;
    while (n >= 100) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        p -= 2;
        std::memcpy(p, digit_pairs + 2 * n, 2);
    } else {
        *--p = static_cast<char>('0' + n);
    }
    while (end - p < decimals + 1) *--p = '0';
    if (decimals > 0) {
        // Shift the integer digits one place left to open the point's slot.
        char* const point = end - decimals - 1;
        std::memmove(p - 1, p, static_cast<std::size_t>(point + 1 - p));
        --p;
        *point = '.';
    }
    out.append(p, end);
}

// Rounds |x| * 10^decimals to the nearest integer, ties to even, exactly.
// x * 10^decimals = scaled + error holds exactly: fma gives the rounding
// error of the product, which is representable for a product of doubles.
std::uint64_t round_scaled(double magnitude, double power, double scaled) {
    const double error = std::fma(magnitude, power, -scaled);
    const auto whole = static_cast<std::uint64_t>(scaled);
    const double fraction = scaled - static_cast<double>(whole);  // exact
    bool up;
    if (fraction > 0.5) {
        up = true;
    } else if (fraction < 0.5) {
        up = false;
    } else if (error != 0.0) {
        up = error > 0.0;
    } else {
        up = (whole & 1U) != 0;
    }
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
        if (*p != '.') digits[count++] = *p;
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
        if (magnitude < 10) out += '0';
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

std::string integer_text(std::int64_t n) {
    char buf[24];
    const auto end = std::to_chars(buf, buf + sizeof buf, n).ptr;
    return std::string(buf, end);
}

std::string boolean_text(bool b) { return b ? "True" : "False"; }

namespace {

template <typename Item, typename AppendItem>
std::string tuple_text_of(const std::vector<Item>& items, AppendItem append_item) {
    std::string out = "(";
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) out += ", ";
        append_item(out, items[i]);
    }
    // A lone item takes a trailing comma, so "(4.0,)" still reads as a tuple.
    if (items.size() == 1) out += ',';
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
    if (!std::isfinite(x)) {
        append_non_finite(out, x);
        return;
    }
    // The sign bit decides the "-", so values that round to zero keep it.
    if (std::signbit(x)) out += '-';
    const double magnitude = std::fabs(x);
    if (decimals >= 0 && decimals <= max_fast_decimals) {
        const double power = exact_powers_of_ten[decimals];
        const double scaled = magnitude * power;
        if (scaled < fast_scaled_bound) {
            append_scaled_integer(out, round_scaled(magnitude, power, scaled), decimals);
            return;
        }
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
