// The plan views of the preview: a layer's moves seen from above, at true
// scale, and the legend of their colours.
#pragma once

#include <optional>

#include "band_marks.h"
#include "canvas.h"
#include "program_figures.h"

namespace zelvoth {

// Where a plan view lies on the page: its top-left corner and the bed
// region it shows; bed Y points up the page.
struct PlanFrame {
    double left = 0.0;
    double top = 0.0;
    Extents box;
    double x(double bed_x) const { return left + (bed_x - box.min_x); }
    double y(double bed_y) const { return top + (box.max_y - bed_y); }
};

// The region both plan views show: both footprints and every drawn move,
// with room for the seam marks.
Extents plan_extents(const ProgramFigures& figures);

enum class PlanLook {
    speeds,  // printing moves in the slow and fast colours, seams marked
    plain,   // printing moves in grey
};

// The slower and the faster feed rate of a layer's printing moves (mm/min),
// equal when it has one speed; `count` says how many printing moves.
struct FeedPair {
    double slow = 0.0;
    double fast = 0.0;
    std::size_t count = 0;
};

// Draws the printing moves of `layer` as beads of the line width's class
// "print", its travels dashed, and with PlanLook::speeds the seams. A band
// `mark` of the layer is drawn over its bead in class "mark print", and the
// travel to it gets no seam mark.
FeedPair draw_plan(Canvas& canvas, const LayerMoves& layer, const PlanFrame& frame, PlanLook look,
                   const std::optional<BandMark>& mark = std::nullopt);

// The legend of the speeds plan, from `top` down: four rows, five with
// `mark_row`.
void draw_legend(Canvas& canvas, const FeedPair& feeds, double left, double top,
                 bool mark_row = false);
// The height the legend takes at most, in mm.
double legend_height(bool mark_row);

}  // namespace zelvoth
