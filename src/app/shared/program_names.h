// The names of the programs, as they introduce their messages and as the
// one names the other.
#pragma once

namespace zelvoth {

inline constexpr char window_program_name[] = "zelvoth";
inline constexpr char gcode_program_name[] = "zelvoth-gcode";

}  // namespace zelvoth
