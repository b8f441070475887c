/*
 * Maps each extra's key to the label of its dialog field.
 */
#include "extra_labels.h"

#include <utility>

namespace zelvoth::app {

const char* extra_label(std::string_view key) {
    static const std::pair<std::string_view, const char*> labels[] = {
        {"acceleration", "Acceleration for printing and travel (mm/s\xC2\xB2):"},
        {"start_gcode", "Start G-code (in place of heating, homing and leveling):"},
        {"end_gcode", "End G-code (in place of turning off the heaters and the fan):"},
    };
    // Exact, linear comparison over three entries, so a key that differs in case or spacing gets
    // nullptr.
    for (const auto& [name, label] : labels) {
        if (name == key) {
            return label;
        }
    }
    return nullptr;
}

}  // namespace zelvoth::app
