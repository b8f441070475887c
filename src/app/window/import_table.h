// The import's table as the window shows it, in the words of the form:
// each setting by the label of its field (or of its field in the
// Calibration menu's dialogs), its values as the form holds them with
// their units, a G-code text line by line, and under the table the
// remarks and what the import left. The command line's --import-report
// names keys instead.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "settings.h"
#include "slicer_import.h"
#include "toplevel.h"

namespace zelvoth::app {

struct ImportTable {
    std::array<std::string, 4> columns;
    std::vector<std::array<std::string, 4>> rows;  // a text of several lines takes a row each
    std::string note;                              // "" for none
};

// `label_text` gives the text of the form's label named, e.g.
// "_lbl_NozzleTemp" gives "Nozzle temperature".
ImportTable import_table(const SlicerImport& imported, const SettingClass& now,
                         const std::function<std::string(const char*)>& label_text);

// The text of the form's label named `name`, or the name where the form
// has none.
std::string form_label_text(const Toplevel& form, const char* name);

// The name a label's text gives: without the ":" that ends it and without
// a note in parentheses at its end ("Build volume:" names "Build volume").
std::string name_of_label(std::string_view label_text);

}  // namespace zelvoth::app
