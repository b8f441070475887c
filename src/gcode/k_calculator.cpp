/*
 * Maps heights above the base layer to K values and counts the K levels. The level is the height
 * divided by one level's height, truncated. Its K is k_start + level × k_step, rounded to three
 * decimals through its text. k_at_wall_height clamps the level to the last one when the count is
 * known. wall_top gives the wall's full height, and height_off_wall words a height outside it.
 */
#include "k_calculator.h"

#include <cmath>
#include <limits>

#include "frange.h"
#include "number_forms.h"

namespace zelvoth {
namespace {

// K of level `level` (counted from 0), rounded to 3 decimals judged on the
// exact value.
double level_k(double k_start, double level, double k_step) {
    const double k = k_start + level * k_step;
    // An infinite or NaN K skips the round trip through text and is returned as it is.
    if (!std::isfinite(k)) {
        return k;
    }
    // The fixed-point text is the correctly rounded decimal; reading it back
    // gives the double nearest to it.
    return *read_real(k_text(k));
}

// The level (counted from 0) at `height`, or nullopt where there is none.
std::optional<double> level_at(double height, double layer_height, double layers_per_k) {
    const double group_height = level_height(layer_height, layers_per_k);
    if (group_height == 0.0) {
        return std::nullopt;
    }
    // An infinite height or NaN input gives a non-finite quotient and so no level; height 1.0 over
    // a group of 0.4 gives 2.5, truncated to level 2.
    const double quotient = height / group_height;
    if (!std::isfinite(quotient)) {
        return std::nullopt;
    }
    return std::trunc(quotient);
}

}  // namespace

std::optional<double> k_at_height(double height, double k_start, double layer_height, double k_step,
                                  double layers_per_k) {
    const std::optional<double> level = level_at(height, layer_height, layers_per_k);
    if (!level) {
        return std::nullopt;
    }
    return level_k(k_start, *level, k_step);
}

std::optional<double> k_at_wall_height(double height, double k_start, double layer_height,
                                       double k_step, double layers_per_k,
                                       std::optional<std::uint64_t> levels) {
    const std::optional<double> level = level_at(height, layer_height, layers_per_k);
    if (!level) {
        return std::nullopt;
    }
    if (!levels) {
        return level_k(k_start, *level, k_step);
    }
    // With zero levels, last stays 0 instead of wrapping below zero; with 5 levels, any higher
    // level is clamped to 4.
    const double last = *levels > 0 ? static_cast<double>(*levels - 1) : 0.0;
    return level_k(k_start, *level > last ? last : *level, k_step);
}

double wall_top(std::optional<std::uint64_t> levels, double layer_height, double layers_per_k) {
    return levels ? level_height(layer_height, layers_per_k) * static_cast<double>(*levels)
                  : std::numeric_limits<double>::infinity();
}

std::optional<std::uint64_t> k_level_count(double k_start, double k_end, double k_step,
                                           std::uint64_t most) {
    std::uint64_t count = 0;
    // The stop is k_end + k_step so that k_end itself passes the strict below test: 0 to 1 in
    // steps of 0.5 gives 0, 0.5 and 1.0, which is 3 levels.
    for ([[maybe_unused]] double k : frange(k_start, k_end + k_step, k_step)) {
        // Counting ends as soon as it passes `most`, so an endless series, such as one with a zero
        // step, returns nullopt instead of looping.
        if (++count > most) {
            return std::nullopt;
        }
    }
    return count;
}

std::string height_off_wall(double height, double top) {
    // Heights from 0 up to and including top lie on the wall; a NaN height fails both tests and is
    // worded as above.
    if (height >= 0.0 && height <= top) {
        return "";
    }
    return std::string(height < 0.0 ? "below" : "above") +
           " the wall, whose heights run from 0 to " + mm_text(top) + " mm above the base layer";
}

}  // namespace zelvoth
