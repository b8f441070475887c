#include "k_refine.h"

#include <algorithm>
#include <cmath>

#include "gcode_error.h"
#include "number_forms.h"
#include "value_text.h"

namespace zelvoth {

namespace {

// The steps of the K command's last decimal: 1000 for 0.001.
const double k_units = std::pow(10.0, k_decimals);

// Rounded to whole units and divided back, so 0.05 - 2 × 0.01, which is
// 0.030000000000000002 in doubles, becomes the double nearest 0.03.
double to_k_units(double value) {
    return std::round(value * k_units) / k_units;
}

}  // namespace

KSeries refined_k_series(double k, double coarse_step) {
    if (!(k >= 0.0) || !std::isfinite(k)) {
        throw GcodeError("the K to refine around, " + roundtrip_text(k) +
                         ", is not a number of 0 or more");
    }
    if (!(coarse_step > 0.0) || !std::isfinite(coarse_step)) {
        throw GcodeError("k_step " + roundtrip_text(coarse_step) +
                         " is not above 0, so there is no series to refine");
    }
    const double least_step = 1.0 / k_units;
    return {std::max(0.0, to_k_units(k - 2 * coarse_step)), to_k_units(k + 2 * coarse_step),
            std::max(least_step, to_k_units(coarse_step / 5))};
}

void refine_k_series(SettingClass& config, double k) {
    const KSeries series = refined_k_series(k, config.k_step);
    config.k_start = series.start;
    config.k_end = series.end;
    config.k_step = series.step;
}

}  // namespace zelvoth
