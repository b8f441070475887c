// zelvoth-gcode --write-k: K written into the file where the printer or
// the slicer keeps it.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "settings.h"

namespace zelvoth {

// Writes K into `path` and prints the change as a unified diff on `out`,
// then the file written and its backup on `err`; with `dry_run` only the
// diff. K is `k_text` (--k as typed) when given, else the K of the
// measured height that `config` keeps, which must lie on its wall.
// Failures go to `err`. Returns the exit status.
int write_k_into(const SettingClass& config, const std::string& path,
                 const std::optional<std::string>& k_text, bool dry_run, std::ostream& out,
                 std::ostream& err);

}  // namespace zelvoth
