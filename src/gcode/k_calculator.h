// The K-factor printed at a given height of the calibration wall.
#pragma once

#include <optional>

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

}  // namespace zelvoth
