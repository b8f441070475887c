// The numbers a program writes. G-code knows no "nan" or "inf", and no
// exponent: Klipper reads the "e" of "F2.96e-322" as an E word of its own.
// Each writer below throws GcodeError naming `what` rather than write such
// a number, so whatever the values, no program holds one.
#pragma once

#include <string>

namespace zelvoth {

// `value` correctly rounded to `decimals` places (append_fixed_text).
void append_program_fixed(std::string& out, double value, int decimals, const char* what);

// `value` in its shortest round-trip form (append_roundtrip_text), which
// takes an exponent below 1e-4 and from 1e16 on: those are refused too.
void append_program_roundtrip(std::string& out, double value, const char* what);

}  // namespace zelvoth
