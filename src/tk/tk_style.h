// The themed widgets' style engine (ttk::style).
#pragma once

#include <string>
#include <string_view>

#include "tk_interp.h"

namespace zelvoth::tk {

struct Style {
    Interp* interp = nullptr;

    void theme_use(std::string_view theme) const;
    // ttk::style configure style option value ...
    void configure(std::string_view style, const Words& options_and_values) const;
    // ttk::style map style option {state value state value ...}
    void map(std::string_view style, std::string_view option, const Words& states_and_values) const;
    // ttk::style lookup style option: the value the style gives the option,
    // e.g. the background that plain Tk windows take to match the themed ones.
    std::string lookup(std::string_view style, std::string_view option) const;
};

}  // namespace zelvoth::tk
