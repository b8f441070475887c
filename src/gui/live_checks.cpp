// The live checks: write traces that recolour the pattern sizes, show the
// height estimate and the K-factor, and keep the autoleveling, cooling and
// bed-Y controls consistent. Each check reads the value holders, which
// already hold the new text while a write's traces run.
#include <optional>

#include "bed_fit.h"
#include "form_colours.h"
#include "k_calculator.h"
#include "machine_choices.h"
#include "toplevel.h"
#include "value_text.h"

namespace zelvoth {
namespace {

bool is_delta(const tk::StringVar& kinematics) {
    return kinematics_named(kinematics.get()) == Kinematics::Delta;
}

void set_foreground(const tk::Widget& widget, bool valid) {
    widget.configure({"-foreground", valid ? colour::kValid : colour::kInvalid});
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
    traces_.push_back(ent_StopK_var.trace_write(run_bool(&Toplevel::validate_pattern_Z)));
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
}

double Toplevel::pattern_height() const {
    const std::optional<double> stop = read_real(ent_StopK_var.get());
    const std::optional<double> start = read_real(ent_StartK_var.get());
    const std::optional<double> step = read_real(ent_StepK_var.get());
    if (!stop || !start || !step || *step == 0.0) {
        return 0.0;
    }
    const std::optional<std::int64_t> layers_per_k = read_integer(ent_LayersPerK_var.get());
    const std::optional<double> layer_height = read_real(ent_LayerHeight_var.get());
    if (!layers_per_k || !layer_height) {
        return 0.0;
    }
    return height_estimate(*start, *stop, *step, static_cast<double>(*layers_per_k), *layer_height);
}

void Toplevel::calculate_K() {
    const std::optional<double> height = read_real(ent_Hmeasured_var.get());
    const std::optional<double> start = read_real(ent_StartK_var.get());
    const std::optional<double> layer_height = read_real(ent_LayerHeight_var.get());
    const std::optional<double> step = read_real(ent_StepK_var.get());
    const std::optional<double> layers_per_k = read_real(ent_LayersPerK_var.get());
    std::optional<double> k;
    if (height && start && layer_height && step && layers_per_k) {
        k = k_at_height(*height, *start, *layer_height, *step, *layers_per_k);
    }
    if (k) {
        lbl_K.configure({"-text", "Calculated K-factor = " + roundtrip_text(*k), "-foreground",
                         colour::kKResult});
    } else {
        lbl_K.configure({"-text", "Error calculating K-factor", "-foreground", colour::kInvalid});
    }
}

bool Toplevel::validate_pattern_X() {
    const std::optional<double> x = read_real(ent_PatternXsize_var.get());
    const std::optional<double> bed_x = read_real(ent_BuildVolX_var.get());
    bool valid = false;
    if (is_delta(cmb_Kinematics_var)) {
        const std::optional<double> y = read_real(ent_PatternYsize_var.get());
        valid = x && y && bed_x && pattern_diagonal(*x, *y) < *bed_x - delta_margin;
    } else {
        valid = x && bed_x && *x < *bed_x - cartesian_margin;
    }
    set_foreground(ent_PatternXsize, valid);
    return valid;
}

bool Toplevel::validate_pattern_Y() {
    bool valid = false;
    if (is_delta(cmb_Kinematics_var)) {
        valid = validate_pattern_X();
    } else {
        const std::optional<double> y = read_real(ent_PatternYsize_var.get());
        const std::optional<double> bed_y = read_real(ent_BuildVolY_var.get());
        valid = y && bed_y && *y < *bed_y - cartesian_margin;
    }
    set_foreground(ent_PatternYsize, valid);
    return valid;
}

bool Toplevel::validate_pattern_Z() {
    const double estimate = pattern_height();
    const std::optional<double> bed_z = read_real(ent_BuildVolZ_var.get());
    const bool valid = bed_z && estimate < *bed_z - height_margin;
    lbl_PatternZsize.configure({"-text",
                                "x " + fixed_text(estimate, height_estimate_decimals) + " mm",
                                "-foreground", valid ? colour::kValid : colour::kInvalid});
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
    if (is_delta(cmb_Kinematics_var)) {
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
}

}  // namespace zelvoth
