// K into a Klipper configuration: the pressure_advance option of the
// [extruder] section, in printer.cfg or a file it includes, read as Klipper
// reads them: "#" ends a line's text, "[include PATTERN]" reads the files
// the pattern matches (relative to the including file's folder, in sorted
// order) where it stands, a later value of an option wins, and the
// SAVE_CONFIG block at the end of printer.cfg ("#*# " lines) counts only
// for options that no other part of the configuration sets.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "file_change.h"

namespace zelvoth {

// Whether `text` looks like a Klipper configuration: a section header
// before any other line but comments, and [extruder], [printer] or an
// [include ...] among its headers. klipper_k_changes reads it fully.
bool is_klipper_config(std::string_view text);

// The changes that set pressure_advance to `k_text` for the configuration
// whose main file is `path` holding `text`: the option where it is set,
// else a new option at the end of [extruder]; a SAVE_CONFIG value that
// would shadow it or stand against it is changed or removed. Throws
// KHandbackError for a configuration Klipper would not read, one without
// [extruder], or an edit that would not leave Klipper reading `k_text`.
std::vector<FileChange> klipper_k_changes(const std::string& path, const std::string& text,
                                          const std::string& k_text);

}  // namespace zelvoth
