// The window's icon as PNG files, drawn from packaging/zelvoth.svg when the
// program is built and embedded in it (window_icon_pngs.cpp is generated).
#pragma once

#include <string_view>
#include <vector>

namespace zelvoth::gui {

// One PNG file per size, smallest first.
std::vector<std::string_view> window_icon_pngs();

}  // namespace zelvoth::gui
