// The main window's menu bar: menus of commands, each shown with its
// keyboard shortcut and bound to it on the window.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tk_command.h"
#include "tk_var.h"
#include "tk_widget.h"

namespace zelvoth::gui {

struct MenuCommand {
    std::string label;        // e.g. "Open settings…"
    int underline = -1;       // the letter that selects it from the keyboard; -1 for none
    std::string accelerator;  // the shortcut as the menu shows it, e.g. "Ctrl+O"; "" for none
    // The shortcut's event sequence, e.g. "<Control-o>", "" for none. One
    // that ends in a letter is bound in both cases, so that Caps Lock does
    // not change it; Shift in a sequence is more specific than its absence,
    // so "<Control-Shift-S>" takes Ctrl+Shift+S from "<Control-s>".
    std::string key;
    std::function<void()> run;
};

// A check item: its mark shows the value holder, which it writes when
// chosen, then runs `run`.
struct MenuCheck {
    std::string label;
    int underline = -1;
    const tk::BooleanVar* value = nullptr;
    std::function<void()> run;
};

// The menu bar of a toplevel window. Tk puts it above the window's client
// area, which keeps its size. Colours, fonts and relief stay the
// toolkit's, so on Windows the bar is the system's own.
class MenuBar {
public:
    // Creates the bar and makes it the menu of `window`.
    explicit MenuBar(const tk::Widget& window);
    MenuBar(const MenuBar&) = delete;
    MenuBar& operator=(const MenuBar&) = delete;

    // Adds a menu at the right end of the bar; returns it.
    tk::Widget add_menu(std::string_view label, int underline);
    // Adds a command at the end of `menu` and binds its key on the window.
    void add_command(const tk::Widget& menu, MenuCommand command);
    void add_separator(const tk::Widget& menu);
    // Adds a check item at the end of `menu`.
    void add_check(const tk::Widget& menu, MenuCheck check);
    // Runs `run` each time `menu` is about to open, as Tk's -postcommand.
    void before_opening(const tk::Widget& menu, std::function<void()> run);
    // Lets the entry labelled `label` in `menu` be chosen, or greys it out.
    void enable(const tk::Widget& menu, std::string_view label, bool enabled);
    // Shows `text` at the end of `menu`, below a separator, as a line that
    // cannot be chosen; "" takes it away. One note per menu.
    void show_note(const tk::Widget& menu, std::string_view text);

    const tk::Widget& bar() const { return bar_; }

private:
    tk::Widget window_;
    tk::Widget bar_;
    int menus_ = 0;
    std::vector<tk::Command> commands_;
    std::vector<std::string> menus_with_note_;
};

}  // namespace zelvoth::gui
