// The two repairs of start-up: an unusable settings file is rewritten, and a
// file whose tuples are too short for the form is replaced by the factory one.
#pragma once

#include <iostream>
#include <string>
#include <vector>

#include "settings_file.h"

namespace zelvoth {
class SettingClass;
class Toplevel;
}  // namespace zelvoth

namespace zelvoth::app {

// Reads the settings file at `path` into `config` when an entry exists
// there, printing "Configuration loaded". A read that fails for any reason
// leaves the fields read so far from the file (the extras among them,
// unless the file's structure failed before anything was read) and the rest
// as they were, and that mix is written back complete ("Configuration
// saved"). With no entry the record is written as it stands. Returns the
// read's warnings, each also printed on `notes`. A failure to write
// propagates (FileWriteError).
std::vector<SettingsWarning> load_settings(SettingClass& config, const std::string& path,
                                           std::ostream& console, std::ostream& notes = std::cerr);

// Fills `form` from `config`. When a tuple of `config` has too few items for
// the form, writes `defaults` with the extras of `config` to `path`, reads
// it back into `config` and fills again. Only that failure is handled;
// writing and reading back the file may fail (FileWriteError,
// ConfigReadError).
void fill_form(Toplevel& form, SettingClass& config, const SettingClass& defaults,
               const std::string& path, std::ostream& console);

}  // namespace zelvoth::app
