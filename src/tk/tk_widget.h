// A widget seen from C++: the interpreter and the Tk path name.
#pragma once

#include <string>
#include <string_view>

#include "tk_interp.h"

namespace zelvoth::tk {

struct Widget {
    Interp* interp = nullptr;
    std::string path;  // e.g. ".lf_patternconfig.ent_startk"

    // Runs the widget command `path words...` and returns its result.
    Word result_of(const Words& words) const;
    // The same, for a result that is text.
    std::string call(const Words& words) const { return result_of(words).text(); }
    // `path cget option`
    std::string cget(std::string_view option) const;
    // `path configure option value ...`
    void configure(const Words& options_and_values) const;
    // Path of a child named `name` (".", ".top" -> ".name", ".top.name").
    std::string child_path(std::string_view name) const;
};

}  // namespace zelvoth::tk
