// The reports of zelvoth-gcode: the summary, the SVG preview and the K
// calculator, made from the same record and program as the G-code.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "gcode_cli_args.h"
#include "settings.h"

namespace zelvoth {

// Prints the summary on `out` and writes the preview file, as `options` ask;
// the preview's report line goes to `err`. Throws GcodeError before any
// output for a record that makes no program or one the reader cannot
// follow, FileWriteError when an output fails.
void write_reports(const SettingClass& config, const GcodeCliOptions& options, std::ostream& out,
                   std::ostream& err);

// The K for the measured `height_text` with the lines to paste on `out`, or
// "Error calculating K-factor" and the reason on `err`, also for a height
// off the wall that these settings print. Returns the exit status.
int print_k_at(const SettingClass& config, const std::string& height_text, std::ostream& out,
               std::ostream& err);

// One row on `out` for each settings file in `paths`: the file, its
// firmware, the measured height it keeps, the K for it and the line that
// sets K; a file without a kept height, or one that does not read or gives
// no K, says so on its row. Returns exit_failed when any file failed.
int print_results(const std::vector<std::string>& paths, std::ostream& out, std::ostream& err);

}  // namespace zelvoth
