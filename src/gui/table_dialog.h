// A modal dialog that shows a table of four columns and a note under it,
// and asks whether to go on: the import's "what the slicer gives" before
// anything changes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tk_widget.h"

namespace zelvoth::gui {

struct TableDialog {
    std::string title;
    std::string heading;                               // above the table
    std::array<std::string, 4> columns;                // the column headings
    std::vector<std::array<std::string, 4>> rows;
    std::string note;                                  // under the table; "" for none
    std::string apply_label;                           // the button that goes on
};

// Shows the dialog modal to `owner` and waits. Returns true when the user
// presses the apply button; cancelling, closing the dialog or the main
// window going answer false.
bool ask_to_apply(const tk::Widget& owner, const TableDialog& dialog);

}  // namespace zelvoth::gui
