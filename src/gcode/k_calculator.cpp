#include "k_calculator.h"

#include <cmath>

#include "number_forms.h"

namespace zelvoth {

std::optional<double> k_at_height(double height, double k_start, double layer_height, double k_step,
                                  double layers_per_k) {
    const double group_height = level_height(layer_height, layers_per_k);
    if (group_height == 0.0) {
        return std::nullopt;
    }
    const double quotient = height / group_height;
    if (!std::isfinite(quotient)) {
        return std::nullopt;
    }
    const double k = k_start + std::trunc(quotient) * k_step;
    if (!std::isfinite(k)) {
        return k;
    }
    // The fixed-point text is the correctly rounded decimal; reading it back
    // gives the double nearest to it.
    return read_real(k_text(k));
}

}  // namespace zelvoth
