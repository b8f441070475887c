// Where the test print stands on the bed and whether it fits the build
// volume: the window's rules, which compare the pattern size and a height
// estimate with fixed margins, and the room left around the print's real
// footprint.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "extents.h"
#include "machine_choices.h"
#include "number_forms.h"
#include "position.h"
#include "settings.h"

namespace zelvoth {

// The window shows the height estimate with two decimals.
constexpr int height_estimate_decimals = 2;

// One rule "value < limit". A value that does not read stands as NaN and a
// limit that does not read (or a missing bed_size item) is nullopt, so
// neither fits.
struct FitRule {
    std::string value_name;  // "pattern X", "pattern diagonal", "height estimate"
    std::string limit_name;  // "bed X - 20"
    double value = 0.0;
    std::optional<double> limit;
    int decimals = mm_decimals;
    bool fits() const { return limit && value < *limit; }
};

// The values the window's rules compare, each nullopt when it does not
// read: the window reads them from its fields, the summary from a record.
struct FitValues {
    std::optional<double> pattern_x, pattern_y;
    std::optional<double> bed_x, bed_y, bed_z;
    std::optional<double> k_start, k_end, k_step;
    std::optional<std::int64_t> layers_per_k;
    std::optional<double> layer_height;
};

// A record's values; a bed_size item it lacks is nullopt.
FitValues fit_values(const SettingClass& config);

// The window's height estimate: the height of the wall the program prints,
// k_level_count levels of layers_per_k layers of layer_height (the
// figure the summary and Reading the print give); 0 when a value does not
// read, the step is not above 0 or the series has no level.
double height_estimate(const FitValues& values);

// Beyond this many K levels the count is the quotient's, not walked.
inline constexpr double most_counted_levels = 1e6;

// The number of values of the K series k_start, k_start + k_step, ...
// below k_end + k_step, added up as the generator adds them (so rounding
// decides a value near the end as it does there); past
// most_counted_levels, or with a step too small to move K on, the quotient
// (k_end + k_step - k_start) / k_step rounded up.
double k_level_count(double k_start, double k_end, double k_step);

// The window's verdicts on one set of values.
struct WindowFit {
    // The rule of the pattern X field: pattern X, or on a Delta the
    // pattern's diagonal, which then decides for the Y field too.
    FitRule x;
    // The pattern Y field's own rule; none on a Delta.
    std::optional<FitRule> y;
    // Its value is the height estimate.
    FitRule height;

    // In the order the summary lists them.
    std::vector<FitRule> rules() const;
};

// The room a footprint leaves to the bed's edge nearest to it: "left"
// (X 0), "right", "front" (Y 0) or "back" on a rectangle, "round" on a disc.
struct FootprintRoom {
    double room;
    const char* edge;
};

// What the kinematics make of bed_size (X, Y, Z). A Cartesian bed is the
// rectangle 0..X by 0..Y and the print stands in its middle. A Delta bed is
// a disc of diameter X around (0, 0), where the print is centred; its Y is
// not its own.
class BedShape {
public:
    explicit BedShape(Kinematics kinematics) : kinematics_(kinematics) {}

    bool round() const { return kinematics_ == Kinematics::Delta; }

    // The leading bed_size items that place the print: X and Y, or none on
    // a Delta.
    std::size_t centre_items() const { return round() ? 0 : 2; }
    // The centre of the print; `bed_size` holds centre_items() items.
    Corner centre(const RealTuple& bed_size) const;

    // The margins the window keeps: a pattern side below the bed side less
    // 20 mm on a rectangle, the pattern's diagonal below the diameter less
    // 25 mm on a disc, and the height estimate below bed Z less 10 mm. The
    // comparisons are strict.
    WindowFit window_fit(const FitValues& values) const;

    // Room between the footprint and the bed's edge, negative when the
    // print reaches over it: on a rectangle the least distance of a
    // footprint side to the matching edge, and that edge; on a disc its
    // radius less the distance of the farthest footprint corner from the
    // centre. nullopt for an empty footprint or a bed_size without the items
    // it needs.
    std::optional<FootprintRoom> footprint_room(const Extents& footprint,
                                                const RealTuple& bed_size) const;

private:
    Kinematics kinematics_;
};

BedShape bed_shape(const SettingClass& config);

// The window's rules on a record, as the summary lists them.
std::vector<FitRule> window_fit_rules(const SettingClass& config);

}  // namespace zelvoth
