// Refusals of the settings table's rules in the window's words: each
// setting named by the label beside its field, each value as the field
// holds it, with its unit.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "setting_rules.h"

namespace zelvoth {

class SettingClass;
class Toplevel;

// The name a label's text gives: without the ":" or " =" that ends it and
// without a note in parentheses at its end ("Size of the pattern
// (XxYxZ):" names "Size of the pattern").
std::string name_of_label(std::string_view label_text);

// The window's words for the settings read from `form` into `record`: a
// setting the form shows is named by its label, an item of a tuple that
// shares one label by that label and the item's name in parentheses
// ("Build volume (Z)"); its value is the field's text as typed. A setting
// the form does not show is named by its key, its value as the settings
// file writes it.
FaultWords form_words(const Toplevel& form, const SettingClass& record);

// The text of `fault` as the window shows it, a sentence.
std::string form_refusal_text(const Toplevel& form, const SettingClass& record,
                              const SettingFault& fault);

// Throws std::runtime_error with the first refusal of `record`, read from
// `form`, in the window's words; returns when the record keeps every rule.
void refuse_form_faults(const Toplevel& form, const SettingClass& record);

}  // namespace zelvoth
