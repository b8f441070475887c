#include "menu_bar.h"

#include <algorithm>
#include <utility>

#include "ascii_text.h"

namespace zelvoth::gui {
namespace {

tk::Widget new_menu(const tk::Widget& parent, std::string_view name) {
    tk::Widget menu{parent.interp, parent.child_path(name)};
    parent.interp->call({"menu", menu.path, "-tearoff", 0});
    return menu;
}

// The sequence with its final letter in the other case ("<Control-o>"
// gives "<Control-O>"), or "" when it does not end in a letter.
std::string other_case(const std::string& sequence) {
    const std::size_t end = sequence.size() - 1;
    if (sequence.size() < 3 || sequence[end] != '>' || sequence[end - 2] != '-') {
        return "";
    }
    std::string other = sequence;
    char& letter = other[end - 1];
    const char upper = ascii_upper(letter);
    const char lower = ascii_lower(letter);
    if (upper == lower) {
        return "";  // not a letter
    }
    letter = letter == upper ? lower : upper;
    return other;
}

}  // namespace

MenuBar::MenuBar(const tk::Widget& window) : window_(window), bar_(new_menu(window, "menubar")) {
    window_.configure({"-menu", bar_.path});
}

tk::Widget MenuBar::add_menu(std::string_view label, int underline) {
    // Numbered, not named after their labels: Tk gives some names in a menu
    // bar a meaning of their own ("help" goes to the far right on X11).
    const tk::Widget menu = new_menu(bar_, "menu" + std::to_string(++menus_));
    bar_.call({"add", "cascade", "-label", label, "-underline", underline, "-menu", menu.path});
    return menu;
}

void MenuBar::add_command(const tk::Widget& menu, MenuCommand command) {
    tk::Command& handle = commands_.emplace_back(
        *menu.interp, [run = std::move(command.run)](const std::vector<std::string>&) {
            run();
            return std::string();
        });
    menu.call({"add", "command", "-label", command.label, "-underline", command.underline,
               "-accelerator", command.accelerator, "-command", handle.name()});
    if (!command.key.empty()) {
        tk::bind(*window_.interp, window_.path, command.key, handle);
        if (const std::string other = other_case(command.key); !other.empty()) {
            tk::bind(*window_.interp, window_.path, other, handle);
        }
    }
}

void MenuBar::add_separator(const tk::Widget& menu) {
    menu.call({"add", "separator"});
}

void MenuBar::add_check(const tk::Widget& menu, MenuCheck check) {
    tk::Command& handle = commands_.emplace_back(
        *menu.interp, [run = std::move(check.run)](const std::vector<std::string>&) {
            run();
            return std::string();
        });
    menu.call({"add", "checkbutton", "-label", check.label, "-underline", check.underline,
               "-variable", check.value->name(), "-onvalue", 1, "-offvalue", 0, "-command",
               handle.name()});
}

void MenuBar::before_opening(const tk::Widget& menu, std::function<void()> run) {
    tk::Command& handle = commands_.emplace_back(
        *menu.interp, [run = std::move(run)](const std::vector<std::string>&) {
            run();
            return std::string();
        });
    menu.configure({"-postcommand", handle.name()});
}

void MenuBar::enable(const tk::Widget& menu, std::string_view label, bool enabled) {
    // An index that is no number or keyword names the entry by its label.
    menu.call({"entryconfigure", label, "-state", enabled ? "normal" : "disabled"});
}

void MenuBar::show_note(const tk::Widget& menu, std::string_view text) {
    const auto shown = std::find(menus_with_note_.begin(), menus_with_note_.end(), menu.path);
    if (shown != menus_with_note_.end()) {
        if (!text.empty()) {
            menu.call({"entryconfigure", "last", "-label", text});
            return;
        }
        // The note and its separator.
        menu.call({"delete", "last"});
        menu.call({"delete", "last"});
        menus_with_note_.erase(shown);
        return;
    }
    if (text.empty()) {
        return;
    }
    menu.call({"add", "separator"});
    menu.call({"add", "command", "-label", text, "-state", "disabled"});
    menus_with_note_.push_back(menu.path);
}

}  // namespace zelvoth::gui
