// Where the print's beads lie on the bed, and whether they leave it: what
// the summary reports and what stops a G-code file from being written
// without being asked.
#pragma once

#include <optional>
#include <string>

#include "bed_fit.h"
#include "extents.h"
#include "program_figures.h"
#include "settings.h"

namespace zelvoth {

// The real footprint of a walked program: the base layer, and the wall
// with it when band marks are printed, since the long marks reach beyond
// the base layer.
struct PrintFootprint {
    Extents extents;
    bool with_marks = false;
};
PrintFootprint print_footprint(const ProgramFigures& figures, const SettingClass& config);

// The room the footprint leaves to the bed's edge (bed_fit.h), nullopt
// where it cannot be told.
std::optional<FootprintRoom> print_room(const ProgramFigures& figures, const SettingClass& config);

// "The print reaches 2.3 mm beyond the bed's right edge." when the
// program of `config` prints beyond the bed, nothing when it stays on it or
// the bed cannot tell. Walks the program: throws GcodeError where
// walk_program does.
std::optional<std::string> print_off_bed(const SettingClass& config);

}  // namespace zelvoth
