#include "slicer_import.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <type_traits>
#include <utility>

#include "ascii_text.h"
#include "config_extras.h"
#include "machine_choices.h"
#include "setting_rules.h"
#include "setting_table.h"
#include "setting_values.h"
#include "settings_file.h"
#include "slicer_placeholders.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// A slicer key with its value.
struct Found {
    std::string key;
    std::string value;
};

// A setting's value from the slicer, as a --set value, with the keys it
// came from; or nothing, with the reason in `problem` when a value was
// found but does not serve.
struct Taken {
    std::optional<std::string> value;
    std::vector<std::string> keys;
    std::string problem;
};

class Lookup {
public:
    Lookup(const SlicerValues& values, SlicerImport& out) : values_(values), out_(out) {}

    SlicerFamily family() const { return values_.family; }

    // The first of `keys` the slicer wrote; when none, every one of them
    // counts as missing.
    std::optional<Found> first(const std::vector<std::string>& keys) {
        std::optional<Found> found = find(keys);
        if (!found) {
            note_missing(keys);
        }
        return found;
    }

    // The first of `keys` the slicer wrote that `skip` does not refuse,
    // counting none as missing: another key may yet serve.
    std::optional<Found> find(const std::vector<std::string>& keys,
                              const std::function<bool(const std::string&)>& skip = {}) const {
        for (const std::string& key : keys) {
            const std::string* value = values_.find(key);
            if (value && !(skip && skip(*value))) {
                return Found{key, *value};
            }
        }
        return std::nullopt;
    }

    void note_missing(const std::vector<std::string>& keys) {
        // Several settings may look for the same key; it is listed once.
        for (const std::string& key : keys) {
            if (!values_.find(key) &&
                std::find(out_.missing.begin(), out_.missing.end(), key) == out_.missing.end()) {
                out_.missing.push_back(key);
            }
        }
    }

    const std::string* raw(const std::string& key) const { return values_.find(key); }

private:
    const SlicerValues& values_;
    SlicerImport& out_;
};

// The settings with slicer keys in the settings table, in the order the
// import shows them: the printer, the filament, the print, the G-code.
constexpr const char* shown_order[] = {
    "bed_size",  "kinematics",      "temperature",      "def_fil_dia", "def_line_width",
    "def_layer", "def_speed_print", "def_speed_travel", "retract",     "def_cooling",
    "z_offset",  "firmware",        "acceleration",     "start_gcode", "end_gcode"};

std::vector<std::string> keys_of(const char* setting, SlicerFamily family) {
    const std::vector<const char*>& keys = slicer_keys(setting, family);
    return {keys.begin(), keys.end()};
}

// A value that does not read, as the import names it.
std::string unreadable(const Found& found, const std::string& what) {
    return found.key + " " + quoted_for_message(found.value) + " " + what;
}

// The first item of a per-extruder list "a,b".
std::string first_item(const std::string& value) {
    return std::string(trim_ascii_space(value.substr(0, value.find(','))));
}

// A number of the slicer's, its first extruder's for a list.
std::optional<double> number_of(const Found& found) {
    return read_real(first_item(found.value));
}

std::string number_text(double value) {
    return roundtrip_text(value);
}

// `value` rounded to `decimals` places, as near to the decimal as a double is.
double round_to(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

struct BedOutline {
    double width = 0;
    double depth = 0;
    bool round = false;
};

// "0x0,250x0,250x210,0x210": the outline's extent, and whether it is a
// circle (more than four points, all as far from the centre within 1%).
std::optional<BedOutline> bed_outline(const std::string& value) {
    std::vector<std::pair<double, double>> points;
    std::string_view rest = value;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view point = trim_ascii_space(rest.substr(0, comma));
        const std::size_t x = point.find('x');
        if (x == std::string_view::npos) {
            return std::nullopt;
        }
        const auto px = read_real(point.substr(0, x));
        const auto py = read_real(point.substr(x + 1));
        if (!px || !py || !std::isfinite(*px) || !std::isfinite(*py)) {
            return std::nullopt;
        }
        points.emplace_back(*px, *py);
        rest = comma == std::string_view::npos ? "" : rest.substr(comma + 1);
    }
    if (points.size() < 3) {
        return std::nullopt;
    }
    double min_x = points[0].first, max_x = min_x, min_y = points[0].second, max_y = min_y;
    for (const auto& [x, y] : points) {
        min_x = std::min(min_x, x);
        max_x = std::max(max_x, x);
        min_y = std::min(min_y, y);
        max_y = std::max(max_y, y);
    }
    BedOutline outline{max_x - min_x, max_y - min_y, points.size() > 4};
    const double cx = (min_x + max_x) / 2, cy = (min_y + max_y) / 2;
    const double radius = outline.width / 2;
    for (const auto& [x, y] : points) {
        if (std::abs(std::hypot(x - cx, y - cy) - radius) > 0.01 * radius) {
            outline.round = false;
        }
    }
    if (outline.round) {
        outline.width = outline.depth = round_to(2 * radius, 2);
    }
    return outline;
}

// A tuple whose items each come from the first of their keys the slicer
// wrote; an item it lacks keeps its value in `items`, which holds the
// result.
template <class Item>
Taken take_items(Lookup& lookup, std::vector<Item>& items,
                 const std::vector<std::vector<std::string>>& keys_per_item) {
    items.resize(keys_per_item.size(), Item{});
    Taken taken;
    for (std::size_t i = 0; i < keys_per_item.size(); ++i) {
        const auto found = lookup.first(keys_per_item[i]);
        if (!found) {
            continue;
        }
        const auto number = number_of(*found);
        if (!number || !std::isfinite(*number)) {
            taken.problem = unreadable(*found, "is not a number");
            return taken;
        }
        // Cura writes whole temperatures as reals ("215.0").
        items[i] = std::is_integral_v<Item> ? static_cast<Item>(std::llround(*number))
                                            : static_cast<Item>(*number);
        taken.keys.push_back(found->key);
    }
    if (!taken.keys.empty()) {
        taken.value = tuple_text(items);
    }
    return taken;
}

// Cura gives the width, depth and height; the others an outline of the bed
// (round for a Delta) and the height.
Taken take_bed_size(Lookup& lookup, const SettingClass& current) {
    const std::vector<std::string> keys = keys_of("bed_size", lookup.family());
    RealTuple size = current.bed_size;
    if (lookup.family() == SlicerFamily::cura) {
        return take_items(lookup, size, {{keys[0]}, {keys[1]}, {keys[2]}});
    }
    const auto outline_found = lookup.first({keys[0]});
    Taken taken = take_items(lookup, size, {{}, {}, {keys[1]}});
    if (!outline_found || !taken.problem.empty()) {
        return taken;
    }
    const auto outline = bed_outline(outline_found->value);
    if (!outline) {
        return {std::nullopt, {}, unreadable(*outline_found, "is not a bed outline of points XxY")};
    }
    size[0] = outline->width;
    size[1] = outline->depth;
    taken.keys.insert(taken.keys.begin(), outline_found->key);
    taken.value = tuple_text(size);
    return taken;
}

Taken take_kinematics(Lookup& lookup, const SettingClass&) {
    Taken taken;
    const auto found = lookup.first(keys_of("kinematics", lookup.family()));
    if (!found) {
        return taken;
    }
    taken.keys.push_back(found->key);
    bool round = false;
    if (lookup.family() == SlicerFamily::cura) {
        if (found->value != "elliptic" && found->value != "rectangular") {
            taken.problem = unreadable(*found, "is neither rectangular nor elliptic");
            return taken;
        }
        round = found->value == "elliptic";
    } else {
        const auto outline = bed_outline(found->value);
        if (!outline) {
            taken.problem = unreadable(*found, "is not a bed outline of points XxY");
            return taken;
        }
        round = outline->round;
    }
    taken.value = choice_text(kinematics_table, round ? Kinematics::Delta : Kinematics::Cartesian);
    return taken;
}

// OrcaSlicer and Bambu Studio keep the bed's temperatures per build plate;
// the plate chosen names the keys.
std::string plate_key(const Lookup& lookup, std::string key) {
    if (lookup.family() != SlicerFamily::orca) {
        return key;
    }
    static const std::pair<const char*, const char*> plates[] = {
        {"Cool Plate", "cool_plate_temp"},
        {"Engineering Plate", "eng_plate_temp"},
        {"Textured PEI Plate", "textured_plate_temp"},
    };
    const std::string* plate = lookup.raw("curr_bed_type");
    const std::string hot = "hot_plate_temp";
    for (const auto& [name, prefix] : plates) {
        if (plate && *plate == name && key.rfind(hot, 0) == 0) {
            return prefix + key.substr(hot.size());
        }
    }
    return key;
}

// The nozzle's and the bed's, each the first-layer value where there is one.
Taken take_temperature(Lookup& lookup, const SettingClass& current) {
    const std::vector<std::string> keys = keys_of("temperature", lookup.family());
    IntTuple temperatures = current.temperature;
    return take_items(lookup, temperatures,
                      {{plate_key(lookup, keys[0]), plate_key(lookup, keys[1])},
                       {plate_key(lookup, keys[2]), plate_key(lookup, keys[3])}});
}

// A setting that is one number of the slicer's.
Taken take_number(Lookup& lookup, const char* setting) {
    Taken taken;
    const auto found = lookup.first(keys_of(setting, lookup.family()));
    if (!found) {
        return taken;
    }
    taken.keys.push_back(found->key);
    const std::string item = first_item(found->value);
    if (!item.empty() && item.back() == '%') {
        taken.problem = unreadable(
            *found, "is a percentage of another setting, which the import does not work out");
        return taken;
    }
    const auto number = read_real(item);
    if (!number) {
        taken.problem = unreadable(*found, "is not a number");
        return taken;
    }
    taken.value = number_text(*number);
    return taken;
}

// A whole number, rounded from the slicer's.
Taken take_whole_number(Lookup& lookup, const char* setting) {
    Taken taken = take_number(lookup, setting);
    if (taken.value) {
        taken.value = integer_text(std::llround(*read_real(*taken.value)));
    }
    return taken;
}

// The slicer's perimeter width, else its default width (0 means the slicer
// works one out), else the nozzle's diameter × 1.125 rounded to 0.01. A
// percentage is of the nozzle's diameter.
Taken take_line_width(Lookup& lookup, const SettingClass&) {
    const std::vector<std::string> keys = keys_of("def_line_width", lookup.family());
    Taken taken;
    const auto nozzle_found = lookup.find({keys[2]});
    // Plain values rather than an optional, which GCC takes for unset here.
    const std::optional<double> nozzle_number =
        nozzle_found ? number_of(*nozzle_found) : std::nullopt;
    const bool has_nozzle = nozzle_number.has_value();
    const double nozzle = nozzle_number.value_or(0.0);
    const auto is_zero = [](const std::string& value) {
        const auto number = read_real(first_item(value));
        return number && *number == 0.0;
    };
    if (const auto width = lookup.find({keys[0], keys[1]}, is_zero)) {
        taken.keys.push_back(width->key);
        std::string item = first_item(width->value);
        const bool percent = !item.empty() && item.back() == '%';
        if (percent) {
            item.pop_back();
        }
        const auto number = read_real(item);
        if (!number) {
            taken.problem = unreadable(*width, "is not a width");
            return taken;
        }
        if (!percent) {
            taken.value = number_text(*number);
            return taken;
        }
        if (!has_nozzle) {
            taken.problem = unreadable(*width,
                                       "is a percentage of the nozzle diameter, which "
                                       "is not there to read");
            return taken;
        }
        taken.keys.push_back(nozzle_found->key);
        taken.value = number_text(round_to(nozzle * *number / 100, 3));
        return taken;
    }
    if (!nozzle_found) {
        lookup.note_missing(keys);
        return taken;
    }
    taken.keys.push_back(nozzle_found->key);
    if (!has_nozzle) {
        taken.problem = unreadable(*nozzle_found, "is not a number");
        return taken;
    }
    taken.value = number_text(round_to(nozzle * 1.125, 2));
    return taken;
}

Taken take_retract(Lookup& lookup, const SettingClass& current) {
    const std::vector<std::string> keys = keys_of("retract", lookup.family());
    RealTuple retract = current.retract;
    return take_items(lookup, retract, {{keys[0]}, {keys[1]}});
}

// The firmware by the slicer's name for its G-code flavour.
Taken take_firmware(Lookup& lookup, const SettingClass&) {
    static const std::pair<const char*, Firmware> flavours[] = {
        {"marlin", Firmware::Marlin},
        {"marlin2", Firmware::Marlin},
        {"marlinlegacy", Firmware::Marlin},
        {"klipper", Firmware::Klipper},
        {"reprapfirmware", Firmware::RepRapFirmware},
        {"reprap", Firmware::RepRapFirmware},
        {"reprap (reprap)", Firmware::RepRapFirmware},
    };
    Taken taken;
    const auto found = lookup.first(keys_of("firmware", lookup.family()));
    if (!found) {
        return taken;
    }
    taken.keys.push_back(found->key);
    const std::string name = ascii_lower(trim_ascii_space(found->value));
    for (const auto& [flavour, firmware] : flavours) {
        if (name == flavour) {
            taken.value = choice_text(firmware_table, firmware);
            return taken;
        }
    }
    taken.problem = unreadable(*found,
                               "is no firmware this tool writes for (Marlin, Klipper, "
                               "RepRapFirmware)");
    return taken;
}

Taken take_gcode_text(Lookup& lookup, const char* setting, std::vector<std::string>& left) {
    Taken taken;
    const auto found = lookup.first(keys_of(setting, lookup.family()));
    if (!found) {
        return taken;
    }
    taken.keys.push_back(found->key);
    if (!found->value.empty() && found->value.front() == '=') {
        taken.problem = unreadable(*found, "is a formula, which the import does not work out");
        return taken;
    }
    ImportedGcodeText imported = import_gcode_text(found->value, lookup.family());
    for (const std::string& line : imported.left) {
        left.push_back(std::string(setting) + " " + line);
    }
    taken.value = std::move(imported.text);
    return taken;
}

// The value text of a setting as the settings file holds it.
std::string value_text(const SettingClass& config, const std::string& setting) {
    return setting_text(setting_row(setting), config);
}

}  // namespace

std::string one_line_text(const std::string& text) {
    std::string out;
    for (const char c : text) {
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out;
}

SlicerImport import_slicer_values(const SettingClass& current, const SlicerValues& values) {
    SlicerImport out;
    out.slicer = values.slicer;
    out.family = values.family;
    out.result = current;
    Lookup lookup(values, out);
    for (const char* const key : shown_order) {
        const std::string setting = key;
        Taken taken;
        if (setting == "bed_size") {
            taken = take_bed_size(lookup, current);
        } else if (setting == "kinematics") {
            taken = take_kinematics(lookup, current);
        } else if (setting == "temperature") {
            taken = take_temperature(lookup, current);
        } else if (setting == "def_line_width") {
            taken = take_line_width(lookup, current);
        } else if (setting == "retract") {
            taken = take_retract(lookup, current);
        } else if (setting == "firmware") {
            taken = take_firmware(lookup, current);
        } else if (setting == "def_cooling") {
            taken = take_whole_number(lookup, key);
        } else if (setting == "start_gcode" || setting == "end_gcode") {
            taken = take_gcode_text(lookup, key, out.placeholders);
        } else {
            taken = take_number(lookup, key);
        }
        if (!taken.problem.empty()) {
            out.problems.push_back(setting + ": " + taken.problem + "; left as it was");
            continue;
        }
        if (!taken.value) {
            continue;
        }
        std::string keys;
        for (const std::string& key : taken.keys) {
            keys += (keys.empty() ? "" : ", ") + key;
        }
        try {
            set_config_value(out.result, setting, *taken.value, /*strict=*/true);
        } catch (const ConfigReadError& error) {
            out.problems.push_back(std::string(error.what()) + " (from " + keys +
                                   "); left as it was");
            continue;
        }
        const SettingRow& row = setting_row(setting);
        if (const std::vector<SettingFault> faults = row_faults(row, out.result); !faults.empty()) {
            out.problems.push_back(fault_text(faults.front(), key_words(out.result)) + " (from " +
                                   keys + "); left as it was");
            copy_setting(row, current, out.result);
            continue;
        }
        out.rows.push_back(
            {setting, value_text(current, setting), value_text(out.result, setting), keys});
    }
    return out;
}

SlicerImport import_slicer_file(const SettingClass& current, const std::string& path) {
    return import_slicer_values(current, read_slicer_values(path));
}

}  // namespace zelvoth
