/*
 * Widget commands are the path word followed by the given words, run through interp, so cget and
 * configure are thin prefixes over result_of.
 */
#include "tk_widget.h"

namespace zelvoth::tk {

Word Widget::result_of(const Words& words) const {
    Words command;
    command.reserve(words.size() + 1);
    command.emplace_back(path);
    command.insert(command.end(), words.begin(), words.end());
    return interp->result_of(command);
}

std::string Widget::cget(std::string_view option) const {
    return call({"cget", option});
}

void Widget::configure(const Words& options_and_values) const {
    Words words{"configure"};
    words.insert(words.end(), options_and_values.begin(), options_and_values.end());
    call(words);
}

std::string Widget::child_path(std::string_view name) const {
    // The root "." adds no text of its own, so its child is ".name" rather than "..name".
    std::string child = path == "." ? std::string() : path;
    child += '.';
    child += name;
    return child;
}

}  // namespace zelvoth::tk
