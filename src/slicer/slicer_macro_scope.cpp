/*
 * Builds the table of macro variables that expressions read. The MacroScope constructor starts
 * with the variables derived from the print, adds each file key not already there, then replaces
 * the heater keys with values marked by their heater, and lastly pads is_extruder_used to one item
 * per nozzle, so this order decides which source wins. Each file value is split into items, a list
 * of texts or comma-separated numbers, and every item is kept both as a MacroValue and as its raw
 * text.
 */
#include "slicer_macro_scope.h"

#include <cmath>
#include <utility>

#include "ascii_text.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// Keys the slicers hold as whole numbers besides the temperatures: their
// division is whole (perimeters / 2 is 1 for 3).
bool whole_number_key(std::string_view key) {
    // A linear scan for exact names; a key not listed has its whole numbers read as reals.
    static const std::string_view keys[] = {"bridge_fan_speed",
                                            "bottom_solid_layers",
                                            "bottom_shell_layers",
                                            "chamber_temperature",
                                            "chamber_temperatures",
                                            "close_fan_the_first_x_layers",
                                            "disable_fan_first_layers",
                                            "fan_below_layer_time",
                                            "fan_max_speed",
                                            "fan_min_speed",
                                            "full_fan_speed_layer",
                                            "idle_temperature",
                                            "max_fan_speed",
                                            "min_fan_speed",
                                            "nozzle_temperature_range_high",
                                            "nozzle_temperature_range_low",
                                            "perimeters",
                                            "raft_layers",
                                            "skirt_height",
                                            "skirt_loops",
                                            "skirts",
                                            "slowdown_below_layer_time",
                                            "standby_temperature_delta",
                                            "top_shell_layers",
                                            "top_solid_layers",
                                            "wall_loops"};
    for (const std::string_view whole : keys) {
        if (key == whole) {
            return true;
        }
    }
    return false;
}

// "a;b" with items perhaps in double quotes: PrusaSlicer's list of texts.
std::vector<std::string> text_items(std::string_view value) {
    // Starts with one empty item, so "" gives one empty item and "a;" gives "a" and "". Quotes
    // toggle and are dropped: "\"a;b\";c" gives "a;b" and "c".
    std::vector<std::string> items(1);
    bool quoted = false;
    for (const char c : value) {
        if (c == '"') {
            quoted = !quoted;
        } else if (c == ';' && !quoted) {
            items.emplace_back();
        } else {
            items.back() += c;
        }
    }
    return items;
}

bool is_list_of_texts(std::string_view value) {
    bool quoted = false;
    for (const char c : value) {
        quoted = c == '"' ? !quoted : quoted;
        if (c == ';' && !quoted) {
            return true;
        }
    }
    // A single value in quotes such as "\"PLA\"" counts as a list too, so its quotes are stripped;
    // "215,205" has no ";" and is no list of texts.
    return !value.empty() && value.front() == '"';
}

std::optional<double> number_of(std::string_view text) {
    const std::string_view trimmed = trim_ascii_space(text);
    if (trimmed.empty() || !(is_ascii_digit(trimmed.back()) || trimmed.back() == '.')) {
        return std::nullopt;  // not "inf" nor "nan"
    }
    // Spaces are trimmed first, so " 215 " reads; the last-character test also refuses "1e".
    return read_real(trimmed);
}

// "215,205" as its numbers; nothing unless every item is one.
std::optional<std::vector<std::string>> number_items(std::string_view value) {
    std::vector<std::string> items;
    while (true) {
        const std::size_t comma = value.find(',');
        // Each item is trimmed; a value without commas gives one item, and an empty item as in
        // "1,,2" leaves the whole value with none. Example: "215, 205" gives "215" and "205",
        // while "a,b" gives nothing.
        const std::string_view item = trim_ascii_space(value.substr(0, comma));
        if (!number_of(item)) {
            return std::nullopt;
        }
        items.emplace_back(item);
        if (comma == std::string_view::npos) {
            return items;
        }
        value = value.substr(comma + 1);
    }
}

MacroValue item_value(std::string_view key, const std::string& text, bool whole) {
    // The checks run in order: "nil" first, then a number followed by "%", so "20%" is unknown
    // rather than the text "20%"; any other non-number stays a text.
    if (text == "nil") {
        return MacroValue::unknown("[" + std::string(key) + "], which the file leaves unset");
    }
    if (!text.empty() && text.back() == '%' && number_of(text.substr(0, text.size() - 1))) {
        return MacroValue::unknown("{" + std::string(key) + "}, a percentage of another setting");
    }
    const std::optional<double> number = number_of(text);
    if (!number) {
        return MacroValue::text(text);
    }
    // Only keys in whole_number_key written with no ".", "e" or "E" become integers: "3" for
    // perimeters is the integer 3, so perimeters / 2 is 1, while "3.0", or "3" for another key, is
    // the real 3.
    const bool integral = text.find_first_of(".eE") == std::string::npos;
    if (whole && integral) {
        // A text that read_integer refuses still becomes a real below.
        if (const auto n = read_integer(trim_ascii_space(text))) {
            return MacroValue::integer(*n);
        }
    }
    return MacroValue::real(*number);
}

MacroVariable number_variable(std::vector<double> items) {
    MacroVariable variable;
    for (const double x : items) {
        variable.items.push_back(MacroValue::real(x));
        // Each item's text is its value's own output, so is_nil never finds "nil" here.
        variable.texts.push_back(variable.items.back().output());
    }
    return variable;
}

MacroVariable integer_variable(std::int64_t n) {
    return {{MacroValue::integer(n)}, {integer_text(n)}};
}

// The variables the slicers fill from the print they slice.
std::map<std::string, MacroVariable, std::less<>> print_variables(const MacroPrint& print) {
    const auto pair = [](const std::array<double, 2>& xy) {
        return number_variable({xy[0], xy[1]});
    };
    // Sizes are max minus min on each axis; the centre below is the midpoint of the first layer's
    // bounds.
    const auto size = [](const std::array<double, 2>& min, const std::array<double, 2>& max) {
        return std::array<double, 2>{max[0] - min[0], max[1] - min[1]};
    };
    std::map<std::string, MacroVariable, std::less<>> variables = {
        {"first_layer_print_min", pair(print.first_layer_min)},
        {"first_layer_print_max", pair(print.first_layer_max)},
        {"first_layer_print_size", pair(size(print.first_layer_min, print.first_layer_max))},
        {"print_bed_min", pair(print.bed_min)},
        {"print_bed_max", pair(print.bed_max)},
        {"print_bed_size", pair(size(print.bed_min, print.bed_max))},
        {"first_layer_center_no_wipe_tower",
         number_variable({(print.first_layer_min[0] + print.first_layer_max[0]) / 2,
                          (print.first_layer_min[1] + print.first_layer_max[1]) / 2})},
        {"first_layer_height", number_variable({print.first_layer_height})},
        {"initial_layer_print_height", number_variable({print.first_layer_height})},
        {"layer_height", number_variable({print.layer_height})},
        {"layer_height_0", number_variable({print.first_layer_height})},
        // One object printed with the first extruder, no tool changes.
        {"initial_extruder", integer_variable(0)},
        {"initial_tool", integer_variable(0)},
        {"initial_extruder_nr", integer_variable(0)},
        {"initial_no_support_extruder", integer_variable(0)},
        {"current_extruder", integer_variable(0)},
        {"current_object_idx", integer_variable(0)},
        {"total_toolchanges", integer_variable(0)},
        {"is_extruder_used", {{MacroValue::boolean(true)}, {"1"}}},
        {"has_wipe_tower", {{MacroValue::boolean(false)}, {"0"}}},
    };
    // total_layer_count and max_layer_z exist only when the print has a layer count; without it an
    // expression naming them finds no variable.
    if (print.total_layer_count) {
        // Example: 3 layers with first and other layers 0.2 high give max_layer_z 0.2 + 2 × 0.2 =
        // 0.6.
        variables["total_layer_count"] = integer_variable(*print.total_layer_count);
        // The top of the last layer.
        variables["max_layer_z"] = number_variable(
            {print.first_layer_height +
             static_cast<double>(*print.total_layer_count - 1) * print.layer_height});
    }
    return variables;
}

}  // namespace

MacroVariable file_variable(std::string_view key, std::string_view value, bool whole) {
    std::vector<std::string> texts;
    // A list of texts is tried before numbers, so "1;2" splits on ";" and each item then reads as
    // a number in item_value; a value that is neither stays one text, commas included.
    if (is_list_of_texts(value)) {
        texts = text_items(value);
    } else if (auto numbers = number_items(value)) {
        texts = std::move(*numbers);
    } else {
        texts = {std::string(value)};
    }
    MacroVariable variable;
    for (const std::string& text : texts) {
        variable.items.push_back(item_value(key, text, whole));
    }
    // texts stays parallel to items, one raw text per item, for is_nil.
    variable.texts = std::move(texts);
    return variable;
}

MacroScope::MacroScope(const std::map<std::string, std::string>& values, const MacroPrint& print,
                       const std::vector<std::pair<std::string, MacroHeater>>& heaters)
    : variables_(print_variables(print)) {
    // print_variables went in first and a file key of the same name is skipped, so the print's own
    // values win over the file's.
    for (const auto& [key, value] : values) {
        if (!variables_.count(key)) {
            variables_.emplace(key, file_variable(key, value, whole_number_key(key)));
        }
    }
    for (const auto& [key, heater] : heaters) {
        const auto value = values.find(key);
        // Heater keys replace whatever is there, print or file, and always read whole numbers; a
        // key the file lacks becomes one unknown item with an empty text.
        MacroVariable variable =
            value == values.end()
                ? MacroVariable{{MacroValue::unknown("[" + key + "], which the file lacks")}, {""}}
                : file_variable(key, value->second, true);
        for (MacroValue& item : variable.items) {
            // Every item is marked with its heater through with_heater.
            item = item.with_heater(heater);
        }
        variables_[key] = std::move(variable);
    }
    // The print uses the first of the printer's extruders, one per nozzle.
    if (const MacroVariable* nozzles = find("nozzle_diameter")) {
        // is_extruder_used holds one true item from print_variables; it gains a false item for
        // each further nozzle_diameter item, so two nozzles give true, false.
        MacroVariable& used = variables_["is_extruder_used"];
        for (std::size_t i = used.items.size(); i < nozzles->items.size(); ++i) {
            used.items.push_back(MacroValue::boolean(false));
            used.texts.emplace_back("0");
        }
    }
}

// std::less<> lets a string_view find a key without building a std::string; the pointer points
// into variables_ and lasts as long as the scope.
const MacroVariable* MacroScope::find(std::string_view name) const {
    const auto found = variables_.find(name);
    return found == variables_.end() ? nullptr : &found->second;
}

}  // namespace zelvoth
