/*
 * Grows a plan-view box one bead at a time, each point widened by half a line width on both axes.
 * Merging another box adds its two corners with zero width.
 */
#include "extents.h"

#include <algorithm>

namespace zelvoth {

void Extents::add(const Position& point, double half_width) {
    const double low_x = point.x - half_width;
    const double high_x = point.x + half_width;
    const double low_y = point.y - half_width;
    const double high_y = point.y + half_width;
    // The first point replaces the zero defaults instead of being compared with them, so the box
    // need not contain the origin.
    min_x = empty ? low_x : std::min(min_x, low_x);
    max_x = empty ? high_x : std::max(max_x, high_x);
    min_y = empty ? low_y : std::min(min_y, low_y);
    max_y = empty ? high_y : std::max(max_y, high_y);
    empty = false;
}

void Extents::add(const Extents& other) {
    if (!other.empty) {
        add({other.min_x, other.min_y, 0.0}, 0.0);
        add({other.max_x, other.max_y, 0.0}, 0.0);
    }
}

}  // namespace zelvoth
