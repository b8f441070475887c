/*
 * Small geometry on Position and Corner: a copy with its leading coordinates replaced, the four
 * corners of a centred rectangle, and the straight distance between two points.
 */
#include "position.h"

#include <cmath>

namespace zelvoth {

Position moveabs(const Position& position, std::initializer_list<double> coordinates) {
    Position moved = position;
    double* const slots[] = {&moved.x, &moved.y, &moved.z};
    std::size_t i = 0;
    // With fewer than three values, the later coordinates keep their copied values, so moveabs(p,
    // {5}) changes only X.
    for (double value : coordinates) {
        if (i == 3) {
            break;
        }
        *slots[i++] = value;
    }
    return moved;
}

std::array<Corner, 4> rectangle(double x_center, double y_center, double x_size, double y_size) {
    // For example, x_size 20 centred on x 100 puts the left corners at 90 and the right corners at
    // 110.
    const double half_x = x_size / 2;
    const double half_y = y_size / 2;
    return {{
        {x_center - half_x, y_center - half_y},
        {x_center - half_x, y_center + half_y},
        {x_center + half_x, y_center + half_y},
        {x_center + half_x, y_center - half_y},
    }};
}

double dist(const Position& start, const Position& end) {
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double dz = end.z - start.z;
    return std::sqrt((dx * dx + dy * dy) + dz * dz);
}

}  // namespace zelvoth
