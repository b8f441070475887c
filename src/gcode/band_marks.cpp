/*
 * Places band marks on the wall and decides, layer by layer, whether one is printed.
 * band_mark_site computes the mark's root and clearance, BandMarks fixes the number of marked
 * layers once, and at() answers per level and layer.
 */
#include "band_marks.h"

#include <algorithm>

#include "bed_fit.h"

namespace zelvoth {

BandMarkSite band_mark_site(const SettingClass& config) {
    const double line_width = config.def_line_width;
    // With double_perimeter the outermost perimeter lies one line width further out on every side,
    // so each size grows by two line widths.
    const double grow = config.double_perimeter ? 2 * line_width : 0.0;
    const double half_x = (config.size[0] + grow) / 2;
    const double half_y = (config.size[1] + grow) / 2;
    const Corner centre = bed_shape(config).centre(config.bed_size);
    // The lower half of the right side runs from the corner at -half_y to
    // the speed change at 0; its middle is half_y / 2 from both.
    return {
        {centre.x + half_x + line_width / 2, centre.y - half_y / 2},
        half_y / 2 - line_width / 2,
        half_x > 0 && half_y > 0 && line_width > 0,
    };
}

BandMarks::BandMarks(const SettingClass& config) {
    if (!config.band_marks || config.layers_per_k <= 0) {
        return;
    }
    site_ = band_mark_site(config);
    if (!site_.room()) {
        return;
    }
    const auto level_layers = static_cast<std::uint64_t>(config.layers_per_k);
    // Half the level's layers, at least 1 and at most 2: layers_per_k 3 gives 1, 4 gives 2 and 10
    // gives 2.
    layers_ = std::clamp<std::uint64_t>(level_layers / 2, 1, band_mark_most_layers);
}

std::optional<BandMark> BandMarks::at(std::uint64_t level, std::uint64_t layer) const {
    if (layer >= layers_) {
        return std::nullopt;
    }
    const bool long_mark = level % band_mark_long_every == 0;
    const double length = long_mark ? band_mark_long_length : band_mark_length;
    return BandMark{site_.root, {site_.root.x + length, site_.root.y}, length, long_mark};
}

}  // namespace zelvoth
