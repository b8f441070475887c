/*
 * Builds the form-field table by joining each settings-table row that names widgets with the
 * entries of a static widget list, which pairs each widget member with its value holder and form
 * label. form_fields walks setting_rows() once, in order, skipping rows that name no widget, and
 * resolves each widget name through widget_named; a name missing from the list throws
 * std::logic_error from that first call. A row's needs_flag becomes a pointer to that flag's row.
 * form_widget and find_form_widget search the same list by member pointer or by name.
 */
#include "form_fields.h"

#include <stdexcept>
#include <string>

namespace zelvoth {
namespace {

// Every widget that shows a setting, with its member and value holder; the
// settings table names them.
const std::vector<FormWidget>& form_widgets() {
    using T = Toplevel;
    // A function-local static, built on the first call and never changed, so references and
    // pointers into it stay valid for the rest of the program; form_fields copies entries out of
    // it and find_form_widget returns pointers into it.
    static const std::vector<FormWidget> widgets = {
        {"ent_SlowSpeed", &T::ent_SlowSpeed, &T::ent_SlowSpeed_var, "Slow speed"},
        {"ent_FastSpeed", &T::ent_FastSpeed, &T::ent_FastSpeed_var, "Fast speed"},
        {"ent_StartK", &T::ent_StartK, &T::ent_StartK_var, "From K"},
        {"ent_StopK", &T::ent_StopK, &T::ent_StopK_var, "To K"},
        {"ent_StepK", &T::ent_StepK, &T::ent_StepK_var, "Change K by"},
        {"ent_LayersPerK", &T::ent_LayersPerK, &T::ent_LayersPerK_var,
         "Number of layers printed with any specific K-factor"},
        {"ent_Zoffset", &T::ent_Zoffset, &T::ent_Zoffset_var, "Z offset"},
        {"ent_PatternXsize", &T::ent_PatternXsize, &T::ent_PatternXsize_var,
         "Size of the pattern X"},
        {"ent_PatternYsize", &T::ent_PatternYsize, &T::ent_PatternYsize_var,
         "Size of the pattern Y"},
        {"ent_RetractDist", &T::ent_RetractDist, &T::ent_RetractDist_var, "Retraction distance"},
        {"ent_RetractSpeed", &T::ent_RetractSpeed, &T::ent_RetractSpeed_var, "Retraction speed"},
        {"ent_BuildVolX", &T::ent_BuildVolX, &T::ent_BuildVolX_var, "Build volume X"},
        {"ent_BuildVolY", &T::ent_BuildVolY, &T::ent_BuildVolY_var, "Build volume Y"},
        {"ent_BuildVolZ", &T::ent_BuildVolZ, &T::ent_BuildVolZ_var, "Build volume Z"},
        {"ent_NozzleTemp", &T::ent_NozzleTemp, &T::ent_NozzleTemp_var, "Nozzle temperature"},
        {"ent_BedTemp", &T::ent_BedTemp, &T::ent_BedTemp_var, "Bed temperature"},
        {"ent_SpdFr1", &T::ent_SpdFr1, &T::ent_SpdFr1_var, "Fractions for pattern paths (first)"},
        {"ent_SpdFr2", &T::ent_SpdFr2, &T::ent_SpdFr2_var, "Fractions for pattern paths (second)"},
        {"ent_SpdFr3", &T::ent_SpdFr3, &T::ent_SpdFr3_var, "Fractions for pattern paths (third)"},
        {"chk_RetractAtLayerChange", &T::chk_RetractAtLayerChange, &T::chk_RetractAtLayerChange_var,
         "Retract at layer change"},
        {"chk_TwoPerimeters", &T::chk_TwoPerimeters, &T::chk_TwoPerimeters_var,
         "Print pattern with two perimeters"},
        {"chk_UseAutoleveling", &T::chk_UseAutoleveling, &T::chk_UseAutoleveling_var,
         "Use autoleveling"},
        {"cmb_AutolevelingType", &T::cmb_AutolevelingType, &T::cmb_AutolevelingType_var,
         "Autoleveling type"},
        {"cmb_Firmware", &T::cmb_Firmware, &T::cmb_Firmware_var, "Firmware"},
        {"cmb_Kinematics", &T::cmb_Kinematics, &T::cmb_Kinematics_var, "Kinematics"},
        {"ent_FilamentDia", &T::ent_FilamentDia, &T::ent_FilamentDia_var, "Filament diameter"},
        {"ent_LineWidth", &T::ent_LineWidth, &T::ent_LineWidth_var, "Line width"},
        {"ent_LayerHeight", &T::ent_LayerHeight, &T::ent_LayerHeight_var, "Layer height"},
        {"ent_FirstLayerSpeed", &T::ent_FirstLayerSpeed, &T::ent_FirstLayerSpeed_var,
         "First layer speed"},
        {"ent_TravelSpeed", &T::ent_TravelSpeed, &T::ent_TravelSpeed_var, "Travel speed"},
        // The label shows the percentage, the scale a fifth of it.
        {"lbl_CoolingPerc", &T::lbl_CoolingPerc, std::monostate{}, "Cooling"},
        {"scl_CoolingPerc", &T::scl_CoolingPerc, &T::scl_CoolingPerc_var, "Cooling"},
        {"ent_Hmeasured", &T::ent_Hmeasured, &T::ent_Hmeasured_var, "Height with the best quality"},
    };
    return widgets;
}

// A linear search by name. A setting row that names a widget missing from the list is a mismatch
// between the two tables, so it throws rather than returning null.
const FormWidget& widget_named(std::string_view name) {
    for (const FormWidget& widget : form_widgets()) {
        if (widget.name == name) {
            return widget;
        }
    }
    throw std::logic_error("the form has no widget " + std::string(name));
}

}  // namespace

const std::vector<FormField>& form_fields() {
    // An immediately invoked lambda builds the table once and keeps it const. If widget_named
    // throws, the static is left uninitialised and the next call tries again.
    static const std::vector<FormField> fields = [] {
        std::vector<FormField> all;
        for (const SettingRow& row : setting_rows()) {
            if (row.form.widgets.empty()) {
                continue;
            }
            FormField field{row, {}};
            // The row's widget order is kept, and tuple items are written to and read from the
            // widgets in this order.
            for (const char* name : row.form.widgets) {
                field.widgets.push_back(widget_named(name));
            }
            if (row.form.needs_flag != nullptr) {
                field.enabled_by = &setting_row(row.form.needs_flag);
            }
            all.push_back(std::move(field));
        }
        return all;
    }();
    return fields;
}

// The first entry whose member pointer equals `member` is returned. The label and the scale for
// Cooling are different members, so each finds its own entry.
const FormWidget& form_widget(tk::Widget Toplevel::*member) {
    for (const FormWidget& widget : form_widgets()) {
        if (widget.widget == member) {
            return widget;
        }
    }
    throw std::out_of_range("the widget shows no setting");
}

// Returns null instead of throwing, for callers that can fall back to the raw name;
// read_checked_field does this when it labels a read error.
const FormWidget* find_form_widget(std::string_view name) {
    for (const FormWidget& widget : form_widgets()) {
        if (widget.name == name) {
            return &widget;
        }
    }
    return nullptr;
}

}  // namespace zelvoth
