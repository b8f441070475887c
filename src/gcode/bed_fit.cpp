#include "bed_fit.h"

#include <algorithm>
#include <cmath>

#include "machine_choices.h"

namespace zelvoth {

namespace {

bool is_delta(const SettingClass& config) {
    return kinematics_named(config.kinematics) == Kinematics::Delta;
}

std::optional<double> bed_item(const SettingClass& config, std::size_t index) {
    if (config.bed_size.size() <= index) {
        return std::nullopt;
    }
    return config.bed_size[index];
}

std::optional<double> minus(std::optional<double> value, double margin) {
    if (!value) {
        return std::nullopt;
    }
    return *value - margin;
}

}  // namespace

double pattern_diagonal(double x, double y) {
    return std::sqrt(x * x + y * y);
}

double height_estimate(double start, double stop, double step, double layers_per_k,
                       double layer_height) {
    if (step == 0.0) {
        return 0.0;
    }
    const double levels = std::fabs(stop - start) / step;
    return levels * layers_per_k * layer_height;
}

double window_height_estimate(const SettingClass& config) {
    return height_estimate(config.k_start, config.k_end, config.k_step,
                           static_cast<double>(config.layers_per_k), config.def_layer);
}

std::vector<FitRule> window_fit_rules(const SettingClass& config) {
    const double x = config.size.at(0);
    const double y = config.size.at(1);
    std::vector<FitRule> rules;
    if (is_delta(config)) {
        rules.push_back({"pattern diagonal", "bed X - 25", pattern_diagonal(x, y),
                         minus(bed_item(config, 0), delta_margin)});
    } else {
        rules.push_back(
            {"pattern X", "bed X - 20", x, minus(bed_item(config, 0), cartesian_margin)});
        rules.push_back(
            {"pattern Y", "bed Y - 20", y, minus(bed_item(config, 1), cartesian_margin)});
    }
    rules.push_back({"height estimate", "bed Z - 10", window_height_estimate(config),
                     minus(bed_item(config, 2), height_margin), height_estimate_decimals});
    return rules;
}

std::optional<double> footprint_room(const Extents& footprint, const SettingClass& config) {
    if (footprint.empty) {
        return std::nullopt;
    }
    const std::optional<double> bed_x = bed_item(config, 0);
    if (is_delta(config)) {
        if (!bed_x) {
            return std::nullopt;
        }
        const double far_x = std::max(std::fabs(footprint.min_x), std::fabs(footprint.max_x));
        const double far_y = std::max(std::fabs(footprint.min_y), std::fabs(footprint.max_y));
        return *bed_x / 2 - std::sqrt(far_x * far_x + far_y * far_y);
    }
    const std::optional<double> bed_y = bed_item(config, 1);
    if (!bed_x || !bed_y) {
        return std::nullopt;
    }
    return std::min(
        {footprint.min_x, *bed_x - footprint.max_x, footprint.min_y, *bed_y - footprint.max_y});
}

}  // namespace zelvoth
