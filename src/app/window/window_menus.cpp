// The main window's menus, one table per menu. Each command runs through
// Application::run_command, so its failures are reported as the buttons'
// are.
#include <vector>

#include "application.h"

namespace zelvoth::app {
namespace {

// Labels are UTF-8: "\xE2\x80\xA6" is U+2026 HORIZONTAL ELLIPSIS.
// One line of a menu: a command, or a separator when `label` is null.
struct MenuEntry {
    const char* label;
    int underline;            // the letter that selects it from the keyboard, or -1
    const char* accelerator;  // the shortcut as the menu shows it, or ""
    const char* key;          // the shortcut's event sequence, or ""
    void (Application::*command)();
    const char* failure_title;
};

struct Menu {
    const char* label;
    int underline;
    std::vector<MenuEntry> entries;
};

constexpr char kCannotSave[] = "Cannot save the configuration";
const MenuEntry kSeparator{nullptr, -1, "", "", nullptr, ""};

}  // namespace

void Application::build_menus() {
    // clang-format off
    static const std::vector<Menu> menus = {
        {"File", 0, {
            {"Open settings\xE2\x80\xA6", 0, "Ctrl+O", "<Control-o>", &Application::on_open,
             "Cannot open the settings"},
            {"Save settings", 0, "Ctrl+S", "<Control-s>", &Application::on_save, kCannotSave},
            {"Save settings as\xE2\x80\xA6", 14, "Ctrl+Shift+S", "<Control-Shift-S>",
             &Application::on_save_as, kCannotSave},
            kSeparator,
            {"Quit", 0, "Ctrl+Q", "<Control-q>", &Application::on_close, "Cannot close the window"},
        }},
        {"Help", 0, {
            {"About Zelvoth", 0, "", "", &Application::on_about, "Cannot show About Zelvoth"},
        }},
    };
    // clang-format on

    menu_bar_ = std::make_unique<gui::MenuBar>(root);
    for (const Menu& menu : menus) {
        const tk::Widget items = menu_bar_->add_menu(menu.label, menu.underline);
        for (const MenuEntry& entry : menu.entries) {
            if (entry.label == nullptr) {
                menu_bar_->add_separator(items);
                continue;
            }
            menu_bar_->add_command(
                items, {entry.label, entry.underline, entry.accelerator, entry.key, [this, &entry] {
                            run_command(entry.command, entry.label, entry.failure_title);
                        }});
        }
    }
}

}  // namespace zelvoth::app
