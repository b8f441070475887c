// How a drawing is laid out on sheets of paper at true scale: whole on one
// sheet when it fits, otherwise cut into overlapping parts, one a sheet,
// that tape together; and the alignment marks in the overlaps.
#pragma once

#include <cstddef>
#include <vector>

#include "locale_paper.h"

namespace zelvoth {

// A rectangle in mm, y pointing down.
struct MmRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

struct MmPoint {
    double x = 0.0;
    double y = 0.0;
};

// Blank around the sheet's edge, which home printers do not reach.
inline constexpr double sheet_margin = 10.0;
// Below the drawing's part: the scale bar and the page's text.
inline constexpr double footer_height = 16.0;
// How far neighbouring parts show the same strip of the drawing.
inline constexpr double part_overlap = 12.0;
// The alignment marks' circle, centred in the overlap.
inline constexpr double alignment_mark_radius = 3.0;

struct PageLayout {
    SheetSize sheet;  // as printed: portrait or landscape
    // Where each sheet shows its part of the drawing, from its top-left
    // corner; a part can be smaller than the frame, at the right or bottom.
    MmRect frame;
    std::size_t rows = 1;
    std::size_t columns = 1;
    // The part of the drawing on each sheet, row by row, in the drawing's mm.
    std::vector<MmRect> parts;
    // The alignment marks' centres in the drawing's mm: two along each
    // overlap between neighbouring parts, so each shows on both.
    std::vector<MmPoint> marks;
};

// The layout of a drawing of `width` x `height` mm on `paper`: portrait or
// landscape, whichever takes fewer sheets (portrait when both take as many).
PageLayout lay_out_pages(double width, double height, SheetSize paper);

}  // namespace zelvoth
