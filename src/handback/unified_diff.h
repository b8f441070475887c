// The change of one file as a unified diff, as `diff -u` shows it.
#pragma once

#include <string>

#include "file_change.h"

namespace zelvoth {

// "--- PATH", "+++ PATH", then hunks of the changed lines with three lines of
// context around them; "" when the texts are the same. A last line without
// a line feed is followed by "\ No newline at end of file".
std::string unified_diff(const FileChange& change);

}  // namespace zelvoth
