// The names of the slicer families whose keys the settings table holds
// (setting_table.h), and the keys of one setting in one family.
#pragma once

#include <string_view>
#include <vector>

#include "setting_table.h"

namespace zelvoth {

// The family's name as the import names it to the user.
const char* slicer_family_name(SlicerFamily family);

// The keys of `setting` in `family`; empty when the family has none.
const std::vector<const char*>& slicer_keys(std::string_view setting, SlicerFamily family);

}  // namespace zelvoth
