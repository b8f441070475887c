/*
 * Chooses one pattern layer's perimeters from the record's two switches.
 */
#include "program_shape.h"

namespace zelvoth {

PatternLayerShape pattern_layer_shape(const SettingClass& config) {
    const bool retract = config.retract_at_layer_change;
    if (!config.double_perimeter) {
        return {{{{false, retract, retract}, {}}}, 1};
    }
    // The inner perimeter de-retracts and the outer one retracts, so no retraction falls between
    // the two.
    return {{{{false, retract, false}, {true, false, retract}}}, 2};
}

}  // namespace zelvoth
