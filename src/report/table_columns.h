// Columns of the plain-text tables: padding, ranges of lengths, and the
// measured heights that the K calculator turns into a K level's K.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "settings.h"

namespace zelvoth {

std::string pad_left(const std::string& text, std::size_t width);
std::string pad_right(const std::string& text, std::size_t width);

// A range of lengths in mm, "to" rather than a dash, which would read as a
// minus before a negative; in a table column each length is right-aligned
// in `width` characters.
std::string range_text(double from, double to, std::size_t width = 0);

// The measured height that one K level spans in the K calculator,
// def_layer x layers_per_k, or nullopt when it is not above 0 or not finite
// and the column has no heights.
std::optional<double> calculator_level_height(const SettingClass& config);

// The measured heights that K level `number` (from 1) covers in the K
// calculator: trunc(height / (def_layer x layers_per_k)) = number - 1.
// A right-aligned "-" when calculator_level_height has none.
std::string calculator_heights(std::uint64_t number, const SettingClass& config);

}  // namespace zelvoth
