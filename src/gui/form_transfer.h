// Transfer between the settings record and the form. Toplevel::updateUI
// fills the form, the K calculator's height field with the kept measured
// height (emptied when none is kept; a field that holds that text already
// is left as it is); updatesettings reads it back into a record.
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

// Copies the form into `config` field by field in table order: the only
// read of the form. On a FormReadError the fields before the failing one
// hold their new values; the failing field (a whole tuple) and every later
// one are unchanged. The K calculator's height field gives the
// measured_height extra, kept with the settings as the filament's result:
// the field's height when it is one (a number of mm on the printed wall,
// from 0 to its top, a decimal comma taken as a point) and none otherwise,
// which stops nothing.
void updatesettings(SettingClass& config, const Toplevel& form);

}  // namespace zelvoth
