// The K-factor printed at a given height of the calibration wall.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zelvoth {

// The height of one K level: `layers_per_k` layers of `layer_height`.
inline double level_height(double layer_height, double layers_per_k) {
    return layer_height * layers_per_k;
}

// K at height `height` of a wall that starts at `k_start` and raises K by
// `k_step` every `layers_per_k` layers of `layer_height`:
//   t = trunc(height / (layer_height * layers_per_k)),  K = k_start + t * k_step,
// then rounded to 3 decimals judged on the exact value (ties to even); a
// non-finite K is returned unchanged. nullopt when layer_height *
// layers_per_k is zero or the quotient is not finite.
std::optional<double> k_at_height(double height, double k_start, double layer_height, double k_step,
                                  double layers_per_k);

// As k_at_height on a wall of `levels` K levels: its top, `levels` level
// heights above the base layer, gives the last level's K, not the K of a
// level never printed. Without a count of levels, as k_at_height.
std::optional<double> k_at_wall_height(double height, double k_start, double layer_height,
                                       double k_step, double layers_per_k,
                                       std::optional<std::uint64_t> levels);

// More levels than any printer prints: each is at least a layer high.
inline constexpr std::uint64_t most_wall_levels = 100'000;

// The number of K levels, k_start, k_start + k_step, ... while below
// k_end + k_step, or nullopt past `most` levels (a step that does not move
// K forward never ends).
std::optional<std::uint64_t> k_level_count(double k_start, double k_end, double k_step,
                                           std::uint64_t most);

// The top of a wall of `levels` levels above the base layer: infinite
// without a count of levels.
double wall_top(std::optional<std::uint64_t> levels, double layer_height, double layers_per_k);

// Why `height` is no height of a wall whose top is `top` mm above the base
// layer ("" when it is one, from 0 to the top, both included): "below the
// wall, whose heights run from 0 to 21 mm above the base layer".
std::string height_off_wall(double height, double top);

}  // namespace zelvoth
