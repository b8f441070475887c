// Whether the form holds settings that its settings file does not, and the
// question that asks what to do with them before they would be lost.
#pragma once

#include <optional>
#include <string>

#include "settings.h"
#include "tk_widget.h"

namespace zelvoth::app {

// Whether the form holds changes that `saved`, the record its settings file
// holds, does not: the form's record (read_form) differs from it, or the
// form holds none.
bool holds_changes(const std::optional<SettingClass>& record, const SettingClass& saved);

enum class UnsavedAnswer { save, discard, cancel };

// Asks "Save changes to FILE?" with the buttons Save, Don't save and Cancel,
// modal to `owner`. `used_by_gcode` says that the last G-code generated
// came from exactly these unsaved settings, which the question then
// mentions: generating does not save them. Closing the question cancels.
UnsavedAnswer ask_about_unsaved_changes(const tk::Widget& owner, const std::string& file_name,
                                        bool used_by_gcode);

}  // namespace zelvoth::app
