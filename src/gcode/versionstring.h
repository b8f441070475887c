// The program's version, set by project(... VERSION ...) in CMakeLists.txt,
// and its name, version, author credit and release date, as the first line
// of every G-code file names them.
#pragma once

#include <string_view>

namespace zelvoth {

inline constexpr std::string_view program_version = ZELVOTH_VERSION;

inline constexpr std::string_view versionstring =
    "Zelvoth v" ZELVOTH_VERSION " (Zelvoth developers, 29.06.2021)";

}  // namespace zelvoth
