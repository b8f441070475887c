// The plan-view footprint of printed beads.
#pragma once

#include "position.h"

namespace zelvoth {

// Where beads lie in plan view: the extremes of the printing moves widened
// by half a line width. Empty until the first printing move.
struct Extents {
    double min_x = 0.0;
    double max_x = 0.0;
    double min_y = 0.0;
    double max_y = 0.0;
    bool empty = true;
    void add(const Position& point, double half_width);
    // Widened to hold `other` too; an empty one changes nothing.
    void add(const Extents& other);
};

}  // namespace zelvoth
