/*
 * Builds the start-up lines that name the C++ library and compiler, chosen by predefined macros at
 * build time, and the Tcl/Tk patch level.
 */
#include "runtime_info.h"

namespace zelvoth::app {

std::string runtime_line() {
    std::string line = "C++ runtime: ";
#if defined(__GLIBCXX__)
    line += "libstdc++ " + std::to_string(__GLIBCXX__);
#elif defined(_LIBCPP_VERSION)
    line += "libc++ " + std::to_string(_LIBCPP_VERSION);
#else
    line += "unknown library";
#endif
#if defined(__clang__)
    // clang also defines __GNUC__, so it is tested first.
    line += ", clang " __clang_version__;
#elif defined(__GNUC__)
    line += ", g++ " __VERSION__;
#endif
    return line;
}

std::string tcl_tk_line(const std::string& patchlevel) {
    return "Tcl/Tk " + patchlevel;
}

}  // namespace zelvoth::app
