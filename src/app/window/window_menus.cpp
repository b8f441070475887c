// The main window's menus, one table per menu. Each command runs through
// Application::run_command, so its failures are reported as the buttons'
// are.
#include <vector>

#include "application.h"

namespace zelvoth::app {
namespace {

// Labels are UTF-8: "\xE2\x80\xA6" is U+2026 HORIZONTAL ELLIPSIS.
// One line of a menu: a command, a check item when `check` is set, or a
// separator when `label` is null.
struct MenuEntry {
    const char* label;
    int underline;            // the letter that selects it from the keyboard, or -1
    const char* accelerator;  // the shortcut as the menu shows it, or ""
    const char* key;          // the shortcut's event sequence, or ""
    void (Application::*command)();
    Refusal refusal;
    tk::BooleanVar Application::*check = nullptr;  // the check item's value
};

struct Menu {
    const char* label;
    int underline;
    std::vector<MenuEntry> entries;
    tk::Widget Application::*widget = nullptr;  // where the application keeps the menu
};

constexpr Refusal kCannotChange{"Cannot change the setting", "Nothing changed"};
const MenuEntry kSeparator{nullptr, -1, "", "", nullptr, {"", ""}};

}  // namespace

void Application::build_menus() {
    // clang-format off
    static const std::vector<Menu> menus = {
        {"File", 0, {
            {"Open settings\xE2\x80\xA6", 0, "Ctrl+O", "<Control-o>", &Application::on_open,
             open_refused},
            {"Save settings", 0, "Ctrl+S", "<Control-s>", &Application::on_save, save_refused},
            {"Save settings as\xE2\x80\xA6", 14, "Ctrl+Shift+S", "<Control-Shift-S>",
             &Application::on_save_as, save_refused},
            kSeparator,
            {"Import from slicer\xE2\x80\xA6", 0, "", "", &Application::on_import,
             {"Cannot import from the slicer", "Nothing imported"}},
            kSeparator,
            {"Save printable preview\xE2\x80\xA6", 5, "", "", &Application::on_save_preview,
             {"Cannot save the preview", "Nothing written"}},
            kSeparator,
            {"Quit", 0, "Ctrl+Q", "<Control-q>", &Application::on_close, close_refused},
        }},
        {"Calibration", 0, {
            {"Band marks", 0, "", "", &Application::on_band_marks, kCannotChange,
             &Application::band_marks_var_},
            {"Acceleration\xE2\x80\xA6", 0, "", "", &Application::on_acceleration, kCannotChange},
            {"Start and end G-code\xE2\x80\xA6", 0, "", "", &Application::on_start_end_gcode,
             kCannotChange},
            kSeparator,
            {"Refine around the calculated K", 0, "", "", &Application::on_refine,
             {"Cannot refine the K-factor series", "Not refined"}},
            {put_k_label, 0, "", "", &Application::on_put_k,
             {"Cannot put K into the file", "Nothing written"}},
        }, &Application::calibration_menu_},
        {"Help", 0, {
            {"Reading the print", 0, "", "", &Application::on_reading_the_print,
             {"Cannot show Reading the print", "Not shown"}},
            {"About Zelvoth", 0, "", "", &Application::on_about,
             {"Cannot show About Zelvoth", "Not shown"}},
        }},
    };
    // clang-format on

    menu_bar_ = std::make_unique<gui::MenuBar>(root);
    for (const Menu& menu : menus) {
        const tk::Widget items = menu_bar_->add_menu(menu.label, menu.underline);
        if (menu.widget != nullptr) {
            this->*menu.widget = items;
        }
        for (const MenuEntry& entry : menu.entries) {
            const auto run = [this, &entry] { run_command(entry.command, entry.refusal); };
            if (entry.label == nullptr) {
                menu_bar_->add_separator(items);
            } else if (entry.check != nullptr) {
                menu_bar_->add_check(items,
                                     {entry.label, entry.underline, &(this->*entry.check), run});
            } else {
                menu_bar_->add_command(
                    items, {entry.label, entry.underline, entry.accelerator, entry.key, run});
            }
        }
    }
    menu_bar_->before_opening(calibration_menu_, [this] { show_put_k_state(); });
}

}  // namespace zelvoth::app
