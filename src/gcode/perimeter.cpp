/*
 * Builds one perimeter from the four corners that rectangle gives. It starts at the middle of the
 * top edge and runs counter-clockwise through eleven targets, each with the length fed to the
 * extruder and a fast or slow flag. For example, with size_x 20 and f1 0.25, left is 5, so the
 * top's first switch point lies 5 mm right of the top-left corner.
 */
#include "perimeter.h"

#include <cmath>

namespace zelvoth {

Perimeter make_perimeter(Corner centre, double size_x, double size_y, double line_width,
                         const SegmentFractions& fractions) {
    const auto corners = rectangle(centre.x, centre.y, size_x, size_y);
    const Corner& p0 = corners[0];
    const Corner& p1 = corners[1];
    const Corner& p2 = corners[2];
    const Corner& p3 = corners[3];
    // left and right are the distances from the left and right edges at which the speed switches,
    // on both the top and the bottom edge.
    const double left = size_x * fractions.f1;
    const double right = size_x * fractions.f3;
    const double half_y = size_y / 2;
    constexpr bool slow = false;
    constexpr bool fast = true;

    const double top_left_switch = p1.x + left;
    const double top_right_switch = p2.x - right;
    // The last move ends half a line width right of the seam instead of on it, and its length is
    // measured to that point.
    const double seam_end = centre.x + line_width / 2;
    return {
        {centre.x, centre.y + half_y},
        {{
            {{top_left_switch, p1.y}, std::fabs(top_left_switch - centre.x), slow},
            {{p1.x, p1.y}, std::fabs(left), fast},
            {{p1.x, p0.y + half_y}, std::fabs(half_y), fast},
            {{p0.x, p0.y}, std::fabs(half_y), slow},
            {{p0.x + left, p0.y}, std::fabs(left), slow},
            {{p3.x - right, p0.y}, std::fabs(size_x * fractions.f2), fast},
            {{p3.x, p3.y}, std::fabs(right), slow},
            {{p3.x, p3.y + half_y}, std::fabs(half_y), slow},
            {{p2.x, p2.y}, std::fabs(half_y), fast},
            {{top_right_switch, p2.y}, std::fabs(right), fast},
            {{seam_end, centre.y + half_y}, std::fabs(seam_end - top_right_switch), slow},
        }},
    };
}

}  // namespace zelvoth
