// Where the calibration program's moves go, worked out from the geometry
// the generator writes them from rather than from its text: the bed check
// then costs a few hundred points whatever the program's size.
#pragma once

#include "extents.h"
#include "settings.h"

namespace zelvoth {

struct ProgramReach {
    // Every move in X and Y, printing or not: the printing ones widened by
    // half a line width to the outer edge of their bead.
    Extents plan;
    // The highest machine Z a move of the program goes to (the lift after
    // the wall), where G92 has moved Z by z_offset.
    double top_z = 0.0;
};

// The reach of the program of `config`, which has passed
// check_program_record (program_check.h). The user's start and end G-code
// is not followed. Throws GcodeError when a coordinate does not compute to
// a finite number, naming what.
ProgramReach program_reach(const SettingClass& config);

}  // namespace zelvoth
