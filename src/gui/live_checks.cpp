// The live checks: write traces that recolour the pattern sizes, show the
// height estimate and the K-factor, and keep the autoleveling, cooling and
// bed-Y controls consistent. Each check reads the value holders, which
// already hold the new text while a write's traces run.
#include <algorithm>
#include <optional>
#include <string>

#include "ascii_text.h"
#include "bed_fit.h"
#include "form_colours.h"
#include "form_fields.h"
#include "form_refusals.h"
#include "form_transfer.h"
#include "k_calculator.h"
#include "machine_choices.h"
#include "number_forms.h"
#include "settings.h"
#include "toplevel.h"
#include "value_text.h"

namespace zelvoth {
namespace {

BedShape bed_shape_of(const Toplevel& form) {
    return BedShape(kinematics_named(form.cmb_Kinematics_var.get()));
}

// The values the fit rules compare, read from the fields' texts.
FitValues fit_values_of(const Toplevel& form) {
    FitValues values;
    values.pattern_x = read_real(form.ent_PatternXsize_var.get());
    values.pattern_y = read_real(form.ent_PatternYsize_var.get());
    values.bed_x = read_real(form.ent_BuildVolX_var.get());
    values.bed_y = read_real(form.ent_BuildVolY_var.get());
    values.bed_z = read_real(form.ent_BuildVolZ_var.get());
    values.k_start = read_real(form.ent_StartK_var.get());
    values.k_end = read_real(form.ent_StopK_var.get());
    values.k_step = read_real(form.ent_StepK_var.get());
    // By the integer rule, as the record and the settings file hold it: the
    // print has whole layers, so "5.0" estimates no height.
    values.layers_per_k = read_integer(form.ent_LayersPerK_var.get());
    values.layer_height = read_real(form.ent_LayerHeight_var.get());
    return values;
}

WindowFit window_fit_of(const Toplevel& form) {
    return bed_shape_of(form).window_fit(fit_values_of(form));
}

void set_foreground(const tk::Widget& widget, bool valid) {
    widget.configure({"-foreground", colour::verdict(valid)});
}

bool has_rule(const SettingRow& row) {
    return !row.rule.values.empty() || row.rule.relation != nullptr;
}

constexpr std::size_t every_item = static_cast<std::size_t>(-1);

// The entries of `field` that show its item `item`, or all of them.
std::vector<const tk::Widget*> entries_of(const Toplevel& form, const FormField& field,
                                          std::size_t item) {
    std::vector<const tk::Widget*> entries;
    for (std::size_t i = 0; i < field.widgets.size(); ++i) {
        const FormWidget& widget = field.widgets[i];
        if ((item == every_item || item == i) &&
            std::holds_alternative<tk::StringVar Toplevel::*>(widget.holder)) {
            entries.push_back(&(form.*widget.widget));
        }
    }
    return entries;
}

}  // namespace

void Toplevel::attach() {
    auto run = [this](void (Toplevel::*check)()) { return [this, check] { (this->*check)(); }; };
    auto run_bool = [this](bool (Toplevel::*check)()) {
        return [this, check] { (this->*check)(); };
    };
    auto height_and_k = [this] {
        validate_pattern_Z();
        calculate_K();
    };

    traces_.push_back(ent_PatternXsize_var.trace_write(run_bool(&Toplevel::validate_pattern_X)));
    traces_.push_back(ent_BuildVolX_var.trace_write(run_bool(&Toplevel::validate_pattern_X)));
    traces_.push_back(ent_PatternYsize_var.trace_write(run_bool(&Toplevel::validate_pattern_Y)));
    traces_.push_back(ent_BuildVolY_var.trace_write(run_bool(&Toplevel::validate_pattern_Y)));
    traces_.push_back(ent_BuildVolZ_var.trace_write(run_bool(&Toplevel::validate_pattern_Z)));
    traces_.push_back(ent_StartK_var.trace_write(height_and_k));
    traces_.push_back(ent_StopK_var.trace_write(height_and_k));
    traces_.push_back(ent_StepK_var.trace_write(height_and_k));
    traces_.push_back(ent_LayersPerK_var.trace_write(height_and_k));
    traces_.push_back(ent_LayerHeight_var.trace_write(height_and_k));
    traces_.push_back(ent_Hmeasured_var.trace_write(run(&Toplevel::calculate_K)));
    abl_command_ = tk::Command(tk_, [this](const std::vector<std::string>&) {
        handle_ABL_chk();
        return std::string();
    });
    chk_UseAutoleveling.configure({"-command", tk::Word::list({abl_command_.name()})});
    traces_.push_back(scl_CoolingPerc_var.trace_write(run(&Toplevel::handle_Cooling_scl)));
    traces_.push_back(cmb_Kinematics_var.trace_write(run(&Toplevel::handle_Kinematics_cmb)));
    for (const FormField& field : form_fields()) {
        if (!has_rule(field.setting)) {
            continue;
        }
        for (const FormWidget& widget : field.widgets) {
            if (std::holds_alternative<tk::StringVar Toplevel::*>(widget.holder)) {
                traces_.push_back((this->*std::get<tk::StringVar Toplevel::*>(widget.holder))
                                      .trace_write(run(&Toplevel::check_rules)));
            }
        }
    }
}

std::string Toplevel::label_path(std::string_view name) const {
    for (const tk::Widget* parent :
         {&lf_PatternConfig, &lf_MachineConfig, &lf_PrintConfig, &top_}) {
        const std::string path = parent->child_path(name);
        if (tk_.call({"winfo", "exists", path}) == "1") {
            return path;
        }
    }
    return "";
}

std::string Toplevel::label_text(std::string_view name) const {
    const std::string path = label_path(name);
    return path.empty() ? std::string(name) : tk_.call({path, "cget", "-text"});
}

void Toplevel::check_rules() {
    SettingClass record;
    std::vector<SettingFault> faults;
    try {
        updatesettings(record, *this);
        faults = setting_faults(record);
    } catch (const FormReadError&) {
        // A text that does not read is marked when a command reads it; the
        // rules cannot judge the form until it reads.
    }
    std::vector<const tk::Widget*> refused;
    std::vector<const SettingRow*> refused_rows;
    for (const SettingFault& fault : faults) {
        for (const SettingRow* row : fault_rows(fault)) {
            refused_rows.push_back(row);
            for (const FormField& field : form_fields()) {
                if (&field.setting == row) {
                    const std::size_t item =
                        row == fault.row ? fault.item.value_or(every_item) : every_item;
                    for (const tk::Widget* entry : entries_of(*this, field, item)) {
                        refused.push_back(entry);
                    }
                }
            }
        }
    }
    // Only the marks that change are set, so that another check's colour of
    // a field (the fast speed's reach) stays while the rule holds.
    const auto holds = [](const auto& list, const auto* item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    };
    std::vector<const tk::Widget*> changed;
    for (const FormField& field : form_fields()) {
        if (!has_rule(field.setting)) {
            continue;
        }
        for (const tk::Widget* entry : entries_of(*this, field, every_item)) {
            if (holds(refused_, entry) != holds(refused, entry)) {
                changed.push_back(entry);
            }
        }
        const bool row_refused = holds(refused_rows, &field.setting);
        if (holds(refused_rows_, &field.setting) == row_refused) {
            continue;
        }
        for (const char* label : field.setting.form.labels) {
            if (const std::string path = label_path(label); !path.empty()) {
                tk_.call({path, "configure", "-foreground",
                          row_refused ? colour::kInvalid : colour::kText});
            }
        }
    }
    refused_ = refused;
    refused_rows_ = refused_rows;
    for (const tk::Widget* entry : changed) {
        // The pattern's size fields also show whether the pattern fits the bed.
        if (entry == &ent_PatternXsize) {
            validate_pattern_X();
        } else if (entry == &ent_PatternYsize) {
            validate_pattern_Y();
        } else {
            set_foreground(*entry, !holds(refused, entry));
        }
    }
    if (!faults.empty()) {
        shown_refusal_ = form_refusal_text(*this, record, faults.front());
        show_status(shown_refusal_);
    } else if (!shown_refusal_.empty()) {
        if (lbl_Status.call({"cget", "-text"}) == shown_refusal_) {
            show_status("");
        }
        shown_refusal_.clear();
    }
}

double Toplevel::pattern_height() const {
    return height_estimate(fit_values_of(*this));
}

void Toplevel::calculate_K() {
    const std::string height_text = ent_Hmeasured_var.get();
    // Nothing typed yet is no error: the label says what to do instead.
    if (trim_ascii_space(height_text).empty()) {
        lbl_K.configure({"-text", "Type the height you measured", "-foreground", colour::kHint});
        return;
    }
    const std::optional<double> height = read_real(height_text);
    const std::optional<double> start = read_real(ent_StartK_var.get());
    const std::optional<double> end = read_real(ent_StopK_var.get());
    const std::optional<double> layer_height = read_real(ent_LayerHeight_var.get());
    const std::optional<double> step = read_real(ent_StepK_var.get());
    // By the real rule, unlike the height estimate: the calculator only
    // divides by it, so "5.0" typed in the field still gives the K of 5.
    const std::optional<double> layers_per_k = read_real(ent_LayersPerK_var.get());
    std::optional<double> k;
    std::optional<std::uint64_t> levels;
    if (height && start && end && layer_height && step && layers_per_k) {
        levels = k_level_count(*start, *end, *step, most_wall_levels);
        // A series without a level makes no wall to measure.
        if (levels != std::uint64_t{0}) {
            k = k_at_wall_height(*height, *start, *layer_height, *step, *layers_per_k, levels);
        }
    }
    if (k) {
        const double top = wall_top(levels, *layer_height, *layers_per_k);
        if (!height_off_wall(*height, top).empty()) {
            lbl_K.configure({"-text", "Off the wall: it runs from 0 to " + mm_text(top) + " mm",
                             "-foreground", colour::kInvalid});
            return;
        }
    }
    if (k) {
        lbl_K.configure({"-text", "Calculated K-factor = " + roundtrip_text(*k), "-foreground",
                         colour::kKResult});
    } else {
        lbl_K.configure({"-text", "Error calculating K-factor", "-foreground", colour::kInvalid});
    }
}

bool Toplevel::validate_pattern_X() {
    const bool valid =
        window_fit_of(*this).x.fits() &&
        std::find(refused_.begin(), refused_.end(), &ent_PatternXsize) == refused_.end();
    set_foreground(ent_PatternXsize, valid);
    return valid;
}

bool Toplevel::validate_pattern_Y() {
    const std::optional<FitRule> own_rule = window_fit_of(*this).y;
    // Without a rule of its own the Y field takes the X field's verdict,
    // which recolours that field too.
    const bool valid =
        (own_rule ? own_rule->fits() : validate_pattern_X()) &&
        std::find(refused_.begin(), refused_.end(), &ent_PatternYsize) == refused_.end();
    set_foreground(ent_PatternYsize, valid);
    return valid;
}

bool Toplevel::validate_pattern_Z() {
    const FitRule height = window_fit_of(*this).height;
    const bool valid = height.fits();
    lbl_PatternZsize.configure({"-text", "x " + fixed_text(height.value, height.decimals) + " mm",
                                "-foreground", colour::verdict(valid)});
    return valid;
}

void Toplevel::handle_ABL_chk() {
    cmb_AutolevelingType.configure(
        {"-state", chk_UseAutoleveling_var.get() ? "readonly" : "disabled"});
}

void Toplevel::handle_Cooling_scl() {
    lbl_CoolingPerc.configure({"-text", integer_text(5 * scl_CoolingPerc_var.get()) + "%"});
}

void Toplevel::handle_Kinematics_cmb() {
    // A round bed's diameter is bed X: bed Y takes its text and cannot be edited.
    if (bed_shape_of(*this).round()) {
        ent_BuildVolY.configure({"-state", "disabled"});
        ent_BuildVolY_var.set(ent_BuildVolX_var.get());
    } else {
        ent_BuildVolY.configure({"-state", "normal"});
    }
    revalidate_all();
}

void Toplevel::revalidate_all() {
    validate_pattern_X();
    validate_pattern_Y();
    validate_pattern_Z();
    handle_ABL_chk();
    handle_Cooling_scl();
    check_rules();
}

}  // namespace zelvoth
