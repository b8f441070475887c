// The form fill (Toplevel::updateUI) and the form read (updatesettings),
// both through the form-field table, in the order of the record's fields.
#include "form_transfer.h"

#include <cmath>
#include <optional>
#include <type_traits>

#include "ascii_text.h"
#include "form_fields.h"
#include "k_calculator.h"
#include "overloaded.h"
#include "setting_values.h"
#include "settings.h"
#include "toplevel.h"
#include "value_text.h"

namespace zelvoth {
namespace {

std::string items_text(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " item" : " items");
}

std::string value_text(double x) {
    return roundtrip_text(x);
}
std::string value_text(std::int64_t n) {
    return integer_text(n);
}

template <typename Holder, typename Form>
auto& holder_of(Form& form, const FormWidget& widget) {
    return form.*std::get<Holder Toplevel::*>(widget.holder);
}

// The widget a scalar field is read from: the one with a value holder.
const FormWidget& held_widget(const FormField& field) {
    for (const FormWidget& widget : field.widgets) {
        if (!std::holds_alternative<std::monostate>(widget.holder)) {
            return widget;
        }
    }
    throw std::logic_error(std::string(field.setting.key) + " has no widget with a value holder");
}

// Writes `value` into one widget: an entry's text holder gets its value
// text, the scale a fifth of it (its positions are steps of five percent)
// and a label the value as a percentage.
template <typename T>
void write_value(Toplevel& form, const FormWidget& widget, T value) {
    if (std::holds_alternative<tk::StringVar Toplevel::*>(widget.holder)) {
        holder_of<tk::StringVar>(form, widget).set(value_text(value));
    } else if (std::holds_alternative<tk::IntVar Toplevel::*>(widget.holder)) {
        // The scale clips to 0..20 and writes its holder.
        (form.*widget.widget).call({"set", static_cast<double>(value) / 5.0});
    } else {
        (form.*widget.widget).configure({"-text", value_text(value) + "%"});
    }
}

// Writes a tuple's items into its widgets, first to last; a missing item
// stops the fill with a FormIndexError.
template <typename T>
void write_items(Toplevel& form, const FormField& field, const std::vector<T>& items) {
    for (std::size_t i = 0; i < field.widgets.size(); ++i) {
        if (i >= items.size()) {
            throw FormIndexError(field.setting.key, i, items.size());
        }
        write_value(form, field.widgets[i], items[i]);
    }
}

void write_choice(Toplevel& form, const FormField& field, const SettingClass& config,
                  const ChoiceKind& choice) {
    const FormWidget& widget = field.widgets.at(0);
    const tk::Widget& combobox = form.*widget.widget;
    tk::Words values;
    for (const std::string& entry : config.*choice.options) {
        values.emplace_back(entry);
    }
    combobox.configure({"-values", tk::Word::list(values)});
    holder_of<tk::StringVar>(form, widget).set(config.*choice.value);
    if (field.enabled_by != nullptr) {
        const bool enabled = config.*std::get<FlagKind>(field.enabled_by->kind).value;
        combobox.configure({"-state", enabled ? "readonly" : "disabled"});
    }
}

// Whether `height` is on the wall that `config` prints; its K settings are
// read before the measured height.
bool on_the_wall(const SettingClass& config, double height) {
    const std::optional<std::uint64_t> levels =
        k_level_count(config.k_start, config.k_end, config.k_step, most_wall_levels);
    const double top = wall_top(levels, config.def_layer, static_cast<double>(config.layers_per_k));
    return height_off_wall(height, top).empty();
}

// A kind the form has no widgets for.
[[noreturn]] void not_on_form(const FormField& field) {
    throw std::logic_error(std::string(field.setting.key) + " is of a kind the form cannot show");
}

void write_field(Toplevel& form, const FormField& field, const SettingClass& config) {
    std::visit(
        Overloaded{
            [&](const RealKind& real) {
                write_value(form, held_widget(field), config.*real.value);
            },
            [&](const IntegerKind& integer) {
                for (const FormWidget& widget : field.widgets) {
                    write_value(form, widget, config.*integer.value);
                }
            },
            [&](const RealTupleKind& tuple) { write_items(form, field, config.*tuple.value); },
            [&](const IntTupleKind& tuple) { write_items(form, field, config.*tuple.value); },
            [&](const FlagKind& flag) {
                holder_of<tk::BooleanVar>(form, field.widgets.at(0)).set(config.*flag.value);
            },
            [&](const ChoiceKind& choice) { write_choice(form, field, config, choice); },
            // The kept height's text, or an empty field when none is
            // kept; a field that holds that text already is left as it is.
            [&](const OptionalRealKind&) {
                tk::StringVar& holder = holder_of<tk::StringVar>(form, field.widgets.at(0));
                const std::string text = setting_text(field.setting, config);
                if (holder.get() != text) {
                    holder.set(text);
                }
            },
            [&](const auto&) { not_on_form(field); },
        },
        field.setting.kind);
}

// A numeric field's text: empty reads as zero, anything else by the
// reading rule of its kind.
template <typename T>
T number_from(const std::string& text, const char* field, const char* widget) {
    if (text.empty()) {
        return T{0};
    }
    std::optional<T> value;
    if constexpr (std::is_same_v<T, double>) {
        value = read_real(text);
    } else {
        value = read_integer(text);
    }
    if (!value) {
        throw FormReadError(field, widget, text);
    }
    return *value;
}

// Five times the integer part of the scale's position (0 to 20).
std::int64_t percent_from_scale(const Toplevel& form, const FormField& field,
                                const FormWidget& widget) {
    const tk::Word position_word = (form.*widget.widget).result_of({"get"});
    const std::optional<double> position = position_word.real();
    if (!position || !std::isfinite(*position)) {
        throw FormReadError(field.setting.key, widget.name, position_word.text());
    }
    return 5 * static_cast<std::int64_t>(std::trunc(*position));
}

template <typename T>
T read_value(const Toplevel& form, const FormField& field) {
    const FormWidget& widget = held_widget(field);
    if constexpr (std::is_same_v<T, std::int64_t>) {
        if (std::holds_alternative<tk::IntVar Toplevel::*>(widget.holder)) {
            return percent_from_scale(form, field, widget);
        }
    }
    return number_from<T>(holder_of<tk::StringVar>(form, widget).get(), field.setting.key,
                          widget.name);
}

// Takes every item's text first, then converts them in order; the caller
// replaces the field only with the complete result.
template <typename T>
std::vector<T> read_items(const Toplevel& form, const FormField& field) {
    std::vector<std::string> texts;
    for (const FormWidget& widget : field.widgets) {
        texts.push_back(holder_of<tk::StringVar>(form, widget).get());
    }
    std::vector<T> values;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        values.push_back(number_from<T>(texts[i], field.setting.key, field.widgets[i].name));
    }
    return values;
}

void read_field(SettingClass& config, const Toplevel& form, const FormField& field) {
    std::visit(
        Overloaded{
            [&](const RealKind& real) { config.*real.value = read_value<double>(form, field); },
            [&](const IntegerKind& integer) {
                config.*integer.value = read_value<std::int64_t>(form, field);
            },
            [&](const RealTupleKind& tuple) {
                config.*tuple.value = read_items<double>(form, field);
            },
            [&](const IntTupleKind& tuple) {
                config.*tuple.value = read_items<std::int64_t>(form, field);
            },
            [&](const FlagKind& flag) {
                config.*flag.value = holder_of<tk::BooleanVar>(form, field.widgets.at(0)).get();
            },
            [&](const ChoiceKind& choice) {
                config.*choice.value = holder_of<tk::StringVar>(form, field.widgets.at(0)).get();
            },
            // The field's height when it is one, none otherwise: a height
            // that does not read is not kept, and stops no save.
            [&](const OptionalRealKind& real) {
                const std::string text = holder_of<tk::StringVar>(form, field.widgets.at(0)).get();
                if (!read_setting(field.setting, config, text, ValueSource::typed).empty() ||
                    !on_the_wall(config, *(config.*real.value))) {
                    (config.*real.value).reset();
                }
            },
            [&](const auto&) { not_on_form(field); },
        },
        field.setting.kind);
}

// The text a widget holds; "" for one without a text holder.
std::string widget_text(const Toplevel& form, const FormWidget& widget) {
    if (const auto* text = std::get_if<tk::StringVar Toplevel::*>(&widget.holder)) {
        return (form.**text).get();
    }
    return "";
}

bool holds_integers(const FormField& field) {
    return std::holds_alternative<IntegerKind>(field.setting.kind) ||
           std::holds_alternative<IntTupleKind>(field.setting.kind);
}

// Reads `field` into `record`; adds a fault for each widget whose value
// does not come through.
void read_checked_field(SettingClass& record, const Toplevel& form, const FormField& field,
                        std::vector<FormFault>& faults) {
    try {
        read_field(record, form, field);
    } catch (const FormReadError& unreadable) {
        const FormWidget* widget = find_form_widget(unreadable.widget());
        faults.push_back(
            {unreadable.widget(), std::string(widget ? widget->label : unreadable.widget()) + ": " +
                                      quoted_for_message(unreadable.text()) + " is not a " +
                                      (holds_integers(field) ? "whole number" : "number")});
        return;
    }
    for (const std::size_t item : items_lost_in_file(field.setting, record)) {
        const FormWidget& widget =
            item < field.widgets.size() ? field.widgets[item] : held_widget(field);
        faults.push_back({widget.name, std::string(widget.label) + ": " +
                                           quoted_for_message(widget_text(form, widget)) +
                                           " cannot be saved: the settings file holds only "
                                           "digits with an optional point there"});
    }
}

// The faults' messages, one a line.
std::string fault_lines(const std::vector<FormFault>& faults) {
    std::string text;
    for (const FormFault& fault : faults) {
        text += (text.empty() ? "" : "\n") + fault.message;
    }
    return text;
}

}  // namespace

FormIndexError::FormIndexError(std::string field, std::size_t index, std::size_t items)
    : std::out_of_range(field + " holds " + items_text(items) + ", the form needs item " +
                        std::to_string(index + 1)),
      field_(std::move(field)),
      index_(index) {}

FormReadError::FormReadError(std::string field, std::string widget, std::string text)
    : std::runtime_error(widget + " (" + field + "): cannot read '" + text + "' as a number"),
      field_(std::move(field)),
      widget_(std::move(widget)),
      text_(std::move(text)) {}

void Toplevel::updateUI(const SettingClass& config) {
    for (const FormField& field : form_fields()) {
        write_field(*this, field, config);
    }
}

void check_fills_form(const SettingClass& config) {
    for (const FormField& field : form_fields()) {
        std::size_t items = field.widgets.size();
        if (const auto* reals = std::get_if<RealTupleKind>(&field.setting.kind)) {
            items = (config.*reals->value).size();
        } else if (const auto* integers = std::get_if<IntTupleKind>(&field.setting.kind)) {
            items = (config.*integers->value).size();
        }
        if (items < field.widgets.size()) {
            throw FormIndexError(field.setting.key, items, items);
        }
    }
}

void updatesettings(SettingClass& config, const Toplevel& form) {
    for (const FormField& field : form_fields()) {
        read_field(config, form, field);
    }
}

FormRefusal::FormRefusal(std::vector<FormFault> faults)
    : std::runtime_error(fault_lines(faults)), faults_(std::move(faults)) {}

FormReading read_form(const SettingClass& current, const Toplevel& form) {
    FormReading reading;
    SettingClass record = current;
    for (const FormField& field : form_fields()) {
        read_checked_field(record, form, field, reading.faults);
    }
    if (reading.faults.empty()) {
        reading.record = std::move(record);
    }
    return reading;
}

}  // namespace zelvoth
