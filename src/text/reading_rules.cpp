// The real and integer reading rules. The syntax is checked here by hand;
// the conversion of a checked decimal to the nearest double is left to
// std::from_chars, which rounds correctly for any number of digits.
#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "ascii_text.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// A run of decimal digits in which single underscores may stand between
// two digits.
struct DigitRun {
    std::size_t end = 0;     // index just after the run
    std::size_t digits = 0;  // number of digits in it
    bool valid = true;       // false on a misplaced underscore
};

DigitRun scan_digit_run(std::string_view text, std::size_t begin) {
    DigitRun run;
    run.end = begin;
    while (run.end < text.size()) {
        const char c = text[run.end];
        if (is_ascii_digit(c)) {
            ++run.digits;
        } else if (c == '_') {
            const bool digit_after = run.end + 1 < text.size() && is_ascii_digit(text[run.end + 1]);
            if (run.digits == 0 || !digit_after) {
                run.valid = false;
                return run;
            }
        } else {
            break;
        }
        ++run.end;
    }
    return run;
}

// Splits off a leading "+" or "-"; true when it was "-".
bool take_sign(std::string_view& text) {
    if (text.empty() || (text[0] != '+' && text[0] != '-')) {
        return false;
    }
    const bool negative = text[0] == '-';
    text.remove_prefix(1);
    return negative;
}

// The checked parts of a decimal number (sign already removed).
struct Decimal {
    DigitRun integer_part;
    DigitRun fraction_part;  // digits == 0 when there is none
    bool has_exponent = false;
    std::size_t exponent_begin = 0;  // index of the exponent's sign or first digit
};

std::optional<Decimal> scan_decimal(std::string_view text) {
    Decimal d;
    d.integer_part = scan_digit_run(text, 0);
    if (!d.integer_part.valid) {
        return std::nullopt;
    }
    std::size_t i = d.integer_part.end;
    d.fraction_part.end = i;
    if (i < text.size() && text[i] == '.') {
        d.fraction_part = scan_digit_run(text, i + 1);
        if (!d.fraction_part.valid) {
            return std::nullopt;
        }
        i = d.fraction_part.end;
    }
    if (d.integer_part.digits + d.fraction_part.digits == 0) {
        return std::nullopt;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        d.has_exponent = true;
        d.exponent_begin = i + 1;
        const bool signed_exponent =
            i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-');
        const DigitRun run = scan_digit_run(text, i + 1 + (signed_exponent ? 1 : 0));
        if (!run.valid || run.digits == 0) {
            return std::nullopt;
        }
        i = run.end;
    }
    if (i != text.size()) {
        return std::nullopt;
    }
    return d;
}

// The exponent's value, saturated far beyond any double's range.
std::int64_t exponent_value(std::string_view exponent) {
    constexpr std::int64_t saturation = 1'000'000'000'000'000;
    const bool negative = take_sign(exponent);
    std::int64_t value = 0;
    for (char c : exponent) {
        if (is_ascii_digit(c) && value < saturation) {
            value = value * 10 + (c - '0');
        }
    }
    return negative ? -value : value;
}

// Whether a nonzero decimal that no finite double holds is at least 1 (so it
// overflows) rather than below 1 (so it underflows). The two cases lie
// hundreds of orders of magnitude apart, so the decimal exponent of the
// first nonzero digit decides.
bool is_at_least_one(std::string_view text, const Decimal& d) {
    const std::int64_t exponent =
        d.has_exponent ? exponent_value(text.substr(d.exponent_begin)) : 0;
    std::int64_t digits_left = static_cast<std::int64_t>(d.integer_part.digits);
    for (std::size_t i = 0; i < d.integer_part.end; ++i) {
        if (text[i] == '_') {
            continue;
        }
        --digits_left;
        if (text[i] != '0') {
            return digits_left + exponent >= 0;
        }
    }
    std::int64_t place = -1;
    for (std::size_t i = d.integer_part.end + 1; i < d.fraction_part.end; ++i) {
        if (text[i] == '_') {
            continue;
        }
        if (text[i] != '0') {
            return place + exponent >= 0;
        }
        --place;
    }
    return false;
}

std::optional<double> decimal_value(std::string_view text, const Decimal& d) {
    std::string without_underscores;
    std::string_view digits = text;
    if (text.find('_') != std::string_view::npos) {
        without_underscores.reserve(text.size());
        for (char c : text) {
            if (c != '_') {
                without_underscores += c;
            }
        }
        digits = without_underscores;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error == std::errc::result_out_of_range) {
        return is_at_least_one(text, d) ? std::numeric_limits<double>::infinity() : 0.0;
    }
    if (error != std::errc() || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::optional<double> read_real(std::string_view text) {
    text = trim_ascii_space(text);
    const bool negative = take_sign(text);
    std::optional<double> magnitude;
    if (equals_ignoring_ascii_case(text, "inf") || equals_ignoring_ascii_case(text, "infinity")) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (equals_ignoring_ascii_case(text, "nan")) {
        magnitude = std::numeric_limits<double>::quiet_NaN();
    } else if (const std::optional<Decimal> decimal = scan_decimal(text)) {
        magnitude = decimal_value(text, *decimal);
    }
    if (!magnitude) {
        return std::nullopt;
    }
    return negative ? -*magnitude : *magnitude;
}

std::optional<std::int64_t> read_integer(std::string_view text) {
    text = trim_ascii_space(text);
    const bool negative = take_sign(text);
    const DigitRun run = scan_digit_run(text, 0);
    if (!run.valid || run.digits == 0 || run.end != text.size()) {
        return std::nullopt;
    }

    constexpr std::uint64_t largest_magnitude = std::uint64_t{1}
                                                << 63;  // of the most negative value
    const std::uint64_t limit = negative ? largest_magnitude : largest_magnitude - 1;
    std::uint64_t magnitude = 0;
    for (char c : text) {
        if (c == '_') {
            continue;
        }
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (magnitude > (limit - digit) / 10) {
            return std::nullopt;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (!negative) {
        return static_cast<std::int64_t>(magnitude);
    }
    if (magnitude == largest_magnitude) {
        return std::numeric_limits<std::int64_t>::min();
    }
    return -static_cast<std::int64_t>(magnitude);
}

}  // namespace zelvoth
