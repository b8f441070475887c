// Taking a printer's settings from what a slicer wrote (slicer_values.h):
// each setting that the slicer keys of the settings table give, in the
// table's order, converted by the setting's kind and each key's role
// (setting_table.h) and set through set_config_value so that the settings'
// own checks apply. Nothing else of the settings changes.
#pragma once

#include <string>
#include <vector>

#include "settings.h"
#include "slicer_values.h"

namespace zelvoth {

// One setting the slicer gives, with its texts as the settings file holds
// them (the lines of a G-code text joined by "\n").
struct ImportRow {
    std::string setting;      // the settings file's key
    std::string now;          // its value before the import
    std::string from_slicer;  // its value from the slicer
    std::string slicer_keys;  // the slicer's keys it came from, joined by ", "
};

// A remark on one setting, which the window names by its label and the
// command line by its key.
struct ImportRemark {
    std::string setting;  // the settings file's key
    std::string text;     // "the filament's filament_retract_speed 45 over ..."
};

struct SlicerImport {
    std::string slicer;  // as the file names its maker
    SlicerFamily family = SlicerFamily::prusa;
    std::vector<ImportRow> rows;  // in the order the import shows them
    // Settings left as they were, one line each, naming the setting, the
    // slicer's key and value, and why.
    std::vector<std::string> problems;
    // The slicer's keys looked for and not found, where no other key served.
    std::vector<std::string> missing;
    // Placeholders left in start_gcode and end_gcode, whose lines are kept
    // as comments: 'start_gcode line 3: "[layer_z]"'.
    std::vector<std::string> placeholders;
    // What the import made of the file where it is not plain: a filament's
    // value taken over the printer's, a bed that is no rectangle or does not
    // start at 0, 0, a flavour taken as another.
    std::vector<ImportRemark> remarks;
    SettingClass result;  // the settings with every row set
};

// What `values` give for `current`.
SlicerImport import_slicer_values(const SettingClass& current, const SlicerValues& values);

// Reads the file at `path` (read_slicer_values) and imports it. Throws
// SlicerFileError for a file that gives nothing.
SlicerImport import_slicer_file(const SettingClass& current, const std::string& path);

// `text` on one line: each line feed as "\n".
std::string one_line_text(const std::string& text);

}  // namespace zelvoth
