// --import and --import-report: a slicer's settings taken into the record,
// and the table of what they take.
#pragma once

#include <iosfwd>
#include <string>

#include "settings.h"

namespace zelvoth {

// `config` with the settings the slicer's file at `path` gives; each
// setting left as it was, and each placeholder left, told in one line on
// `err`. Throws SlicerFileError for a file that gives nothing.
SettingClass import_settings(const SettingClass& config, const std::string& path,
                             std::ostream& err);

// The table of what the file at `path` gives for `config`: setting, value
// now, value from the slicer and the slicer's key, then the settings left
// as they were, the keys not found and the placeholders left. Throws
// SlicerFileError.
std::string import_report(const SettingClass& config, const std::string& path);

}  // namespace zelvoth
