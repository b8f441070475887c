// Transfer between the settings record and the form. Toplevel::updateUI
// fills the form; updatesettings reads it back into a record.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

namespace zelvoth {

class SettingClass;
class Toplevel;

// The form fill met a tuple with fewer items than the form has widgets for
// it. Widgets written before the missing item keep their new texts.
class FormIndexError : public std::out_of_range {
public:
    FormIndexError(std::string field, std::size_t index, std::size_t items);
    const std::string& field() const { return field_; }  // e.g. "size"
    std::size_t index() const { return index_; }         // 0-based missing item

private:
    std::string field_;
    std::size_t index_;
};

// A form text that does not read as the number its field needs.
class FormReadError : public std::runtime_error {
public:
    FormReadError(std::string field, std::string widget, std::string text);
    const std::string& field() const { return field_; }    // e.g. "layers_per_k"
    const std::string& widget() const { return widget_; }  // e.g. "ent_LayersPerK"
    const std::string& text() const { return text_; }

private:
    std::string field_;
    std::string widget_;
    std::string text_;
};

// Throws the FormIndexError that Toplevel::updateUI would throw for
// `config`, without touching any form: the first tuple with fewer items
// than the form has widgets for it. When it returns, the fill cannot fail.
void check_fills_form(const SettingClass& config);

// Copies the form into `config` field by field in table order. On a
// FormReadError the fields before the failing one hold their new values;
// the failing field (a whole tuple) and every later one are unchanged.
void updatesettings(SettingClass& config, const Toplevel& form);

// The K calculator's height field and the measured_height extra, kept
// with the settings as the filament's result. The fill writes the kept
// height's text, or empties the field when none is kept; a field that
// holds that text already is left as it is. The read keeps the field's
// height when it is one (a number of mm, not below 0) and none otherwise.
void fill_measured_height(Toplevel& form, const SettingClass& config);
void read_measured_height(SettingClass& config, const Toplevel& form);

// What a save reads: the form by updatesettings, then the measured height.
void read_form(SettingClass& config, const Toplevel& form);

}  // namespace zelvoth
