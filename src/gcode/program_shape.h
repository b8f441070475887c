// The shape of the calibration program's body: which lines come in which
// order, as the record's switches decide. The generator writes its lines by
// walking these descriptions, and the line count made before generating
// walks the same ones, so the two cannot drift apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "frange.h"
#include "perimeter.h"
#include "settings.h"

namespace zelvoth {

// A line of the body. A line that is off is written as an empty chunk.
enum class BodyLine { travel, move, deretraction, reset, retraction };

// Each walk below calls visit(line, index, on) for every line in order.

// The base layer's loops i = -10 .. 9 around the pattern's outline: the
// first ten line widths inside it, the last nine outside.
inline constexpr int base_loop_first = -10;
inline constexpr int base_loop_last = 9;
inline constexpr std::uint64_t base_loop_count = base_loop_last - base_loop_first + 1;

// One loop of the base layer: a travel to its corner P3, then clockwise
// to the corners P0, P1, P2 and P3. The index of each line is the corner
// it goes to.
template <typename Visit>
void walk_base_loop(Visit&& visit) {
    visit(BodyLine::travel, 3, true);
    for (std::size_t corner = 0; corner < 4; ++corner) {
        visit(BodyLine::move, corner, true);
    }
}

// The end of a layer: "G92 E0", then the retraction when `retract`.
template <typename Visit>
void walk_layer_end(bool retract, Visit&& visit) {
    visit(BodyLine::reset, 0, true);
    visit(BodyLine::retraction, 0, retract);
}

// One perimeter of a pattern layer: the travel to its seam, the
// de-retraction when `deretract_first`, its moves, and the layer end.
struct PerimeterShape {
    bool outer;
    bool deretract_first;
    bool retract_after;
};

template <typename Visit>
void walk_perimeter(const PerimeterShape& shape, Visit&& visit) {
    visit(BodyLine::travel, 0, true);
    visit(BodyLine::deretraction, 0, shape.deretract_first);
    for (std::size_t i = 0; i < perimeter_move_count; ++i) {
        visit(BodyLine::move, i, true);
    }
    walk_layer_end(shape.retract_after, visit);
}

// The perimeters of every pattern layer, in order: the inner one, then the
// outer one when double_perimeter is on. With retraction on, a layer
// de-retracts before its inner perimeter and retracts after its last one.
struct PatternLayerShape {
    std::array<PerimeterShape, 2> perimeters;
    std::size_t count;
};
PatternLayerShape pattern_layer_shape(const SettingClass& config);

// A band mark, after the perimeters of a marked layer: the travel to its
// root, the de-retraction when `retract`, its one extruding line, and the
// layer end. It retracts and de-retracts as the layers do, so the filament
// stands as the layer left it and the next layer starts as it would without
// the mark.
template <typename Visit>
void walk_band_mark(bool retract, Visit&& visit) {
    visit(BodyLine::travel, 0, true);
    visit(BodyLine::deretraction, 0, retract);
    visit(BodyLine::move, 0, true);
    walk_layer_end(retract, visit);
}

inline bool band_mark_retracts(const SettingClass& config) {
    return config.retract_at_layer_change;
}

// The whole body after the start block: the base layer's loops and its
// layer end (retracting when retract_at_layer_change is on), then for each
// value of the K series the K command and layers_per_k pattern layers
// (none when it is 0 or less), the first ones of them followed by a band
// mark when band_marks is on (band_marks.h), then the end block.
inline bool retract_after_base_layer(const SettingClass& config) {
    return config.retract_at_layer_change;
}

inline std::uint64_t pattern_layers_per_level(const SettingClass& config) {
    return config.layers_per_k > 0 ? static_cast<std::uint64_t>(config.layers_per_k) : 0;
}

// k_start, k_start + k_step, ... while below k_end + k_step, added once.
inline frange k_series(const SettingClass& config) {
    return frange(config.k_start, config.k_end + config.k_step, config.k_step);
}

// The number of lines a walk visits that are on.
template <typename Walk>
std::uint64_t lines_on(Walk&& walk) {
    std::uint64_t lines = 0;
    walk([&lines](BodyLine, std::size_t, bool on) { lines += on ? 1 : 0; });
    return lines;
}

}  // namespace zelvoth
