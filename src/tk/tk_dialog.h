// The toolkit's save-file dialog.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tk_interp.h"

namespace zelvoth::tk {

struct SaveFileOptions {
    std::string parent;  // path of the owning window, e.g. "."
    std::string title;
    std::vector<std::pair<std::string, std::string>> filetypes;  // {label, pattern}
    std::string defaultextension;                                // e.g. ".gcode"
    std::string initialfile;
};

// Shows tk_getSaveFile modally; returns the chosen path, or "" on cancel.
std::string ask_save_file(const Interp& interp, const SaveFileOptions& options);

}  // namespace zelvoth::tk
