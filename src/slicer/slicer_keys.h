// The names of the slicer families whose keys the settings table holds
// (setting_table.h).
#pragma once

#include "setting_table.h"

namespace zelvoth {

// The family's name as the import names it to the user.
const char* slicer_family_name(SlicerFamily family);

}  // namespace zelvoth
