// The fixed-point forms the program writes its numbers in. The reports show
// the same values in the same forms.
#pragma once

#include <string>

#include "value_text.h"

namespace zelvoth {

// Lengths (coordinates, Z, sizes) to the micrometre, K-factors to a
// thousandth.
inline constexpr int mm_decimals = 3;
inline constexpr int k_decimals = 3;
// Five decimals keep the filament position to 10 nm, far below what an
// extruder can resolve, so the rounding never shows in the print.
inline constexpr int filament_decimals = 5;

inline void append_mm_text(std::string& out, double value) {
    append_fixed_text(out, value, mm_decimals);
}

inline std::string mm_text(double value) {
    return fixed_text(value, mm_decimals);
}

inline std::string k_text(double k) {
    return fixed_text(k, k_decimals);
}

}  // namespace zelvoth
