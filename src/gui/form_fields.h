// The form's fields: every setting that the main window shows, with the
// widgets that show it and their value holders, in the settings table's
// order. The form fill, the form read and the layout's holder creation all
// go through this table.
#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "setting_table.h"
#include "toplevel.h"

namespace zelvoth {

// A widget's value holder: text (entry, combobox), flag (check button),
// position (scale), or none (a label that the fill writes).
using FormHolder = std::variant<std::monostate, tk::StringVar Toplevel::*,
                                tk::BooleanVar Toplevel::*, tk::IntVar Toplevel::*>;

struct FormWidget {
    const char* name;  // the member's name, which errors give and the path ends in
    tk::Widget Toplevel::*widget;
    FormHolder holder;
    // What the form calls it, as messages name it: its label's words, with
    // the item for a label that stands for several widgets.
    const char* label;
};

struct FormField {
    const SettingRow& setting;        // the setting's row: its key and kind
    std::vector<FormWidget> widgets;  // a tuple's widgets hold its items in order
    // The flag setting that enables the widget (a combobox: read-only while
    // the flag is set, disabled otherwise), or nullptr.
    const SettingRow* enabled_by = nullptr;
};

const std::vector<FormField>& form_fields();

// The table's entry for the widget `member`. Throws std::out_of_range for
// a widget that shows no setting.
const FormWidget& form_widget(tk::Widget Toplevel::*member);

// The table's entry for the widget named `name` (e.g. "ent_SlowSpeed"), or
// nullptr.
const FormWidget* find_form_widget(std::string_view name);

}  // namespace zelvoth
