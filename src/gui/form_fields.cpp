#include "form_fields.h"

#include <stdexcept>
#include <string>

namespace zelvoth {
namespace {

const ConfigField& setting(const char* key) {
    const ConfigField* field = find_config_field(key);
    if (field == nullptr) {
        throw std::logic_error(std::string("no settings field ") + key);
    }
    return *field;
}

}  // namespace

const std::vector<FormField>& form_fields() {
    using T = Toplevel;
    static const std::vector<FormField> fields = {
        {setting("speed_slow"), {{"ent_SlowSpeed", &T::ent_SlowSpeed, &T::ent_SlowSpeed_var}}},
        {setting("speed_fast"), {{"ent_FastSpeed", &T::ent_FastSpeed, &T::ent_FastSpeed_var}}},
        {setting("k_start"), {{"ent_StartK", &T::ent_StartK, &T::ent_StartK_var}}},
        {setting("k_end"), {{"ent_StopK", &T::ent_StopK, &T::ent_StopK_var}}},
        {setting("k_step"), {{"ent_StepK", &T::ent_StepK, &T::ent_StepK_var}}},
        {setting("layers_per_k"), {{"ent_LayersPerK", &T::ent_LayersPerK, &T::ent_LayersPerK_var}}},
        {setting("z_offset"), {{"ent_Zoffset", &T::ent_Zoffset, &T::ent_Zoffset_var}}},
        {setting("size"),
         {{"ent_PatternXsize", &T::ent_PatternXsize, &T::ent_PatternXsize_var},
          {"ent_PatternYsize", &T::ent_PatternYsize, &T::ent_PatternYsize_var}}},
        {setting("retract"),
         {{"ent_RetractDist", &T::ent_RetractDist, &T::ent_RetractDist_var},
          {"ent_RetractSpeed", &T::ent_RetractSpeed, &T::ent_RetractSpeed_var}}},
        {setting("bed_size"),
         {{"ent_BuildVolX", &T::ent_BuildVolX, &T::ent_BuildVolX_var},
          {"ent_BuildVolY", &T::ent_BuildVolY, &T::ent_BuildVolY_var},
          {"ent_BuildVolZ", &T::ent_BuildVolZ, &T::ent_BuildVolZ_var}}},
        {setting("temperature"),
         {{"ent_NozzleTemp", &T::ent_NozzleTemp, &T::ent_NozzleTemp_var},
          {"ent_BedTemp", &T::ent_BedTemp, &T::ent_BedTemp_var}}},
        {setting("path_spd_fractions"),
         {{"ent_SpdFr1", &T::ent_SpdFr1, &T::ent_SpdFr1_var},
          {"ent_SpdFr2", &T::ent_SpdFr2, &T::ent_SpdFr2_var},
          {"ent_SpdFr3", &T::ent_SpdFr3, &T::ent_SpdFr3_var}}},
        {setting("retract_at_layer_change"),
         {{"chk_RetractAtLayerChange", &T::chk_RetractAtLayerChange,
           &T::chk_RetractAtLayerChange_var}}},
        {setting("double_perimeter"),
         {{"chk_TwoPerimeters", &T::chk_TwoPerimeters, &T::chk_TwoPerimeters_var}}},
        {setting("use_abl"),
         {{"chk_UseAutoleveling", &T::chk_UseAutoleveling, &T::chk_UseAutoleveling_var}}},
        {setting("abl_type"),
         {{"cmb_AutolevelingType", &T::cmb_AutolevelingType, &T::cmb_AutolevelingType_var}},
         &setting("use_abl")},
        {setting("firmware"), {{"cmb_Firmware", &T::cmb_Firmware, &T::cmb_Firmware_var}}},
        {setting("kinematics"), {{"cmb_Kinematics", &T::cmb_Kinematics, &T::cmb_Kinematics_var}}},
        {setting("def_fil_dia"),
         {{"ent_FilamentDia", &T::ent_FilamentDia, &T::ent_FilamentDia_var}}},
        {setting("def_line_width"), {{"ent_LineWidth", &T::ent_LineWidth, &T::ent_LineWidth_var}}},
        {setting("def_layer"), {{"ent_LayerHeight", &T::ent_LayerHeight, &T::ent_LayerHeight_var}}},
        {setting("def_speed_print"),
         {{"ent_FirstLayerSpeed", &T::ent_FirstLayerSpeed, &T::ent_FirstLayerSpeed_var}}},
        {setting("def_speed_travel"),
         {{"ent_TravelSpeed", &T::ent_TravelSpeed, &T::ent_TravelSpeed_var}}},
        // The label shows the percentage, the scale a fifth of it.
        {setting("def_cooling"),
         {{"lbl_CoolingPerc", &T::lbl_CoolingPerc, std::monostate{}},
          {"scl_CoolingPerc", &T::scl_CoolingPerc, &T::scl_CoolingPerc_var}}},
    };
    return fields;
}

const FormWidget& form_widget(tk::Widget Toplevel::*member) {
    for (const FormField& field : form_fields()) {
        for (const FormWidget& widget : field.widgets) {
            if (widget.widget == member) {
                return widget;
            }
        }
    }
    throw std::out_of_range("the widget shows no settings field");
}

const FormWidget* find_form_widget(std::string_view name) {
    for (const FormField& field : form_fields()) {
        for (const FormWidget& widget : field.widgets) {
            if (widget.name == name) {
                return &widget;
            }
        }
    }
    return nullptr;
}

}  // namespace zelvoth
