/*
 * The values a macro expression works with, made by named constructors, and the operators that
 * combine them. Every operator passes an unknown operand on unchanged, so the reason given for the
 * first part that could not be known reaches the output. Arithmetic stays in 64-bit integers while
 * both sides are integers and turns overflow or a zero divisor into an unknown with a message;
 * otherwise it works in doubles. Comparisons, truth and the logical operators give booleans, and
 * and/or decide as soon as one known side decides, even when the other side is unknown.
 */
#include "slicer_macro_value.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "value_text.h"

namespace zelvoth {

MacroValue MacroValue::integer(std::int64_t n) {
    MacroValue v;
    v.type_ = Type::integer;
    v.integer_ = n;
    return v;
}

MacroValue MacroValue::real(double x) {
    // A non-finite result, such as 1e308 * 10 or NaN, becomes unknown, so neither "inf" nor "nan"
    // can reach the G-code.
    if (!std::isfinite(x)) {
        return unknown("a number out of range");
    }
    MacroValue v;
    v.type_ = Type::real;
    v.real_ = x;
    return v;
}

MacroValue MacroValue::boolean(bool b) {
    MacroValue v;
    v.type_ = Type::boolean;
    v.boolean_ = b;
    return v;
}

MacroValue MacroValue::text(std::string s) {
    MacroValue v;
    v.type_ = Type::text;
    v.text_ = std::move(s);
    return v;
}

// The reason is kept in text_, and output() returns that text for an unknown value, so it is what
// the line shows.
MacroValue MacroValue::unknown(std::string why) {
    MacroValue v;
    v.text_ = std::move(why);
    return v;
}

std::optional<std::size_t> MacroValue::as_index() const {
    if (!is_number()) {
        return std::nullopt;
    }
    // Integers and reals both arrive here as doubles, so 2 and 2.0 give the same index.
    const double x = as_real();
    // Beyond 2^53 a double no longer tells neighbouring whole numbers apart,
    // and no list holds that many items anyway.
    if (!(x >= 0.0 && x <= largest_exact_whole) || x != std::floor(x)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(x);
}

MacroValue MacroValue::with_heater(MacroHeater heater) const {
    MacroValue v = *this;
    v.heater_ = heater;
    return v;
}

// General format with six significant digits: 0.1 + 0.2 prints as "0.3" and 1234567.0 as
// "1.23457e+06". That text always fits the 32-byte buffer.
std::string macro_real_text(double x) {
    char buf[32];
    const auto result = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, 6);
    return std::string(buf, result.ptr);
}

std::string MacroValue::output() const {
    switch (type_) {
        case Type::integer:
            return integer_text(integer_);
        case Type::real:
            return macro_real_text(real_);
        case Type::boolean:
            return boolean_ ? "true" : "false";
        case Type::text:
        case Type::unknown:
            return text_;
    }
    return text_;
}

namespace {

// The first unknown operand, else nothing.
const MacroValue* unknown_of(const MacroValue& a, const MacroValue& b) {
    // The left operand is checked first, so when both are unknown the left one's reason is kept.
    return !a.known() ? &a : !b.known() ? &b : nullptr;
}

bool both_integers(const MacroValue& a, const MacroValue& b) {
    return a.type() == MacroValue::Type::integer && b.type() == MacroValue::Type::integer;
}

MacroValue not_numbers(const MacroValue& a, const MacroValue& b, const char* op) {
    return MacroValue::unknown("\"" + a.output() + "\" " + op + " \"" + b.output() +
                               "\", which is not arithmetic on numbers");
}

template <typename IntegerOp, typename RealOp>
MacroValue arithmetic(const MacroValue& a, const MacroValue& b, const char* op,
                      IntegerOp integer_op, RealOp real_op) {
    if (const MacroValue* unknown = unknown_of(a, b)) {
        return *unknown;
    }
    if (!a.is_number() || !b.is_number()) {
        return not_numbers(a, b, op);
    }
    // Two integers keep an exact integer result, so 7 / 2 gives 3 (truncated toward zero). One
    // real side switches to doubles, so 7 / 2.0 gives 3.5.
    if (both_integers(a, b)) {
        std::int64_t result = 0;
        if (integer_op(a.as_integer(), b.as_integer(), result)) {
            return MacroValue::integer(result);
        }
        // For example, 9223372036854775807 + 1 does not fit in 64 bits, so it gives this unknown
        // instead of wrapping.
        return MacroValue::unknown(a.output() + " " + op + " " + b.output() + " has no value");
    }
    return MacroValue::real(real_op(a.as_real(), b.as_real()));
}

}  // namespace

MacroValue macro_add(const MacroValue& a, const MacroValue& b) {
    // Text is joined before any arithmetic is tried: "G1 Z" + 5 gives "G1 Z5" and "G1 Z" + 1.5
    // gives "G1 Z1.5". Joining uses each side's output(). An unknown side still wins, because this
    // branch is skipped.
    if (!unknown_of(a, b) &&
        (a.type() == MacroValue::Type::text || b.type() == MacroValue::Type::text)) {
        return MacroValue::text(a.output() + b.output());
    }
    return arithmetic(
        a, b, "+",
        [](std::int64_t x, std::int64_t y, std::int64_t& r) {
            return !__builtin_add_overflow(x, y, &r);
        },
        [](double x, double y) { return x + y; });
}

MacroValue macro_subtract(const MacroValue& a, const MacroValue& b) {
    return arithmetic(
        a, b, "-",
        [](std::int64_t x, std::int64_t y, std::int64_t& r) {
            return !__builtin_sub_overflow(x, y, &r);
        },
        [](double x, double y) { return x - y; });
}

MacroValue macro_multiply(const MacroValue& a, const MacroValue& b) {
    return arithmetic(
        a, b, "*",
        [](std::int64_t x, std::int64_t y, std::int64_t& r) {
            return !__builtin_mul_overflow(x, y, &r);
        },
        [](double x, double y) { return x * y; });
}

MacroValue macro_divide(const MacroValue& a, const MacroValue& b) {
    // The zero divisor is caught before arithmetic(), so integer division never divides by zero. A
    // real 0.0 divisor gets this message rather than the out-of-range one from real().
    if (!unknown_of(a, b) && b.is_number() && b.as_real() == 0.0) {
        return MacroValue::unknown(a.output() + " / 0 has no value");
    }
    return arithmetic(
        a, b, "/",
        [](std::int64_t x, std::int64_t y, std::int64_t& r) {
            r = x / y;
            return !(x == INT64_MIN && y == -1);
        },
        [](double x, double y) { return x / y; });
}

MacroValue macro_modulo(const MacroValue& a, const MacroValue& b) {
    if (!unknown_of(a, b) && b.is_number() && b.as_real() == 0.0) {
        return MacroValue::unknown(a.output() + " % 0 has no value");
    }
    return arithmetic(
        a, b, "%",
        [](std::int64_t x, std::int64_t y, std::int64_t& r) {
            // Any integer modulo -1 is 0, and answering directly avoids evaluating INT64_MIN % -1.
            // Integer results take the sign of the dividend: -7 % 3 gives -1.
            r = y == -1 ? 0 : x % y;
            return true;
        },
        [](double x, double y) { return std::fmod(x, y); });
}

MacroValue macro_negate(const MacroValue& a) {
    // Negation is 0 - a. Negating INT64_MIN therefore becomes unknown through the overflow check,
    // and negating text gives the not-arithmetic message.
    return macro_subtract(MacroValue::integer(0), a);
}

MacroValue macro_compare(std::string_view op, const MacroValue& a, const MacroValue& b) {
    if (const MacroValue* unknown = unknown_of(a, b)) {
        return *unknown;
    }
    int order = 0;
    // order is -1, 0 or 1. Numbers compare across integer and real (2 == 2.0 is true). Texts
    // compare bytewise. Booleans support only == and !=. Any other pairing, such as "abc" < 3, is
    // unknown.
    if (a.is_number() && b.is_number()) {
        if (both_integers(a, b)) {
            order = a.as_integer() < b.as_integer() ? -1 : a.as_integer() > b.as_integer();
        } else {
            order = a.as_real() < b.as_real() ? -1 : a.as_real() > b.as_real();
        }
    } else if (a.type() == MacroValue::Type::text && b.type() == MacroValue::Type::text) {
        const int c = a.as_text().compare(b.as_text());
        order = c < 0 ? -1 : c > 0;
    } else if (a.type() == MacroValue::Type::boolean && b.type() == MacroValue::Type::boolean &&
               (op == "==" || op == "!=")) {
        order = a.as_boolean() != b.as_boolean();
    } else {
        return MacroValue::unknown("\"" + a.output() + "\" " + std::string(op) + " \"" +
                                   b.output() + "\" compares values of different kinds");
    }
    // Any op other than the first five is treated as ">=".
    const bool result = op == "=="   ? order == 0
                        : op == "!=" ? order != 0
                        : op == "<"  ? order < 0
                        : op == ">"  ? order > 0
                        : op == "<=" ? order <= 0
                                     : order >= 0;
    return MacroValue::boolean(result);
}

// A number is true when nonzero (0.0 is false, -1 is true). A text is never a condition, even
// "true".
MacroValue macro_truth(const MacroValue& a) {
    switch (a.type()) {
        case MacroValue::Type::boolean:
            return a;
        case MacroValue::Type::integer:
        case MacroValue::Type::real:
            return MacroValue::boolean(a.as_real() != 0.0);
        case MacroValue::Type::text:
            return MacroValue::unknown("\"" + a.as_text() + "\" is no condition");
        case MacroValue::Type::unknown:
            return a;
    }
    return a;
}

MacroValue macro_and(const MacroValue& a, const MacroValue& b) {
    const MacroValue x = macro_truth(a);
    const MacroValue y = macro_truth(b);
    // A known false side decides the result: false and unknown gives false. True and unknown gives
    // the unknown's reason.
    if ((x.known() && !x.as_boolean()) || (y.known() && !y.as_boolean())) {
        return MacroValue::boolean(false);
    }
    if (const MacroValue* unknown = unknown_of(x, y)) {
        return *unknown;
    }
    return MacroValue::boolean(true);
}

MacroValue macro_or(const MacroValue& a, const MacroValue& b) {
    const MacroValue x = macro_truth(a);
    const MacroValue y = macro_truth(b);
    // A known true side decides the result: unknown or true gives true. False or unknown gives the
    // unknown's reason.
    if ((x.known() && x.as_boolean()) || (y.known() && y.as_boolean())) {
        return MacroValue::boolean(true);
    }
    if (const MacroValue* unknown = unknown_of(x, y)) {
        return *unknown;
    }
    return MacroValue::boolean(false);
}

}  // namespace zelvoth
