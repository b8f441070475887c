// The keys under which each slicer family keeps what a setting takes: one
// row per setting, the keys of each family in the order the import reads
// them. What the import makes of them (a bed shape, a fallback, a preferred
// first-layer value) is the import's (slicer_import.h).
#pragma once

#include <array>
#include <string_view>
#include <vector>

namespace zelvoth {

enum class SlicerFamily { prusa, orca, cura };

// The family's name as the import names it to the user.
const char* slicer_family_name(SlicerFamily family);

struct SlicerKeyRow {
    const char* setting;  // the settings file's key
    // By SlicerFamily: PrusaSlicer and SuperSlicer, OrcaSlicer and Bambu
    // Studio, Cura.
    std::array<std::vector<const char*>, 3> keys;
};

// Every imported setting, in the order the import shows them.
const std::vector<SlicerKeyRow>& slicer_key_rows();

// The keys of `setting` in `family`; empty when the family has none.
const std::vector<const char*>& slicer_keys(std::string_view setting, SlicerFamily family);

}  // namespace zelvoth
