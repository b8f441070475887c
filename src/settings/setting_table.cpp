#include "setting_table.h"

#include <stdexcept>
#include <string>

#include "config_extras.h"
#include "keyed_fields.h"
#include "machine_choices.h"

namespace zelvoth {
namespace {

constexpr SettingSection config = SettingSection::config;
constexpr SettingSection extras = SettingSection::extras;

// U+00B0 DEGREE SIGN, then C, in UTF-8.
constexpr char degrees[] =
    "\xC2\xB0"
    "C";

}  // namespace

const std::vector<SettingRow>& setting_rows() {
    using S = SettingClass;
    static const std::vector<SettingRow> rows = {
        {"speed_slow", config, "# slow speed for calibration pattern", "mm/s",
         RealKind{&S::speed_slow, 20.0}, {{"ent_SlowSpeed"}, {"_lbl_SlowSpeed"}}, {}},
        {"speed_fast", config, "# fast speed for calibrtion pattern", "mm/s",
         RealKind{&S::speed_fast, 100.0}, {{"ent_FastSpeed"}, {"_lbl_FastSpeed"}}, {}},
        {"k_start", config, "# start values for k-factor calibration", "s",
         RealKind{&S::k_start, 0.0}, {{"ent_StartK"}, {"_lbl_KFrom"}}, {}},
        {"k_end", config, "# stop values for k-factor calibration", "s",
         RealKind{&S::k_end, 0.2}, {{"ent_StopK"}, {"_lbl_KTo"}}, {}},
        {"k_step", config, "# step values for k-factor calibration", "s",
         RealKind{&S::k_step, 0.01}, {{"ent_StepK"}, {"_lbl_KBy"}}, {}},
        {"layers_per_k", config, "# number of layers printed with any specific k-factor",
         "layers", IntegerKind{&S::layers_per_k, 5}, {{"ent_LayersPerK"}, {"_lbl_LayersPerK"}},
         {}},
        {"z_offset", config, "# z-offset", "mm", RealKind{&S::z_offset, 0.0},
         {{"ent_Zoffset"}, {"_lbl_Zoffset"}}, {}},
        {"size", config, "# (x, y) size of the pattern", "mm",
         RealTupleKind{&S::size, {140.0, 70.0}},
         {{"ent_PatternXsize", "ent_PatternYsize"}, {"_lbl_PatternSize"}}, {}},
        {"retract", config, "# (length, speed) for retractions", "mm, mm/s",
         RealTupleKind{&S::retract, {4.0, 30.0}},
         {{"ent_RetractDist", "ent_RetractSpeed"}, {"_lbl_RetractDist", "_lbl_RetractSpeed"}},
         {}},
        {"bed_size", config, "# (x, y, z) size of the bed", "mm",
         RealTupleKind{&S::bed_size, {235.0, 235.0, 250.0}},
         {{"ent_BuildVolX", "ent_BuildVolY", "ent_BuildVolZ"}, {"_lbl_BuildVol"}}, {}},
        {"temperature", config, "# (hotend, bed) temperatures", degrees,
         IntTupleKind{&S::temperature, {210, 60}},
         {{"ent_NozzleTemp", "ent_BedTemp"}, {"_lbl_NozzleTemp", "_lbl_BedTemp"}}, {}},
        {"path_spd_fractions", config,
         "# fractions for pattern parts printed with slow and fast speeds", "",
         RealTupleKind{&S::path_spd_fractions, {0.2, 0.6, 0.2}},
         {{"ent_SpdFr1", "ent_SpdFr2", "ent_SpdFr3"}, {"_lbl_SpeedFractions"}}, {}},
        {"retract_at_layer_change", config, "# retract at layer change", "",
         FlagKind{&S::retract_at_layer_change, true}, {{"chk_RetractAtLayerChange"}, {}}, {}},
        {"double_perimeter", config, "# print test with two perimeters instead of one", "",
         FlagKind{&S::double_perimeter, true}, {{"chk_TwoPerimeters"}, {}}, {}},
        {"use_abl", config, "# adds autoleveling to start g-code", "",
         FlagKind{&S::use_ABL, false}, {{"chk_UseAutoleveling"}, {}}, {}},
        {"abl_type", config, "# gcode to start abl", "",
         ChoiceKind{&S::ABL_type, &S::ABL_type_list, choice_texts(abl_type_table)},
         {{"cmb_AutolevelingType"}, {"_lbl_AutolevelingType"}, "use_abl"}, {}},
        {"firmware", config, "# firmware type", "",
         ChoiceKind{&S::firmware, &S::firmware_list, choice_texts(firmware_table)},
         {{"cmb_Firmware"}, {"_lbl_FIimware"}}, {}},
        {"kinematics", config, "# kinematics type", "",
         ChoiceKind{&S::kinematics, &S::kinematics_list, choice_texts(kinematics_table)},
         {{"cmb_Kinematics"}, {"_lbl_Kinematics"}}, {}},
        {"def_fil_dia", config, "# filament diameter in mm", "mm",
         RealKind{&S::def_fil_dia, 1.75}, {{"ent_FilamentDia"}, {"_lbl_FilamentDia"}}, {}},
        {"def_line_width", config, "# line width", "mm", RealKind{&S::def_line_width, 0.4},
         {{"ent_LineWidth"}, {"_lbl_LineWidth"}}, {}},
        {"def_layer", config, "# layer height", "mm", RealKind{&S::def_layer, 0.2},
         {{"ent_LayerHeight"}, {"_lbl_LayerHeight"}}, {}},
        {"def_speed_print", config, "# default printing speed (first layer, etc.)", "mm/s",
         RealKind{&S::def_speed_print, 40.0}, {{"ent_FirstLayerSpeed"}, {"_lbl_FirstLayerSpeed"}},
         {}},
        {"def_speed_travel", config, "# defauld travel speed", "mm/s",
         RealKind{&S::def_speed_travel, 160.0}, {{"ent_TravelSpeed"}, {"_lbl_TravelSpeed"}}, {}},
        // The label shows the percentage, the scale a fifth of it.
        {"def_cooling", config, "# part cooling fan speed (0-100%)", "%",
         IntegerKind{&S::def_cooling, 50}, {{"lbl_CoolingPerc", "scl_CoolingPerc"}, {"_lbl_Cooling"}},
         {}},

        {"band_marks", extras, "# marks on the wall that tell the k levels apart", "",
         FlagKind{&S::band_marks, false}, {}, {}},
        {"acceleration", extras,
         "# printing acceleration in mm/s2 set at the start, 0 keeps the printer's own",
         "mm/s\xC2\xB2", CheckedRealKind{&S::acceleration, 0.0, acceleration_fault}, {}, {}},
        {"start_gcode", extras,
         "# start g-code in place of heating, homing and leveling; {bed} and {hotend} become the "
         "temperatures",
         "", GcodeTextKind{&S::start_gcode}, {}, {}},
        {"end_gcode", extras,
         "# end g-code in place of turning off heaters and fan; {bed} and {hotend} become the "
         "temperatures",
         "", GcodeTextKind{&S::end_gcode}, {}, {}},
        {"measured_height", extras,
         "# height in mm measured on the printed wall, which gives this filament's k-factor", "mm",
         OptionalRealKind{&S::measured_height, measured_height_fault},
         {{"ent_Hmeasured"}, {"_lbl_Kcalc1"}}, {}},
        {"square_corner_velocity", extras,
         "# klipper's square_corner_velocity in mm/s, for the fast speed's reach", "mm/s",
         CheckedRealKind{&S::square_corner_velocity, 5.0, square_corner_velocity_fault}, {}, {}},
        {"minimum_cruise_ratio", extras,
         "# klipper's minimum_cruise_ratio, from 0 up to but not including 1, for the fast "
         "speed's reach",
         "", CheckedRealKind{&S::minimum_cruise_ratio, 0.5, minimum_cruise_ratio_fault}, {}, {}},
    };
    return rows;
}

const SettingRow* find_setting_row(std::string_view key) {
    return find_keyed_field(setting_rows(), key);
}

const SettingRow& setting_row(std::string_view key) {
    if (const SettingRow* row = find_setting_row(key)) {
        return *row;
    }
    throw std::logic_error("no setting " + std::string(key));
}

}  // namespace zelvoth
