// Points of the print in millimetres and the geometry on them.
#pragma once

#include <array>
#include <initializer_list>

namespace zelvoth {

struct Position {
    double x;
    double y;
    double z;
};

struct Corner {
    double x;
    double y;
};

// A copy of `position` whose leading coordinates are replaced by
// `coordinates`: one replaces X, two X and Y, three X, Y and Z; further
// ones are ignored.
Position moveabs(const Position& position, std::initializer_list<double> coordinates);

// The corners of the rectangle centred on (x_center, y_center), in the order
// bottom-left, top-left, top-right, bottom-right (for positive sizes).
std::array<Corner, 4> rectangle(double x_center, double y_center, double x_size, double y_size);

// Straight distance in three dimensions: sqrt((dX² + dY²) + dZ²).
double dist(const Position& start, const Position& end);

}  // namespace zelvoth
