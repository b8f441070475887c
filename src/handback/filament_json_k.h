// K into an OrcaSlicer or Bambu Studio filament preset (.json): its
// pressure_advance and enable_pressure_advance members.
#pragma once

#include <string>
#include <string_view>

#include "file_change.h"

namespace zelvoth {

// Whether `text`, after white space, starts a JSON object.
bool starts_json_object(std::string_view text);

// The change that sets "pressure_advance" to ["K"] and
// "enable_pressure_advance" to ["1"], each where it stands, or added after
// the last member, indented as it is. Every other byte stays. Throws
// KHandbackError for text that is no JSON object, or an object that is no
// filament preset.
FileChange filament_json_k_change(const std::string& path, const std::string& text,
                                  const std::string& k_text);

}  // namespace zelvoth
