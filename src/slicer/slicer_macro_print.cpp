#include "slicer_macro_print.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "machine_choices.h"

namespace zelvoth {
namespace {

constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

// The base layer's outermost loop lies nine line widths outside the
// pattern's outline; its beads reach half a width further.
constexpr double base_layer_widths_outside = 9.5;

// The number of K levels: k_start, k_start + k_step, ... (a running sum)
// while below k_end + k_step; nothing for a series that does not end.
std::optional<std::int64_t> k_level_count(const SettingClass& config) {
    constexpr std::int64_t most = 100'000'000;
    const double stop = config.k_end + config.k_step;
    if (!(config.k_step > 0.0) || !std::isfinite(stop) || !std::isfinite(config.k_start)) {
        return std::nullopt;
    }
    std::int64_t count = 0;
    for (double k = config.k_start; k < stop; k += config.k_step) {
        if (++count > most) {
            return std::nullopt;
        }
    }
    return count;
}

}  // namespace

MacroPrint zelvoth_macro_print(const SettingClass& config) {
    MacroPrint print;
    const bool delta = kinematics_of(config) == Kinematics::Delta;
    const double bed_x = config.bed_size.size() > 0 ? config.bed_size[0] : unknown;
    const double bed_y = delta ? bed_x : config.bed_size.size() > 1 ? config.bed_size[1] : unknown;
    print.bed_min =
        delta ? std::array<double, 2>{-bed_x / 2, -bed_x / 2} : std::array<double, 2>{0.0, 0.0};
    print.bed_max =
        delta ? std::array<double, 2>{bed_x / 2, bed_x / 2} : std::array<double, 2>{bed_x, bed_y};
    const double centre_x = delta ? 0.0 : bed_x / 2;
    const double centre_y = delta ? 0.0 : bed_y / 2;
    const double outside = base_layer_widths_outside * config.def_line_width;
    const double half_x = config.size.size() > 0 ? config.size[0] / 2 + outside : unknown;
    const double half_y = config.size.size() > 1 ? config.size[1] / 2 + outside : unknown;
    print.first_layer_min = {centre_x - half_x, centre_y - half_y};
    print.first_layer_max = {centre_x + half_x, centre_y + half_y};
    print.first_layer_height = config.def_layer;
    print.layer_height = config.def_layer;
    const std::int64_t per_level = std::max<std::int64_t>(config.layers_per_k, 0);
    const auto levels = k_level_count(config);
    if (levels && (per_level == 0 || *levels <= (INT64_MAX - 1) / per_level)) {
        print.total_layer_count = 1 + *levels * per_level;
    }
    return print;
}

}  // namespace zelvoth
