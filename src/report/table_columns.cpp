/*
 * Formats the plain-text table columns: padding to a width, two lengths joined by "to", and the
 * span of measured heights the K calculator maps to a K level. A level's span is its zero-based
 * index times the height that one level covers.
 */
#include "table_columns.h"

#include <cmath>

#include "k_calculator.h"
#include "number_forms.h"

namespace zelvoth {

std::string pad_left(const std::string& text, std::size_t width) {
    // Text already at or over the width is returned whole, never cut.
    return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

std::string pad_right(const std::string& text, std::size_t width) {
    return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string range_text(double from, double to, std::size_t width) {
    return pad_left(mm_text(from), width) + " to " + pad_left(mm_text(to), width);
}

std::optional<double> calculator_level_height(const SettingClass& config) {
    const double group = level_height(config.def_layer, static_cast<double>(config.layers_per_k));
    // The negated test also rejects NaN, and isfinite rejects infinity, so a broken record gives
    // no heights.
    if (!(group > 0.0) || !std::isfinite(group)) {
        return std::nullopt;
    }
    return group;
}

std::string calculator_heights(std::uint64_t number, const SettingClass& config) {
    const std::optional<double> group = calculator_level_height(config);
    if (!group) {
        return pad_left("-", 8);
    }
    // Levels count from 1. With def_layer 0.2 and layers_per_k 5, one level spans 1 mm, so level 3
    // covers 2 to 3.
    const double index = static_cast<double>(number - 1);
    return range_text(index * *group, (index + 1) * *group, 8);
}

}  // namespace zelvoth
