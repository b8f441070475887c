// A slicer's outline of the bed, "0x0,250x0,250x210,0x210" (points X by Y,
// in the printer's coordinates), and the bed that Zelvoth's settings can
// hold inside it: a circle on a Delta, a rectangle otherwise.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace zelvoth {

struct BedPoint {
    double x = 0;
    double y = 0;
};

// The points of `text`, at least three; nullopt when it is not an outline.
std::optional<std::vector<BedPoint>> read_bed_outline(std::string_view text);

// An outline of more than four points, all as far from its centre within
// 1%: a round bed, as slicers write a Delta's.
bool outline_is_round(const std::vector<BedPoint>& outline);

// Four points whose sides follow the axes.
bool outline_is_rectangle(const std::vector<BedPoint>& outline);

// A bed inside an outline, to 0.01 mm and never beyond it: its size and
// where it starts (a rectangle's lower left corner, a circle's centre).
struct BedInside {
    double width = 0;
    double depth = 0;
    BedPoint origin;
};

// The largest circle centred on the outline's centre (the middle of its
// extent) inside it: width and depth are its diameter.
BedInside circle_inside(const std::vector<BedPoint>& outline);

// The largest rectangle of most area, centred on the outline's centre with
// its sides along the axes, inside it.
BedInside rectangle_inside(const std::vector<BedPoint>& outline);

}  // namespace zelvoth
