// A small modal dialog that asks for one or more texts: a one-line field
// or a text area each, a note above the buttons, and OK and Cancel. What
// the user gives is checked before the dialog closes; a text that does not
// pass is named in the dialog, which stays open.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tk_widget.h"

namespace zelvoth::gui {

struct TextField {
    std::string label;    // above the field, e.g. "Acceleration (mm/s²)"
    std::string initial;  // the text the field starts with
    int lines = 1;        // 1: a one-line field; more: a text area this tall
};

struct TextsDialog {
    std::string title;
    std::vector<TextField> fields;
    std::string note;  // under the fields; "" for none
    // Why the texts, in field order, cannot be taken ("" when they can).
    std::function<std::string(const std::vector<std::string>& texts)> check;
};

// Shows the dialog modal to `owner` and waits. Returns the texts, in field
// order, once OK takes them, or nothing when the user cancels or closes the
// dialog, or the main window goes while it is open.
std::optional<std::vector<std::string>> ask_texts(const tk::Widget& owner,
                                                  const TextsDialog& dialog);

}  // namespace zelvoth::gui
