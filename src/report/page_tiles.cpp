/*
 * Lays a drawing out on sheets at true scale. For one sheet orientation, lay_out sizes the frame
 * inside the margins and footer, counts columns and rows, and places the parts one frame minus the
 * overlap apart. It then puts marks in each overlap. lay_out_pages tries both orientations and
 * keeps the one with fewer sheets.
 */
#include "page_tiles.h"

#include <algorithm>
#include <cmath>

namespace zelvoth {

namespace {

// How many parts of `frame` mm, overlapping by part_overlap, cover `length` mm.
std::size_t parts_along(double length, double frame) {
    // Example: length 400, frame 190. (400 − 12) / (190 − 12) ≈ 2.18, which rounds up to 3 parts.
    if (length <= frame) {
        return 1;
    }
    return static_cast<std::size_t>(std::ceil((length - part_overlap) / (frame - part_overlap)));
}

PageLayout lay_out(double width, double height, SheetSize sheet) {
    PageLayout layout;
    layout.sheet = sheet;
    // Example: a 210 × 297 sheet gives a frame of 190 × 261, after 10 mm margins and a 16 mm
    // footer.
    layout.frame = {sheet_margin, sheet_margin, sheet.width - 2 * sheet_margin,
                    sheet.height - 2 * sheet_margin - footer_height};
    layout.columns = parts_along(width, layout.frame.width);
    layout.rows = parts_along(height, layout.frame.height);
    const double step_x = layout.frame.width - part_overlap;
    const double step_y = layout.frame.height - part_overlap;
    for (std::size_t row = 0; row < layout.rows; ++row) {
        for (std::size_t column = 0; column < layout.columns; ++column) {
            const double x = static_cast<double>(column) * step_x;
            const double y = static_cast<double>(row) * step_y;
            // The last part in a row or column is cut to what is left. Example: 400 mm wide with a
            // step of 178 gives a last part 44 mm wide.
            layout.parts.push_back({x, y, std::min(layout.frame.width, width - x),
                                    std::min(layout.frame.height, height - y)});
        }
    }
    // Marks a quarter and three quarters along each overlap, in its middle.
    for (std::size_t row = 0; row < layout.rows; ++row) {
        for (std::size_t column = 0; column < layout.columns; ++column) {
            // The index matches the row-by-row order in which parts were pushed.
            const MmRect& part = layout.parts[row * layout.columns + column];
            // Marks go only in the overlap to the left and above, so each overlap gets its two
            // marks once.
            if (column > 0) {
                for (double along : {0.25, 0.75}) {
                    layout.marks.push_back(
                        {part.x + part_overlap / 2, part.y + along * part.height});
                }
            }
            if (row > 0) {
                for (double along : {0.25, 0.75}) {
                    layout.marks.push_back(
                        {part.x + along * part.width, part.y + part_overlap / 2});
                }
            }
        }
    }
    return layout;
}

}  // namespace

PageLayout lay_out_pages(double width, double height, SheetSize paper) {
    PageLayout portrait = lay_out(width, height, paper);
    PageLayout landscape = lay_out(width, height, {paper.height, paper.width});
    // On equal counts, portrait is kept.
    return landscape.parts.size() < portrait.parts.size() ? landscape : portrait;
}

}  // namespace zelvoth
