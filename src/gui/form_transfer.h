// Transfer between the settings record and the form. Toplevel::updateUI
// fills the form, the K calculator's height field with the kept measured
// height (emptied when none is kept; a field that holds that text already
// is left as it is); updatesettings reads it back into a record.
#pragma once

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "settings.h"

namespace zelvoth {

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

namespace zelvoth {

// Why a widget of the form gives no value the record can take.
struct FormFault {
    std::string widget;   // e.g. "ent_RetractDist"
    std::string message;  // 'Retraction distance: "-4" cannot be saved: ...', by its form label
};

// The record the form holds, or why it holds none.
struct FormReading {
    std::optional<SettingClass> record;
    std::vector<FormFault> faults;  // in the form's order; empty when there is a record
};

// The one read of the form that the program's commands use: `current` with
// every field the form shows read from it. A field whose text does not read
// as its number, or whose value the settings file would not read back as it
// is (a sign, NaN or an infinity where the file holds plain digits), is a
// fault; every field is read, so each fault is named.
FormReading read_form(const SettingClass& current, const Toplevel& form);

// A command stopped because the form holds no record: the faults of its
// read, their messages one a line as its text.
class FormRefusal : public std::runtime_error {
public:
    explicit FormRefusal(std::vector<FormFault> faults);
    const std::vector<FormFault>& faults() const { return faults_; }

private:
    std::vector<FormFault> faults_;
};

}  // namespace zelvoth
