// A finer K series around the K that a coarser calibration print gave: the
// second pass of a calibration.
#pragma once

#include "settings.h"

namespace zelvoth {

struct KSeries {
    double start;
    double end;
    double step;
};

// The series around `k` for a print made with steps of `coarse_step`: from
// k - 2 × coarse_step, not below 0, to k + 2 × coarse_step, in steps of a
// fifth of coarse_step but at least 0.001, the last decimal the K command
// writes; all three rounded to 0.001. K 0.05 after steps of 0.01 gives 0.03
// to 0.07 in steps of 0.002. Throws GcodeError for a `k` that is negative
// or not finite, and for a `coarse_step` that is not a positive number.
KSeries refined_k_series(double k, double coarse_step);

// Replaces the record's k_start, k_end and k_step with the series refined
// around `k` from its k_step.
void refine_k_series(SettingClass& config, double k);

}  // namespace zelvoth
