/*
 * Works out, in machine millimetres, where the wall stands as seen from the front. wall_side takes
 * the band range from the wall footprint, or from the base footprint when the wall has none, and
 * clips it at the marks' root when marks are printed. It then builds the full side range from the
 * base footprint and the bands. band_mark_side gives one level's mark rectangle from the same
 * BandMarks.
 */
#include "wall_side.h"

#include <algorithm>
#include <cmath>

namespace zelvoth {

WallSide wall_side(const ProgramFigures& figures, const BandMarks& marks, bool marked) {
    WallSide wall;
    wall.bands = figures.wall_footprint.empty ? figures.base_footprint : figures.wall_footprint;
    // Taken before the clip below, so reach still covers the marks that stand out past the right
    // face.
    wall.reach = wall.bands.max_x;
    // The bands span the wall up to its right face; the marks stand out of it.
    if (marked) {
        wall.bands.max_x = std::min(wall.bands.max_x, marks.site().root.x);
    }
    wall.side = figures.base_footprint;
    if (!figures.wall_footprint.empty) {
        // Both X ends of the bands go into the side range, so the view takes in the wall as well
        // as the base layer; the zero Y and Z play no part in the X range.
        wall.side.add({wall.bands.min_x, 0.0, 0.0}, 0.0);
        wall.side.add({wall.bands.max_x, 0.0, 0.0}, 0.0);
    }
    if (wall.side.empty) {
        // With no footprint at all, a fixed non-empty range is used, so the picture still has a
        // width to scale.
        wall.side = Extents{0.0, 60.0, 0.0, 0.0, false};
    }
    return wall;
}

MarkSide band_mark_side(const KLevel& level, const BandMarks& marks, const SettingClass& config) {
    const std::optional<BandMark> mark = marks.at(level.number, 0);
    // The right end adds half a line width to the mark's end point, since the bead reaches half
    // its width past its path. The height is the marked layers times the layer height; fabs keeps
    // it upward for a negative def_layer. For example, 3 layers of 0.2 mm from bottom_z 1.0 give a
    // top_z of 1.6.
    return {mark->from.x, mark->to.x + config.def_line_width / 2, level.bottom_z,
            level.bottom_z + static_cast<double>(marks.layers()) * std::fabs(config.def_layer)};
}

}  // namespace zelvoth
