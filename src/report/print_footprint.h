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

// "The print reaches 2.3 mm beyond the bed's right edge (bed_size X 235
// mm)." when a move of
// the program of `config` (a bead's outer edge for a printing one) goes
// beyond the bed's X and Y, or a sentence on the height when its highest
// move goes above bed_size's Z; nothing when it stays on the bed or the bed
// cannot tell. Worked out from the geometry (program_reach.h): `config` has
// passed check_program_record, and GcodeError is thrown where
// program_reach throws.
std::optional<std::string> print_off_bed(const SettingClass& config);

}  // namespace zelvoth
