/*
 * Computes the window's fit rules and the room a footprint leaves on the bed. fit_values gathers a
 * record's values, while height_estimate and k_level_count give the wall height. BedShape picks
 * rectangle or disc rules by kinematics. Missing values become nullopt or NaN, so their rules
 * never pass.
 */
#include "bed_fit.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "frange.h"
#include "value_text.h"

namespace zelvoth {

namespace {

constexpr double rectangle_margin = 20.0;
constexpr double disc_margin = 25.0;
constexpr double height_margin = 10.0;

// bed_size may hold fewer than three items, and an absent item becomes nullopt rather than being
// read out of range.
std::optional<double> bed_item(const RealTuple& bed_size, std::size_t index) {
    if (bed_size.size() <= index) {
        return std::nullopt;
    }
    return bed_size[index];
}

// A value that does not read never fits: NaN fails every strict comparison.
double or_nan(std::optional<double> value) {
    return value.value_or(std::numeric_limits<double>::quiet_NaN());
}

// "value < bed - margin", the limit named after the bed item and the margin.
FitRule rule(const char* value_name, double value, const char* bed_name, std::optional<double> bed,
             double margin, int decimals = mm_decimals) {
    std::optional<double> limit;
    if (bed) {
        limit = *bed - margin;
    }
    // The limit name shows the margin with no decimals, as in "bed Z - 10".
    return {value_name, std::string(bed_name) + " - " + fixed_text(margin, 0), value, limit,
            decimals};
}

// sqrt(x*x + y*y) rather than hypot(): a square that overflows makes the
// diagonal infinite, so such a pattern counts as too large.
double pattern_diagonal(double x, double y) {
    return std::sqrt(x * x + y * y);
}

}  // namespace

FitValues fit_values(const SettingClass& config) {
    FitValues values;
    values.pattern_x = config.size.at(0);
    values.pattern_y = config.size.at(1);
    values.bed_x = bed_item(config.bed_size, 0);
    values.bed_y = bed_item(config.bed_size, 1);
    values.bed_z = bed_item(config.bed_size, 2);
    values.k_start = config.k_start;
    values.k_end = config.k_end;
    values.k_step = config.k_step;
    values.layers_per_k = config.layers_per_k;
    values.layer_height = config.def_layer;
    return values;
}

double height_estimate(const FitValues& v) {
    // The step test is written negated so that a NaN step also gives 0.
    if (!v.k_start || !v.k_end || !v.k_step || !v.layers_per_k || !v.layer_height ||
        !(*v.k_step > 0.0)) {
        return 0.0;
    }
    // A negative layer count counts as no layers.
    const double layers = static_cast<double>(std::max<std::int64_t>(*v.layers_per_k, 0));
    // For example, K 0 to 1 by 0.5 is 3 levels, and 3 levels of 4 layers at 0.25 mm gives an
    // estimate of 3 mm.
    return k_level_count(*v.k_start, *v.k_end, *v.k_step) * layers * *v.layer_height;
}

double k_level_count(double k_start, double k_end, double k_step) {
    const double quotient = (k_end + k_step - k_start) / k_step;
    // Negated so that a NaN quotient also gives 0, as does a series whose end plus one step does
    // not pass its start.
    if (!(quotient > 0.0)) {
        return 0.0;
    }
    // Negated so that an infinite or NaN quotient takes the rounded-up quotient instead of a walk.
    if (!(quotient <= most_counted_levels)) {
        return std::ceil(quotient);
    }
    double count = 0.0;
    for (double k : frange(k_start, k_end + k_step, k_step)) {
        // A step too small to move K on would repeat it for ever.
        if (!(k + k_step > k)) {
            return std::ceil(quotient);
        }
        ++count;
    }
    return count;
}

std::vector<FitRule> WindowFit::rules() const {
    std::vector<FitRule> list{x};
    if (y) {
        list.push_back(*y);
    }
    list.push_back(height);
    return list;
}

Corner BedShape::centre(const RealTuple& bed_size) const {
    // On a Delta the print is centred on the origin whatever bed_size holds, so bed_size is not
    // read.
    if (round()) {
        return {0.0, 0.0};
    }
    return {bed_size[0] / 2, bed_size[1] / 2};
}

WindowFit BedShape::window_fit(const FitValues& v) const {
    // A missing pattern size becomes NaN, so the diagonal and both side rules fail.
    const double x = or_nan(v.pattern_x);
    const double y = or_nan(v.pattern_y);
    const FitRule height = rule("height estimate", height_estimate(v), "bed Z", v.bed_z,
                                height_margin, height_estimate_decimals);
    if (round()) {
        return {rule("pattern diagonal", pattern_diagonal(x, y), "bed X", v.bed_x, disc_margin),
                std::nullopt, height};
    }
    return {rule("pattern X", x, "bed X", v.bed_x, rectangle_margin),
            rule("pattern Y", y, "bed Y", v.bed_y, rectangle_margin), height};
}

std::optional<FootprintRoom> BedShape::footprint_room(const Extents& footprint,
                                                      const RealTuple& bed_size) const {
    if (footprint.empty) {
        return std::nullopt;
    }
    const std::optional<double> bed_x = bed_item(bed_size, 0);
    if (round()) {
        if (!bed_x) {
            return std::nullopt;
        }
        // The farthest corner takes the largest absolute X and Y separately. For X from -30 to 40
        // and Y from -20 to 20 that corner is (40, 20), about 44.7 mm from the centre.
        const double far_x = std::max(std::fabs(footprint.min_x), std::fabs(footprint.max_x));
        const double far_y = std::max(std::fabs(footprint.min_y), std::fabs(footprint.max_y));
        return FootprintRoom{*bed_x / 2 - std::sqrt(far_x * far_x + far_y * far_y), "round"};
    }
    const std::optional<double> bed_y = bed_item(bed_size, 1);
    if (!bed_x || !bed_y) {
        return std::nullopt;
    }
    // Left and front are measured from the 0 edges, right and back from bed X and bed Y.
    const FootprintRoom sides[] = {{footprint.min_x, "left"},
                                   {*bed_x - footprint.max_x, "right"},
                                   {footprint.min_y, "front"},
                                   {*bed_y - footprint.max_y, "back"}};
    // NaN wins, so a footprint that does not compute never counts as inside.
    FootprintRoom least = sides[0];
    for (const FootprintRoom& side : sides) {
        // The first NaN ends the search. A tie keeps the earlier side, so left beats right at
        // equal room.
        if (std::isnan(side.room) || side.room < least.room) {
            least = side;
            if (std::isnan(side.room)) {
                break;
            }
        }
    }
    return least;
}

BedShape bed_shape(const SettingClass& config) {
    return BedShape(kinematics_of(config));
}

std::vector<FitRule> window_fit_rules(const SettingClass& config) {
    return bed_shape(config).window_fit(fit_values(config)).rules();
}

}  // namespace zelvoth
