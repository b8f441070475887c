/*
 * Turns the planner's reach of the fast speed into a readable shortfall, and keeps the fast-speed
 * field's colour and the shown reason current. The constructor traces every field the reach
 * depends on, and each write runs update, which reads the record, works out the reason and passes
 * it on.
 */
#include "fast_speed_check.h"

#include "fast_speed_reach.h"
#include "form_colours.h"
#include "gcode_error.h"
#include "number_forms.h"
#include "toplevel.h"
#include "value_text.h"

namespace zelvoth {

std::string fast_speed_shortfall(const SettingClass& config) {
    // The negated test sends a NaN acceleration to the empty result as well as zero or less.
    if (!(config.acceleration > 0.0)) {
        return "";
    }
    std::optional<FastSpeedReach> reach;
    try {
        reach = fast_speed_reach(config);
    } catch (const GcodeError&) {
        return "";  // the live checks and Generate name what lacks items
    }
    // No reach result means there is nothing to report.
    if (!reach || reach->reached) {
        return "";
    }
    return "Fast speed " + plain_decimal_text(config.speed_fast) + " mm/s not reached at " +
           plain_decimal_text(config.acceleration) + " mm/s\xC2\xB2: it peaks at " +
           fixed_text(reach->peak_speed, 3) + " mm/s on the " + mm_text(reach->slowest_stretch) +
           " mm stretch; " + fixed_text(least_acceleration_shown(*reach), 3) +
           " mm/s\xC2\xB2 reaches it";
}

FastSpeedCheck::FastSpeedCheck(Toplevel& form, std::function<std::optional<SettingClass>()> record,
                               std::function<void(const std::string&)> show_reason)
    : form_(form), record_(std::move(record)), show_reason_(std::move(show_reason)) {
    const auto check = [this] { update(); };
    for (const tk::Var* holder : std::initializer_list<const tk::Var*>{
             &form.ent_FastSpeed_var, &form.ent_SlowSpeed_var, &form.ent_PatternXsize_var,
             &form.ent_PatternYsize_var, &form.ent_SpdFr1_var, &form.ent_SpdFr2_var,
             &form.ent_SpdFr3_var, &form.chk_TwoPerimeters_var, &form.ent_LineWidth_var,
             &form.cmb_Firmware_var, &form.ent_TravelSpeed_var, &form.ent_LayerHeight_var,
             &form.ent_FilamentDia_var, &form.chk_RetractAtLayerChange_var}) {
        traces_.push_back(holder->trace_write(check));
    }
    update();
}

void FastSpeedCheck::update() {
    const std::optional<SettingClass> config = record_();
    const std::string reason = config ? fast_speed_shortfall(*config) : "";
    // The field is left untouched until a shortfall first colours it. From then on each update
    // recolours it, so it turns back once the speed is reached.
    if (!reason.empty() || marked_) {
        form_.ent_FastSpeed.configure({"-foreground", colour::verdict(reason.empty())});
        marked_ = true;
    }
    show_reason_(reason);
}

}  // namespace zelvoth
