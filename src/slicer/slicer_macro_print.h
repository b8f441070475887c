// What Zelvoth's own print occupies, as the slicers' macro variables name
// it (slicer_macro_scope.h): the values a slicer's start G-code takes from
// the print it slices.
#pragma once

#include "settings.h"
#include "slicer_macro_scope.h"

namespace zelvoth {

// The first layer is the base layer: ten loops inside the pattern's
// outline and nine outside it, its beads half a line width wide on each
// side of their path, centred on the bed (on a Delta, on 0,0). Every layer
// is def_layer high: the base layer and layers_per_k for each K level.
// The bed is 0..X by 0..Y, or on a Delta the square around its disc.
MacroPrint zelvoth_macro_print(const SettingClass& config);

}  // namespace zelvoth
