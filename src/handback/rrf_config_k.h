// K into RepRapFirmware's config.g: its "M572 D0 S..." line.
#pragma once

#include <string>
#include <string_view>

#include "file_change.h"

namespace zelvoth {

// Whether `text` reads as a RepRapFirmware configuration: G-code lines
// that set up the machine (M584, M92, M350, M906, M566, M203, M201, M572,
// M550, M569 or M669) and no moves.
bool is_rrf_config(std::string_view text);

// The change that sets K with `k_line` ("M572 D0 S0.045"): each
// "M572 D0" line becomes it, its comment kept; without one it is added
// after the last line of the last block of M92, M566, M203 and M201
// lines, or at the end.
FileChange rrf_config_k_change(const std::string& path, const std::string& text,
                               const std::string& k_line);

}  // namespace zelvoth
