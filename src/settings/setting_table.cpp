/*
 * Builds the single table of settings that the rest of the settings code reads. Each row holds its
 * key and its section of the settings file, the comment line written above it, and its unit. It
 * also holds its kind, with the record member and factory value; the window's entry and label
 * names; the keys taken from other programs' settings; and the rule that setting_rules checks.
 * Shared value rules come first as constants, the relations are the functions declared in
 * setting_rules.h, and rows are looked up by key without regard to case.
 */
#include "setting_table.h"

#include <limits>
#include <stdexcept>
#include <string>

#include "config_extras.h"
#include "keyed_fields.h"
#include "machine_choices.h"

namespace zelvoth {
namespace {

// Shorthands so that each row's second field reads config or extras. All config rows come before
// the extras rows, and setting_faults reports in this table order.
constexpr SettingSection config = SettingSection::config;
constexpr SettingSection extras = SettingSection::extras;

// The rules of the values. A feed rate below 0.1 mm/s makes a print of
// years; above 10,000 mm/s is a typo, and F = 60 x speed stays finite.
const ValueRule feed_rate{"a feed rate", 0.1, true, 10'000.0};
// The low of 0 is excluded and there is no high: a size of 0 is refused, reading "above 0 mm",
// while any positive finite size passes.
const ValueRule size_rule{"a size", 0.0, false};
// Thinner than this, the lines' filament rounds to E0 and the nozzle only
// drags over the bed.
const ValueRule layer_rule{"a layer height", 0.01};
// The low of 0.01 is included and there is no high, so 0.01 itself passes and a refusal reads
// "<low> or more".
const ValueRule line_rule{"a line width", 0.01};
// no_low leaves the bottom of a range open. With no high either, k_rule asks only for a finite
// number, so a negative K end or step passes its range and is left to the K series relations.
constexpr double no_low = -std::numeric_limits<double>::infinity();
const ValueRule k_rule{"a K-factor", no_low};
// Firmware refuses a negative pressure advance; the series rises from the
// first level, so a first K of 0 or more keeps every level there.
const ValueRule first_k_rule{"a K-factor", 0.0};
// Real filament is 1.75, 2.85 or 3 mm; far above that the extrusion's
// numbers overflow the firmware.
const ValueRule filament_rule{"a filament diameter", 0.0, false, 10.0};
// Its own rule refuses a negative acceleration as the file reads it.
const ValueRule acceleration_rule{"an acceleration", no_low, true, max_acceleration};
// A corner taken faster than the top feed rate is a typo, and Klipper's
// junction deviation, its square, overflows.
const ValueRule corner_rule{"a square corner velocity", no_low, true, 10'000.0};

// U+00B0 DEGREE SIGN, then C, in UTF-8.
constexpr char degrees[] =
    "\xC2\xB0"
    "C";

}  // namespace

// Each relation sits on one row and reads the others by key through setting_row.
// k_series_has_a_level is on k_start and k_series_moves on k_step; first_layer_above_bed is on
// z_offset and fractions_within_one on path_spd_fractions. filament_as_thick_as_line is on
// def_fil_dia and layer_within_line_width on def_layer. Renaming def_line_width, def_layer,
// k_start, k_end or k_step therefore needs the same change in setting_rules.cpp, or setting_row
// throws when that relation runs.
const std::vector<SettingRow>& setting_rows() {
    using S = SettingClass;
    using R = SlicerRole;
    // Built once, on the first call, and never changed afterwards, so the row pointers held in
    // faults stay valid. Multiple rules on a row line up with its items: retract tests length with
    // 0 or more and speed with feed_rate, while size, bed_size, temperature and path_spd_fractions
    // use one rule for every item. Rows that have no values list, such as the flags, choices,
    // g-code texts, measured_height and minimum_cruise_ratio, are never range-checked by
    // setting_faults.
    static const std::vector<SettingRow> rows = {
        {"speed_slow",
         config,
         "# slow speed for calibration pattern",
         "mm/s",
         RealKind{&S::speed_slow, 20.0},
         {{"ent_SlowSpeed"}, {"_lbl_SlowSpeed"}},
         {},
         {{feed_rate}}},
        {"speed_fast",
         config,
         "# fast speed for calibrtion pattern",
         "mm/s",
         RealKind{&S::speed_fast, 100.0},
         {{"ent_FastSpeed"}, {"_lbl_FastSpeed"}},
         {},
         {{feed_rate}}},
        {"k_start",
         config,
         "# start values for k-factor calibration",
         "s",
         RealKind{&S::k_start, 0.0},
         {{"ent_StartK"}, {"_lbl_KFrom"}},
         {},
         {{first_k_rule}, {}, k_series_has_a_level}},
        {"k_end",
         config,
         "# stop values for k-factor calibration",
         "s",
         RealKind{&S::k_end, 0.2},
         {{"ent_StopK"}, {"_lbl_KTo"}},
         {},
         {{k_rule}}},
        {"k_step",
         config,
         "# step values for k-factor calibration",
         "s",
         RealKind{&S::k_step, 0.01},
         {{"ent_StepK"}, {"_lbl_KBy"}},
         {},
         {{k_rule}, {}, k_series_moves}},
        {"layers_per_k",
         config,
         "# number of layers printed with any specific k-factor",
         "layers",
         IntegerKind{&S::layers_per_k, 5},
         {{"ent_LayersPerK"}, {"_lbl_LayersPerK"}},
         {},
         {{{"a K level's layer count", 1.0}}}},
        {"z_offset",
         config,
         "# z-offset",
         "mm",
         RealKind{&S::z_offset, 0.0},
         {{"ent_Zoffset"}, {"_lbl_Zoffset"}},
         {{"z_offset"}, {"z_offset"}, {}},
         {{{"a Z offset"}}, {}, first_layer_above_bed}},
        {"size",
         config,
         "# (x, y) size of the pattern",
         "mm",
         RealTupleKind{&S::size, {140.0, 70.0}},
         {{"ent_PatternXsize", "ent_PatternYsize"}, {"_lbl_PatternSize"}},
         {},
         {{size_rule}, {"X", "Y"}}},
        {"retract",
         config,
         "# (length, speed) for retractions",
         "mm, mm/s",
         RealTupleKind{&S::retract, {4.0, 30.0}},
         {{"ent_RetractDist", "ent_RetractSpeed"}, {"_lbl_RetractDist", "_lbl_RetractSpeed"}},
         {{{"retract_length"},
           {"retract_speed", R::value, 1},
           {"filament_retract_length", R::filament},
           {"filament_retract_speed", R::filament, 1}},
          {{"retraction_length"},
           {"retraction_speed", R::value, 1},
           {"filament_retraction_length", R::filament},
           {"filament_retraction_speed", R::filament, 1}},
          {{"retraction_amount"}, {"retraction_speed", R::value, 1}}},
         {{{"a retraction length", 0.0}, feed_rate}, {"length", "speed"}}},
        {"bed_size",
         config,
         "# (x, y, z) size of the bed",
         "mm",
         RealTupleKind{&S::bed_size, {235.0, 235.0, 250.0}},
         {{"ent_BuildVolX", "ent_BuildVolY", "ent_BuildVolZ"}, {"_lbl_BuildVol"}},
         {{{"bed_shape", R::bed_outline}, {"max_print_height", R::value, 2}},
          {{"printable_area", R::bed_outline}, {"printable_height", R::value, 2}},
          {{"machine_width"}, {"machine_depth", R::value, 1}, {"machine_height", R::value, 2}}},
         {{size_rule}, {"X", "Y", "Z"}}},
        {"temperature",
         config,
         "# (hotend, bed) temperatures",
         degrees,
         IntTupleKind{&S::temperature, {210, 60}},
         {{"ent_NozzleTemp", "ent_BedTemp"}, {"_lbl_NozzleTemp", "_lbl_BedTemp"}},
         {{{"first_layer_temperature", R::first_layer},
           {"temperature"},
           {"first_layer_bed_temperature", R::first_layer, 1},
           {"bed_temperature", R::value, 1}},
          {{"nozzle_temperature_initial_layer", R::first_layer},
           {"nozzle_temperature"},
           {"hot_plate_temp_initial_layer", R::first_layer, 1},
           {"hot_plate_temp", R::value, 1}},
          // Cura's G-code header ("EXTRUDER_TRAIN.0.INITIAL_TEMPERATURE:210") where its
          // settings block, which holds only the settings changed, lacks them.
          {{"material_print_temperature_layer_0", R::first_layer},
           {"EXTRUDER_TRAIN.0.INITIAL_TEMPERATURE", R::first_layer},
           {"material_print_temperature"},
           {"material_bed_temperature_layer_0", R::first_layer, 1},
           {"BUILD_PLATE.INITIAL_TEMPERATURE", R::first_layer, 1},
           {"material_bed_temperature", R::value, 1}}},
         {{{"a temperature", 0.0}}, {"nozzle", "bed"}}},
        {"path_spd_fractions",
         config,
         "# fractions for pattern parts printed with slow and fast speeds",
         "",
         RealTupleKind{&S::path_spd_fractions, {0.2, 0.6, 0.2}},
         {{"ent_SpdFr1", "ent_SpdFr2", "ent_SpdFr3"}, {"_lbl_SpeedFractions"}},
         {},
         {{{"a fraction", 0.0}}, {"left", "middle", "right"}, fractions_within_one}},
        {"retract_at_layer_change",
         config,
         "# retract at layer change",
         "",
         FlagKind{&S::retract_at_layer_change, true},
         {{"chk_RetractAtLayerChange"}, {}},
         {}},
        {"double_perimeter",
         config,
         "# print test with two perimeters instead of one",
         "",
         FlagKind{&S::double_perimeter, true},
         {{"chk_TwoPerimeters"}, {}},
         {}},
        {"use_abl",
         config,
         "# adds autoleveling to start g-code",
         "",
         FlagKind{&S::use_ABL, false},
         {{"chk_UseAutoleveling"}, {}},
         {}},
        {"abl_type",
         config,
         "# gcode to start abl",
         "",
         ChoiceKind{&S::ABL_type, &S::ABL_type_list, choice_texts(abl_type_table)},
         {{"cmb_AutolevelingType"}, {"_lbl_AutolevelingType"}, "use_abl"},
         {}},
        {"firmware",
         config,
         "# firmware type",
         "",
         ChoiceKind{&S::firmware, &S::firmware_list, choice_texts(firmware_table)},
         {{"cmb_Firmware"}, {"_lbl_FIimware"}},
         {{{"gcode_flavor", R::flavour}},
          {{"gcode_flavor", R::flavour}},
          {{"FLAVOR", R::flavour}, {"machine_gcode_flavor", R::flavour}}}},
        {"kinematics",
         config,
         "# kinematics type",
         "",
         ChoiceKind{&S::kinematics, &S::kinematics_list, choice_texts(kinematics_table)},
         {{"cmb_Kinematics"}, {"_lbl_Kinematics"}},
         {{{"bed_shape", R::bed_outline}},
          {{"printable_area", R::bed_outline}},
          {{"machine_shape", R::bed_form}}}},
        {"def_fil_dia",
         config,
         "# filament diameter in mm",
         "mm",
         RealKind{&S::def_fil_dia, 1.75},
         {{"ent_FilamentDia"}, {"_lbl_FilamentDia"}},
         {{"filament_diameter"}, {"filament_diameter"}, {"material_diameter"}},
         {{filament_rule}, {}, filament_as_thick_as_line}},
        {"def_line_width",
         config,
         "# line width",
         "mm",
         RealKind{&S::def_line_width, 0.4},
         {{"ent_LineWidth"}, {"_lbl_LineWidth"}},
         {{{"perimeter_extrusion_width", R::width},
           {"extrusion_width", R::width},
           {"nozzle_diameter", R::nozzle}},
          {{"inner_wall_line_width", R::width},
           {"line_width", R::width},
           {"nozzle_diameter", R::nozzle}},
          {{"wall_line_width", R::width},
           {"line_width", R::width},
           {"machine_nozzle_size", R::nozzle},
           {"EXTRUDER_TRAIN.0.NOZZLE.DIAMETER", R::nozzle}}},
         {{line_rule}}},
        {"def_layer",
         config,
         "# layer height",
         "mm",
         RealKind{&S::def_layer, 0.2},
         {{"ent_LayerHeight"}, {"_lbl_LayerHeight"}},
         {{"layer_height"}, {"layer_height"}, {{"layer_height"}, {"Layer height"}}},
         {{layer_rule}, {}, layer_within_line_width}},
        {"def_speed_print",
         config,
         "# default printing speed (first layer, etc.)",
         "mm/s",
         RealKind{&S::def_speed_print, 40.0},
         {{"ent_FirstLayerSpeed"}, {"_lbl_FirstLayerSpeed"}},
         {{"first_layer_speed"}, {"initial_layer_speed"}, {"speed_layer_0"}},
         {{feed_rate}}},
        {"def_speed_travel",
         config,
         "# defauld travel speed",
         "mm/s",
         RealKind{&S::def_speed_travel, 160.0},
         {{"ent_TravelSpeed"}, {"_lbl_TravelSpeed"}},
         {{"travel_speed"}, {"travel_speed"}, {"speed_travel"}},
         {{feed_rate}}},
        // The label shows the percentage, the scale a fifth of it.
        {"def_cooling",
         config,
         "# part cooling fan speed (0-100%)",
         "%",
         IntegerKind{&S::def_cooling, 50},
         {{"lbl_CoolingPerc", "scl_CoolingPerc"}, {"_lbl_Cooling"}},
         {{"max_fan_speed"}, {"fan_max_speed"}, {"cool_fan_speed"}},
         {{{"the fan speed", 0.0, true, 100.0}}}},

        {"band_marks",
         extras,
         "# marks on the wall that tell the k levels apart",
         "",
         FlagKind{&S::band_marks, false},
         {},
         {}},
        {"acceleration",
         extras,
         "# printing acceleration in mm/s2 set at the start, 0 keeps the printer's own",
         "mm/s\xC2\xB2",
         CheckedRealKind{&S::acceleration, 0.0, acceleration_fault},
         {},
         {{"default_acceleration"}, {"default_acceleration"}, {"acceleration_print"}},
         {{acceleration_rule}}},
        {"start_gcode",
         extras,
         "# start g-code in place of heating, homing and leveling; {bed} and {hotend} become the "
         "temperatures",
         "",
         GcodeTextKind{&S::start_gcode},
         {},
         {{"start_gcode"}, {"machine_start_gcode"}, {"machine_start_gcode"}}},
        {"end_gcode",
         extras,
         "# end g-code in place of turning off heaters and fan; {bed} and {hotend} become the "
         "temperatures",
         "",
         GcodeTextKind{&S::end_gcode},
         {},
         {{"end_gcode"}, {"machine_end_gcode"}, {"machine_end_gcode"}}},
        {"measured_height",
         extras,
         "# height in mm measured on the printed wall, which gives this filament's k-factor",
         "mm",
         OptionalRealKind{&S::measured_height, measured_height_fault},
         {{"ent_Hmeasured"}, {"_lbl_Kcalc1"}},
         {}},
        {"square_corner_velocity",
         extras,
         "# klipper's square_corner_velocity in mm/s, as the printer has it; the reach check and "
         "print time use it",
         "mm/s",
         CheckedRealKind{&S::square_corner_velocity, 5.0, square_corner_velocity_fault},
         {},
         {},
         {{corner_rule}}},
        {"minimum_cruise_ratio",
         extras,
         "# klipper's minimum_cruise_ratio, from 0 up to 1, as the printer has it; the reach "
         "check and print time use it",
         "",
         CheckedRealKind{&S::minimum_cruise_ratio, 0.5, minimum_cruise_ratio_fault},
         {},
         {}},
        {"k_file",
         extras,
         "# the file zelvoth last wrote this filament's k-factor into",
         "",
         FilePathKind{&S::k_file},
         {},
         {}},
    };
    // Choice rows take their option lists from the tables in machine_choices.h through
    // choice_texts, so a name added there shows up here. Callers walk the rows in this order, and
    // a lookup stops at the first key that matches.
    return rows;
}

// Matches without regard to case by a linear scan, so "Speed_Slow" finds speed_slow. An unknown
// key gives nullptr.
const SettingRow* find_setting_row(std::string_view key) {
    return find_keyed_field(setting_rows(), key);
}

// Meant for keys that the code itself spells out. Instead of returning null for a missing one, it
// throws std::logic_error, so a misspelt key shows up the first time it is used.
const SettingRow& setting_row(std::string_view key) {
    if (const SettingRow* row = find_setting_row(key)) {
        return *row;
    }
    throw std::logic_error("no setting " + std::string(key));
}

}  // namespace zelvoth
