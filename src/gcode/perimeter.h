// One perimeter of a pattern layer: the eleven extruding moves around a
// rectangle, switching between the slow and the fast speed.
#pragma once

#include <array>

#include "position.h"

namespace zelvoth {

// The left, middle and right parts of a perimeter's width, as fractions.
struct SegmentFractions {
    double f1;
    double f2;
    double f3;
};

// The moves of a perimeter: eleven extruding lines from the seam round to it.
inline constexpr std::size_t perimeter_move_count = 11;

struct PerimeterMove {
    Corner target;
    double length;  // the length handed to the extruder
    bool fast;
};

struct Perimeter {
    Corner seam;  // the middle of the top edge, where the perimeter starts
    std::array<PerimeterMove, perimeter_move_count> moves;
};

// The perimeter of size (size_x, size_y) centred on `centre`: from the seam
// counter-clockwise round the rectangle, passing the top corners fast and the
// bottom corners slow, ending half a line width right of the seam. Only f1
// and f3 place points; f2 only sets the length extruded on the bottom's fast
// stretch.
Perimeter make_perimeter(Corner centre, double size_x, double size_y, double line_width,
                         const SegmentFractions& fractions);

}  // namespace zelvoth
