/*
 * Reads a bed outline written as comma-separated "XxY" points, tells whether it is round or
 * rectangular, and finds the largest circle or axis-aligned rectangle inside it. Both searches
 * centre on the outline's bounding box and test containment with an even-odd check that counts
 * edges as inside. Their sizes are rounded down to 0.01 mm. The rectangle search tries half-widths
 * on a coarse grid and then a fine one, and for each it bisects the deepest rectangle that still
 * fits. Every helper indexes the outline's first point, so it must not be empty; read_bed_outline
 * only returns outlines of three or more points.
 */
#include "bed_outline.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ascii_text.h"
#include "value_text.h"

namespace zelvoth {
namespace {

BedPoint centre_of(const std::vector<BedPoint>& outline) {
    // Bounding-box centre: for 0x0, 200x0, 200x100, 0x100 it is (100, 50).
    double min_x = outline[0].x, max_x = min_x, min_y = outline[0].y, max_y = min_y;
    for (const BedPoint& point : outline) {
        min_x = std::min(min_x, point.x);
        max_x = std::max(max_x, point.x);
        min_y = std::min(min_y, point.y);
        max_y = std::max(max_y, point.y);
    }
    return {(min_x + max_x) / 2, (min_y + max_y) / 2};
}

// Down to 0.01 mm, so that what is kept stays inside; within a thousandth
// below a hundredth (the outline's own rounding) counts as on it.
double floor_to_hundredth(double value) {
    // 123.456 becomes 12345.7, which floors to 123.45; 123.4499 becomes 12345.09, which also gives
    // 123.45.
    return std::floor(value * 100 + 0.1) / 100;
}

double distance_to_segment(BedPoint p, BedPoint a, BedPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // t is clamped to 0..1 so the nearest point stays on the segment; a zero-length segment
    // measures to a.
    const double t =
        length2 == 0 ? 0 : std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Inside or on the outline (even-odd rule, with its edges counting as in).
bool inside(const std::vector<BedPoint>& outline, BedPoint p) {
    bool in = false;
    // j trails i and starts at the last point, so the closing edge is tested too.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const BedPoint a = outline[i], b = outline[j];
        // The boundary is checked first, because crossing parity is unreliable for points on an
        // edge.
        if (distance_to_segment(p, a, b) < 1e-9) {
            return true;
        }
        // The edge must straddle p's horizontal line, which also means b.y differs from a.y, so
        // the division is defined.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) {
            in = !in;
        }
    }
    return in;
}

// The rectangle of half-sizes `half_x` and `half_y` around `centre` lies in
// the outline: its corners do, and no corner of the outline pokes into it.
bool rectangle_fits(const std::vector<BedPoint>& outline, BedPoint centre, double half_x,
                    double half_y) {
    for (const double sx : {-1.0, 1.0}) {
        for (const double sy : {-1.0, 1.0}) {
            // Corners inside are not enough for a non-convex outline, hence the second loop.
            if (!inside(outline, {centre.x + sx * half_x, centre.y + sy * half_y})) {
                return false;
            }
        }
    }
    for (const BedPoint& point : outline) {
        // The tolerance lets outline corners lying on the rectangle's border pass.
        if (std::abs(point.x - centre.x) < half_x - 1e-9 &&
            std::abs(point.y - centre.y) < half_y - 1e-9) {
            return false;
        }
    }
    return true;
}

// The largest half-depth that fits with `half_x`, found by halving.
double largest_half_y(const std::vector<BedPoint>& outline, BedPoint centre, double half_x,
                      double limit) {
    // If even zero depth fails, the search returns 0 at once.
    if (!rectangle_fits(outline, centre, half_x, 0)) {
        return 0;
    }
    double low = 0, high = limit;
    // low always fits, since it starts at the checked 0, so the result is a depth that fits; this
    // assumes fitting only gets harder as depth grows.
    for (int i = 0; i < 50; ++i) {
        const double mid = (low + high) / 2;
        (rectangle_fits(outline, centre, half_x, mid) ? low : high) = mid;
    }
    return low;
}

}  // namespace

std::optional<std::vector<BedPoint>> read_bed_outline(std::string_view text) {
    std::vector<BedPoint> points;
    std::string_view rest = text;
    while (!rest.empty()) {
        // For the last point comma is npos, and substr takes the rest.
        const std::size_t comma = rest.find(',');
        const std::string_view point = trim_ascii_space(rest.substr(0, comma));
        const std::size_t x = point.find('x');
        // An empty item between commas has no 'x' and fails here; a trailing comma just ends the
        // loop.
        if (x == std::string_view::npos) {
            return std::nullopt;
        }
        const auto px = read_real(point.substr(0, x));
        const auto py = read_real(point.substr(x + 1));
        if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) {
            return std::nullopt;
        }
        points.push_back({*px, *py});
        rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
    }
    // Empty text, or fewer than three points, encloses nothing.
    if (points.size() < 3) {
        return std::nullopt;
    }
    return points;
}

bool outline_is_round(const std::vector<BedPoint>& outline) {
    // Four points never count as round, so a square is not taken for a circle.
    if (outline.size() <= 4) {
        return false;
    }
    const BedPoint centre = centre_of(outline);
    const double radius = std::hypot(outline[0].x - centre.x, outline[0].y - centre.y);
    return std::all_of(outline.begin(), outline.end(), [&](const BedPoint& point) {
        // Every point must lie within 1% of the first point's distance: a radius of 100 allows 99
        // to 101.
        return std::abs(std::hypot(point.x - centre.x, point.y - centre.y) - radius) <=
               0.01 * radius;
    });
}

bool outline_is_rectangle(const std::vector<BedPoint>& outline) {
    if (outline.size() != 4) {
        return false;
    }
    for (std::size_t i = 0; i < 4; ++i) {
        const BedPoint a = outline[i], b = outline[(i + 1) % 4];
        // Each edge, including the closing one, must be horizontal or vertical.
        if (a.x != b.x && a.y != b.y) {
            return false;
        }
    }
    const BedPoint centre = centre_of(outline);
    return std::all_of(outline.begin(), outline.end(), [&](const BedPoint& point) {
        // This rejects zero-width or zero-depth outlines, whose corners lie on the centre line.
        return point.x != centre.x && point.y != centre.y;
    });
}

BedInside circle_inside(const std::vector<BedPoint>& outline) {
    const BedPoint centre = centre_of(outline);
    double radius = 0;
    // A centre outside the outline leaves the radius, and so the circle, at 0.
    if (inside(outline, centre)) {
        radius = distance_to_segment(centre, outline.back(), outline.front());
        for (std::size_t i = 1; i < outline.size(); ++i) {
            radius = std::min(radius, distance_to_segment(centre, outline[i - 1], outline[i]));
        }
    }
    const double diameter = floor_to_hundredth(2 * radius);
    // Unlike rectangle_inside, the point returned here is the centre, not a corner.
    return {diameter, diameter, centre};
}

BedInside rectangle_inside(const std::vector<BedPoint>& outline) {
    const BedPoint centre = centre_of(outline);
    double reach_x = 0, reach_y = 0;
    for (const BedPoint& point : outline) {
        reach_x = std::max(reach_x, std::abs(point.x - centre.x));
        reach_y = std::max(reach_y, std::abs(point.y - centre.y));
    }
    // The best half-width on a coarse grid, then on a fine one around it.
    double best_x = 0, best_y = 0;
    double from = 0, to = reach_x;
    for (int pass = 0; pass < 2; ++pass) {
        const int steps = 400;
        // With reach_x 100, the coarse step is 0.25; the fine pass spans 0.5 around the best, in
        // steps of 0.00125.
        const double step = (to - from) / steps;
        for (int i = 0; i <= steps; ++i) {
            const double half_x = from + step * i;
            const double half_y = largest_half_y(outline, centre, half_x, reach_y);
            // A strict comparison keeps the first best found when areas tie.
            if (half_x * half_y > best_x * best_y) {
                best_x = half_x;
                best_y = half_y;
            }
        }
        from = std::max(0.0, best_x - step);
        to = std::min(reach_x, best_x + step);
    }
    const double width = floor_to_hundredth(2 * best_x);
    const double depth = floor_to_hundredth(2 * best_y);
    // Returns the lower-left corner: centre (100, 50), width 180 and depth 80 give (10, 10).
    return {width, depth, {centre.x - width / 2, centre.y - depth / 2}};
}

}  // namespace zelvoth
