/*
 * Gives each slicer family the name the import shows the user; a value outside the three listed
 * families gets an empty string.
 */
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

}  // namespace zelvoth
