/*
 * Each method builds one ttk::style command as a vector of words and runs it through the
 * interpreter the struct points at, so style names and values stay single arguments; interp must
 * be set before any call.
 */
#include "tk_style.h"

namespace zelvoth::tk {

void Style::theme_use(std::string_view theme) const {
    interp->call({"ttk::style", "theme", "use", theme});
}

void Style::configure(std::string_view style, const Words& options_and_values) const {
    Words words{"ttk::style", "configure", style};
    words.insert(words.end(), options_and_values.begin(), options_and_values.end());
    interp->call(words);
}

void Style::map(std::string_view style, std::string_view option,
                const Words& states_and_values) const {
    // The state and value pairs go as one list word, the form ttk::style map takes for an option.
    interp->call({"ttk::style", "map", style, option, Word::list(states_and_values)});
}

std::string Style::lookup(std::string_view style, std::string_view option) const {
    return interp->call({"ttk::style", "lookup", style, option});
}

}  // namespace zelvoth::tk
