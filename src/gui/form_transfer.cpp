// The form fill (Toplevel::updateUI) and the form read (updatesettings),
// both in the order of the settings record's fields.
#include "form_transfer.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <type_traits>

#include "settings.h"
#include "toplevel.h"
#include "value_text.h"

namespace zelvoth {
namespace {

std::string items_text(std::size_t n) {
    return std::to_string(n) + (n == 1 ? " item" : " items");
}

// The item `index` of a tuple, or a FormIndexError when it holds fewer.
template <typename T>
const T& tuple_item(const std::vector<T>& tuple, std::size_t index, const char* field) {
    if (index >= tuple.size()) {
        throw FormIndexError(field, index, tuple.size());
    }
    return tuple[index];
}

void fill_choice(const tk::Widget& combobox, const tk::StringVar& holder,
                 const std::vector<std::string>& choices, const std::string& choice) {
    tk::Words values;
    for (const std::string& entry : choices) {
        values.emplace_back(entry);
    }
    combobox.configure({"-values", tk::Word::list(values)});
    holder.set(choice);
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

double real_from(const tk::StringVar& holder, const char* field, const char* widget) {
    return number_from<double>(holder.get(), field, widget);
}

struct TupleItem {
    const tk::StringVar& holder;
    const char* widget;
};

// Takes every item's text first, then converts them in order; the caller
// replaces the field only with the complete result.
template <typename T>
std::vector<T> tuple_from(std::initializer_list<TupleItem> items, const char* field) {
    std::vector<std::string> texts;
    for (const TupleItem& item : items) {
        texts.push_back(item.holder.get());
    }
    std::vector<T> values;
    auto text = texts.begin();
    for (const TupleItem& item : items) {
        values.push_back(number_from<T>(*text++, field, item.widget));
    }
    return values;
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
    ent_SlowSpeed_var.set(roundtrip_text(config.speed_slow));
    ent_FastSpeed_var.set(roundtrip_text(config.speed_fast));
    ent_StartK_var.set(roundtrip_text(config.k_start));
    ent_StopK_var.set(roundtrip_text(config.k_end));
    ent_StepK_var.set(roundtrip_text(config.k_step));
    ent_LayersPerK_var.set(integer_text(config.layers_per_k));
    ent_Zoffset_var.set(roundtrip_text(config.z_offset));
    ent_PatternXsize_var.set(roundtrip_text(tuple_item(config.size, 0, "size")));
    ent_PatternYsize_var.set(roundtrip_text(tuple_item(config.size, 1, "size")));
    ent_RetractDist_var.set(roundtrip_text(tuple_item(config.retract, 0, "retract")));
    ent_RetractSpeed_var.set(roundtrip_text(tuple_item(config.retract, 1, "retract")));
    ent_BuildVolX_var.set(roundtrip_text(tuple_item(config.bed_size, 0, "bed_size")));
    ent_BuildVolY_var.set(roundtrip_text(tuple_item(config.bed_size, 1, "bed_size")));
    ent_BuildVolZ_var.set(roundtrip_text(tuple_item(config.bed_size, 2, "bed_size")));
    ent_NozzleTemp_var.set(integer_text(tuple_item(config.temperature, 0, "temperature")));
    ent_BedTemp_var.set(integer_text(tuple_item(config.temperature, 1, "temperature")));
    ent_SpdFr1_var.set(
        roundtrip_text(tuple_item(config.path_spd_fractions, 0, "path_spd_fractions")));
    ent_SpdFr2_var.set(
        roundtrip_text(tuple_item(config.path_spd_fractions, 1, "path_spd_fractions")));
    ent_SpdFr3_var.set(
        roundtrip_text(tuple_item(config.path_spd_fractions, 2, "path_spd_fractions")));

    chk_RetractAtLayerChange_var.set(config.retract_at_layer_change);
    chk_TwoPerimeters_var.set(config.double_perimeter);
    chk_UseAutoleveling_var.set(config.use_ABL);

    fill_choice(cmb_AutolevelingType, cmb_AutolevelingType_var, config.ABL_type_list,
                config.ABL_type);
    cmb_AutolevelingType.configure({"-state", config.use_ABL ? "readonly" : "disabled"});
    fill_choice(cmb_Firmware, cmb_Firmware_var, config.firmware_list, config.firmware);
    fill_choice(cmb_Kinematics, cmb_Kinematics_var, config.kinematics_list, config.kinematics);

    ent_FilamentDia_var.set(roundtrip_text(config.def_fil_dia));
    ent_LineWidth_var.set(roundtrip_text(config.def_line_width));
    ent_LayerHeight_var.set(roundtrip_text(config.def_layer));
    ent_FirstLayerSpeed_var.set(roundtrip_text(config.def_speed_print));
    ent_TravelSpeed_var.set(roundtrip_text(config.def_speed_travel));

    lbl_CoolingPerc.configure({"-text", integer_text(config.def_cooling) + "%"});
    // The scale clips to 0..20 and writes its holder.
    scl_CoolingPerc.call({"set", static_cast<double>(config.def_cooling) / 5.0});
}

void updatesettings(SettingClass& config, const Toplevel& form) {
    config.speed_slow = real_from(form.ent_SlowSpeed_var, "speed_slow", "ent_SlowSpeed");
    config.speed_fast = real_from(form.ent_FastSpeed_var, "speed_fast", "ent_FastSpeed");
    config.k_start = real_from(form.ent_StartK_var, "k_start", "ent_StartK");
    config.k_end = real_from(form.ent_StopK_var, "k_end", "ent_StopK");
    config.k_step = real_from(form.ent_StepK_var, "k_step", "ent_StepK");
    config.layers_per_k =
        number_from<std::int64_t>(form.ent_LayersPerK_var.get(), "layers_per_k", "ent_LayersPerK");
    config.z_offset = real_from(form.ent_Zoffset_var, "z_offset", "ent_Zoffset");

    config.size = tuple_from<double>({{form.ent_PatternXsize_var, "ent_PatternXsize"},
                                      {form.ent_PatternYsize_var, "ent_PatternYsize"}},
                                     "size");
    config.retract = tuple_from<double>({{form.ent_RetractDist_var, "ent_RetractDist"},
                                         {form.ent_RetractSpeed_var, "ent_RetractSpeed"}},
                                        "retract");
    config.bed_size = tuple_from<double>({{form.ent_BuildVolX_var, "ent_BuildVolX"},
                                          {form.ent_BuildVolY_var, "ent_BuildVolY"},
                                          {form.ent_BuildVolZ_var, "ent_BuildVolZ"}},
                                         "bed_size");
    config.temperature = tuple_from<std::int64_t>(
        {{form.ent_NozzleTemp_var, "ent_NozzleTemp"}, {form.ent_BedTemp_var, "ent_BedTemp"}},
        "temperature");
    config.path_spd_fractions = tuple_from<double>({{form.ent_SpdFr1_var, "ent_SpdFr1"},
                                                    {form.ent_SpdFr2_var, "ent_SpdFr2"},
                                                    {form.ent_SpdFr3_var, "ent_SpdFr3"}},
                                                   "path_spd_fractions");

    config.retract_at_layer_change = form.chk_RetractAtLayerChange_var.get();
    config.double_perimeter = form.chk_TwoPerimeters_var.get();
    config.use_ABL = form.chk_UseAutoleveling_var.get();
    config.ABL_type = form.cmb_AutolevelingType_var.get();
    config.firmware = form.cmb_Firmware_var.get();
    config.kinematics = form.cmb_Kinematics_var.get();

    config.def_fil_dia = real_from(form.ent_FilamentDia_var, "def_fil_dia", "ent_FilamentDia");
    config.def_line_width = real_from(form.ent_LineWidth_var, "def_line_width", "ent_LineWidth");
    config.def_layer = real_from(form.ent_LayerHeight_var, "def_layer", "ent_LayerHeight");
    config.def_speed_print =
        real_from(form.ent_FirstLayerSpeed_var, "def_speed_print", "ent_FirstLayerSpeed");
    config.def_speed_travel =
        real_from(form.ent_TravelSpeed_var, "def_speed_travel", "ent_TravelSpeed");
    // Five times the integer part of the scale's position (0 to 20).
    const std::string position_text = form.scl_CoolingPerc.call({"get"});
    const std::optional<double> position = read_real(position_text);
    if (!position || !std::isfinite(*position)) {
        throw FormReadError("def_cooling", "scl_CoolingPerc", position_text);
    }
    config.def_cooling = 5 * static_cast<std::int64_t>(std::trunc(*position));
}

}  // namespace zelvoth
