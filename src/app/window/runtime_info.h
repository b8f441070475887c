// The two informational lines of start-up.
#pragma once

#include <string>

namespace zelvoth::app {

// The C++ runtime and compiler the program was built with, e.g.
// "C++ runtime: libstdc++ 20230528, g++ 12.2.0".
std::string runtime_line();

// "Tcl/Tk " followed by the interpreter's patch level, e.g. "Tcl/Tk 8.6.13".
std::string tcl_tk_line(const std::string& patchlevel);

}  // namespace zelvoth::app
