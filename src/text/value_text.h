// Text forms of values and the rules that read numbers back from text.
// All of them are exact and independent of the C locale.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

// Shortest decimal that reads back as the same double, ".0" on integral
// values, exponent form below 1e-4 and from 1e16 on: "20.0", "1e-05",
// "-0.0", "inf", "-inf", "nan" (NaN never carries a sign).
std::string roundtrip_text(double x);
void append_roundtrip_text(std::string& out, double x);

// The shortest decimal that reads back as the same double, always in fixed
// notation and without a point when integral: 1500 gives "1500", 1250.5
// "1250.5", 1e-05 "0.00001". Non-finite values give "inf", "-inf", "nan".
std::string plain_decimal_text(double x);

// Decimal digits with a leading "-" when negative.
std::string integer_text(std::int64_t n);

// "True" or "False".
std::string boolean_text(bool b);

// "(140.0, 70.0)", "(4.0,)", "()".
std::string tuple_text(const std::vector<double>& items);
std::string tuple_text(const std::vector<std::int64_t>& items);

// The double correctly rounded to `decimals` places as printf "%.*f" writes
// it, except that NaN is always "nan", infinities are "inf"/"-inf", and a
// negative value that rounds to zero keeps its sign ("-0.000").
std::string fixed_text(double x, int decimals);
void append_fixed_text(std::string& out, double x, int decimals);

// The real reading rule: trims ASCII white space, allows single underscores
// between digits, accepts inf/infinity/nan in any case with an optional
// sign, and otherwise a decimal mantissa with optional exponent; the result
// is correctly rounded (too large: infinity of its sign; too small: zero of
// its sign). Anything else gives nullopt. Only ASCII digits and the six ASCII
// white-space characters count as digits and white space, here and in
// read_integer.
std::optional<double> read_real(std::string_view text);

// 2^53: below it a double holds every whole number exactly; from it on,
// neighbouring whole numbers share one double.
inline constexpr double largest_exact_whole = 9007199254740992.0;

// The integer reading rule: optional sign, decimal digits (single
// underscores between digits allowed), 64-bit; out of range gives nullopt.
std::optional<std::int64_t> read_integer(std::string_view text);

}  // namespace zelvoth
