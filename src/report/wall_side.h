// The wall seen from the front, in millimetres of the machine: where its
// bands and band marks stand. The SVG preview and the picture of Reading
// the print both draw from these, so they show the same wall.
#pragma once

#include "band_marks.h"
#include "program_figures.h"
#include "settings.h"

namespace zelvoth {

struct WallSide {
    Extents bands;       // X range of the K levels' bands: the wall up to its right face
    double reach = 0.0;  // right end of the wall's beads, band marks included
    Extents side;        // X range of everything seen from the front, the base layer included
};

// `marked`: the program prints band marks (printed_band_marks).
WallSide wall_side(const ProgramFigures& figures, const BandMarks& marks, bool marked);

// A level's band mark seen from the front: it stands out of the wall's
// right face from the bottom of the level up through its marked layers, as
// long as the mark's bead.
struct MarkSide {
    double left = 0.0;
    double right = 0.0;
    double bottom_z = 0.0;
    double top_z = 0.0;
};

// The mark of `level`; call only where the program prints marks.
MarkSide band_mark_side(const KLevel& level, const BandMarks& marks, const SettingClass& config);

}  // namespace zelvoth
