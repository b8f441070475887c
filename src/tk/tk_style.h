// The themed widgets' style engine (ttk::style).
#pragma once

#include <string>
#include <string_view>

#include "tk_interp.h"

namespace zelvoth::tk {

struct Style {
    Interp* interp = nullptr;

    void theme_use(std::string_view theme) const;
    std::string theme_in_use() const;
    // ttk::style configure style option value ...
    void configure(std::string_view style, const Words& options_and_values) const;
    // ttk::style map style option {state value state value ...}
    void map(std::string_view style, std::string_view option, const Words& states_and_values) const;
    std::string lookup(std::string_view style, std::string_view option) const;
};

}  // namespace zelvoth::tk
