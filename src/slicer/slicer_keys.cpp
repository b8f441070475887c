#include "slicer_keys.h"

namespace zelvoth {

const char* slicer_family_name(SlicerFamily family) {
    switch (family) {
        case SlicerFamily::prusa:
            return "PrusaSlicer/SuperSlicer";
        case SlicerFamily::orca:
            return "OrcaSlicer/Bambu Studio";
        case SlicerFamily::cura:
            return "Cura";
    }
    return "";
}

const std::vector<const char*>& slicer_keys(std::string_view setting, SlicerFamily family) {
    return setting_row(setting).slicer.of(family);
}

}  // namespace zelvoth
