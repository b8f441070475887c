/*
 * Turns the settings table's rule faults into messages in the window's words. form_words wraps the
 * key-based FaultWords: it takes names from the row's form labels, cleaned by name_of_label, and
 * values from the text typed into the matching entry. Each falls back to the key-based version
 * when the form has no label or no entry. form_refusal_text formats a fault with these words and
 * capitalises it, and refuse_form_faults throws the first fault.
 */
#include "form_refusals.h"

#include <stdexcept>
#include <vector>

#include "ascii_text.h"
#include "form_fields.h"
#include "setting_table.h"
#include "toplevel.h"

namespace zelvoth {
namespace {

// Matches by the row's address, so only the table's own row object finds its field. A row that
// names no widget has no field, which gives null.
const FormField* field_of(const SettingRow& row) {
    for (const FormField& field : form_fields()) {
        if (&field.setting == &row) {
            return &field;
        }
    }
    return nullptr;
}

// The text typed into the widget of `field` that shows `item` (the first
// text-holding widget for a setting that is no tuple), or nullopt where
// no entry holds it.
std::optional<std::string> typed_text(const Toplevel& form, const FormField& field,
                                      std::optional<std::size_t> item) {
    // Without an item, widgets without a text holder are skipped. A field made of a label (no
    // holder) and a scale (IntVar) runs off the end and gives nullopt, so its value comes from the
    // file text.
    std::size_t index = item.value_or(0);
    if (!item) {
        while (index < field.widgets.size() &&
               !std::holds_alternative<tk::StringVar Toplevel::*>(field.widgets[index].holder)) {
            ++index;
        }
    }
    if (index >= field.widgets.size()) {
        return std::nullopt;
    }
    const FormHolder& holder = field.widgets[index].holder;
    // With an item, the widget at that index is used as it is; a non-text widget there gives
    // nullopt.
    if (!std::holds_alternative<tk::StringVar Toplevel::*>(holder)) {
        return std::nullopt;
    }
    const std::string text(
        trim_ascii_space((form.*std::get<tk::StringVar Toplevel::*>(holder)).get()));
    // An empty field reads as 0.
    return text.empty() ? "0" : text;
}

}  // namespace

// "Size of the pattern (XxYxZ):" loses ":" to give "Size of the pattern (XxYxZ)". It ends in ')',
// so the text from the last '(' on is cut, leaving "Size of the pattern". A label that starts with
// '(' keeps its parentheses because open must be above 0.
std::string name_of_label(std::string_view label_text) {
    std::string_view name = trim_ascii_space(label_text);
    for (std::string_view end : {":", "="}) {
        if (name.size() >= end.size() && name.substr(name.size() - end.size()) == end) {
            name = trim_ascii_space(name.substr(0, name.size() - end.size()));
        }
    }
    if (!name.empty() && name.back() == ')') {
        if (const std::size_t open = name.rfind('('); open != std::string_view::npos && open > 0) {
            name = trim_ascii_space(name.substr(0, open));
        }
    }
    return std::string(name);
}

FaultWords form_words(const Toplevel& form, const SettingClass& record) {
    FaultWords words = key_words(record);
    const auto key_name = words.name;
    const auto file_value = words.value;
    // Both lambdas hold `form` by reference, so the returned words must not outlive the form. A
    // row with several labels names an item by that item's own label. A row with one label names
    // it by that label plus the item name, for example "Build volume (Z)".
    words.name = [&form, key_name](const SettingRow& row, std::optional<std::size_t> item) {
        const std::vector<const char*>& labels = row.form.labels;
        if (labels.empty()) {
            return key_name(row, item);
        }
        if (item && labels.size() > 1) {
            return name_of_label(form.label_text(labels.at(*item)));
        }
        std::string name = name_of_label(form.label_text(labels.front()));
        if (item) {
            name += " (" + item_name(row, *item) + ")";
        }
        return name;
    };
    // Falls back to the file's text when the row has no field or no entry holds the item.
    words.value = [&form, file_value](const SettingRow& row, std::optional<std::size_t> item) {
        if (const FormField* field = field_of(row)) {
            if (const std::optional<std::string> text = typed_text(form, *field, item)) {
                return *text;
            }
        }
        return file_value(row, item);
    };
    return words;
}

std::string form_refusal_text(const Toplevel& form, const SettingClass& record,
                              const SettingFault& fault) {
    // A sentence, even where a label starts in lower case ("change by").
    std::string text = fault_text(fault, form_words(form, record));
    // Only an ASCII lower-case first letter is raised, so "change by ..." becomes "Change by ...".
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') {
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    }
    return text;
}

// Only the first fault, in setting_faults' order, reaches the message; the others are dropped.
void refuse_form_faults(const Toplevel& form, const SettingClass& record) {
    const std::vector<SettingFault> faults = setting_faults(record);
    if (!faults.empty()) {
        throw std::runtime_error(form_refusal_text(form, record, faults.front()));
    }
}

}  // namespace zelvoth
