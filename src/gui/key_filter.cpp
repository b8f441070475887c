#include <algorithm>

#include "gui.h"

namespace zelvoth::gui {

bool validate(std::string_view proposed) {
    if (proposed.empty()) {
        return true;
    }
    for (char once : {'+', '-', '.'}) {
        if (std::count(proposed.begin(), proposed.end(), once) > 1) {
            return false;
        }
    }
    std::string_view rest = proposed;
    if (rest.front() == '+' || rest.front() == '-') {
        rest.remove_prefix(1);
    }
    return std::all_of(rest.begin(), rest.end(),
                       [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace zelvoth::gui
