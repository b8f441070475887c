// Fuzzes the real and integer reading rules and the value texts built on
// them. Every accepted number must come back unchanged through its text,
// and simple decimal texts must read exactly as std::from_chars reads them.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "value_text.h"

namespace {

// Prints with an explicit length because a string_view need not end in a NUL; abort makes the
// fuzzer record the input as a crash.
void fail(const char* what, std::string_view input) {
    std::fprintf(stderr, "%s: input '%.*s'\n", what, static_cast<int>(input.size()), input.data());
    std::abort();
}

// Comparing bit patterns tells -0.0 from 0.0, which == treats as equal.
std::uint64_t bits_of(double x) {
    std::uint64_t b;
    std::memcpy(&b, &x, sizeof b);
    return b;
}

// Plain ASCII digits only; std::isdigit is undefined for negative char values.
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// True for "[-]digits[.digits][e[+-]digits]" with at least one mantissa
// digit: the texts on which std::from_chars and the real reading rule agree.
bool is_plain_decimal(std::string_view s) {
    // Traced: "-1.5e+3", ".5" and "1." pass, because fraction digits count toward the mantissa;
    // ".", "+1" and "1e" fail, the first two with no mantissa digit and the last with no exponent
    // digit.
    std::size_t i = 0;
    if (i < s.size() && s[i] == '-') {
        ++i;
    }
    std::size_t mantissa_digits = 0;
    while (i < s.size() && is_digit(s[i])) {
        ++i, ++mantissa_digits;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && is_digit(s[i])) {
            ++i, ++mantissa_digits;
        }
    }
    if (mantissa_digits == 0) {
        return false;
    }
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
            ++i;
        }
        std::size_t exponent_digits = 0;
        while (i < s.size() && is_digit(s[i])) {
            ++i, ++exponent_digits;
        }
        if (exponent_digits == 0) {
            return false;
        }
    }
    // Any trailing byte, such as a space or a second point, makes the text not plain.
    return i == s.size();
}

bool is_plain_integer(std::string_view s) {
    // "" and a lone "-" are refused, as is a leading "+"; "-0" is accepted.
    std::size_t i = (!s.empty() && s[0] == '-') ? 1 : 0;
    if (i == s.size()) {
        return false;
    }
    for (; i < s.size(); ++i) {
        if (!is_digit(s[i])) {
            return false;
        }
    }
    return true;
}

// The round-trip text as the value-text rules build it from the shortest
// digits that std::to_chars finds (same digits, same tie rule).
std::string expected_roundtrip_text(double x) {
    // NaN is written without a sign, whatever its sign bit.
    if (std::isnan(x)) {
        return "nan";
    }
    if (std::isinf(x)) {
        return x < 0 ? "-inf" : "inf";
    }
    char buf[64];
    // Scientific format without a precision gives the shortest digits that read back; the sign is
    // taken from signbit below, so -0.0 gives "-0.0".
    auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific);
    std::string sci(buf, res.ptr);
    std::size_t e_pos = sci.find('e');
    std::string digits;
    // The mantissa digits without the point: 1234.5 gives "1.2345e+03", so digits "12345" and e 3.
    for (std::size_t i = 0; i < e_pos; ++i) {
        if (sci[i] != '.') {
            digits += sci[i];
        }
    }
    int e = std::atoi(sci.c_str() + e_pos + 1);
    std::string out = std::signbit(x) ? "-" : "";
    // Traced: 1234.5 gives whole "1234" and frac "5", so "1234.5"; 100.0 comes as "1e+02", whole
    // "1" padded to "100", frac "0", so "100.0"; 0.00012 comes as "1.2e-04", so "0." then three
    // zeros then "12".
    if (e >= -4 && e <= 15) {
        if (e >= 0) {
            std::string whole = digits.substr(0, std::min<std::size_t>(digits.size(), e + 1));
            whole.append(e + 1 - whole.size(), '0');
            std::string frac =
                digits.size() > static_cast<std::size_t>(e + 1) ? digits.substr(e + 1) : "0";
            out += whole + "." + frac;
        } else {
            out += "0." + std::string(-e - 1, '0') + digits;
        }
    } else {
        out += digits.substr(0, 1);
        if (digits.size() > 1) {
            out += "." + digits.substr(1);
        }
        char exp[8];
        std::snprintf(exp, sizeof exp, "e%c%02d", e < 0 ? '-' : '+', std::abs(e));
        out += exp;
    }
    return out;
}

// The text must match the model, read back, and give the same bits; any NaN counts as a NaN read
// back.
void check_real_text(double x, std::string_view input) {
    std::string text = zelvoth::roundtrip_text(x);
    if (text != expected_roundtrip_text(x)) {
        fail("roundtrip_text is not the shortest text", text);
    }
    auto back = zelvoth::read_real(text);
    if (!back) {
        fail("roundtrip_text does not read back", input);
    }
    if (std::isnan(x) ? !std::isnan(*back) : bits_of(*back) != bits_of(x)) {
        fail("roundtrip_text reads back as another real", input);
    }
}

void check_fixed_text(double x, std::string_view input) {
    if (!std::isfinite(x)) {
        return;
    }
    // 512 bytes hold the widest finite double with 5 decimals: 309 integer digits, a sign, a point
    // and the decimals.
    for (int decimals : {3, 5}) {
        char buf[512];
        std::snprintf(buf, sizeof buf, "%.*f", decimals, x);
        if (zelvoth::fixed_text(x, decimals) != buf) {
            fail("fixed_text differs from printf", input);
        }
    }
}

// The round trip is checked for every accepted text, plain or not; plain decimals must also be
// accepted.
void check_real(std::string_view text) {
    auto x = zelvoth::read_real(text);
    if (x) {
        check_real_text(*x, text);
    }
    if (!is_plain_decimal(text)) {
        return;
    }
    if (!x) {
        fail("read_real refuses a plain decimal", text);
    }
    double ref = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), ref);
    // Bits are compared only when from_chars reads the whole text; for "1e400" it reports out of
    // range, so only acceptance is checked.
    if (res.ec == std::errc() && res.ptr == text.data() + text.size() &&
        bits_of(ref) != bits_of(*x)) {
        fail("read_real differs from from_chars", text);
    }
}

void check_integer(std::string_view text) {
    auto n = zelvoth::read_integer(text);
    if (n) {
        auto back = zelvoth::read_integer(zelvoth::integer_text(*n));
        if (!back || *back != *n) {
            fail("integer_text does not read back", text);
        }
        // Every integer text is also a real text, rounded like the conversion.
        auto real = zelvoth::read_real(text);
        // Large integers such as 2^53 + 1 have no double of their own, so both readings must round
        // to the same neighbour.
        if (!real || *real != static_cast<double>(*n)) {
            fail("read_real disagrees with read_integer", text);
        }
    }
    if (!is_plain_integer(text)) {
        return;
    }
    std::int64_t ref = 0;
    auto res = std::from_chars(text.data(), text.data() + text.size(), ref);
    // Within the int64 range both readers must accept and agree; beyond it, such as
    // 9223372036854775808, read_integer must refuse.
    if (res.ec == std::errc() && (!n || *n != ref)) {
        fail("read_integer differs from from_chars", text);
    }
    if (res.ec == std::errc::result_out_of_range && n) {
        fail("read_integer accepts an out-of-range text", text);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    check_real(text);
    check_integer(text);
    // The same bytes as a raw double reach values no short text gives.
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        check_real_text(x, text);
        check_fixed_text(x, text);
    }
    return 0;
}
