#include "slicer_import.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "ascii_text.h"
#include "bed_outline.h"
#include "config_extras.h"
#include "machine_choices.h"
#include "overloaded.h"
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
    const SlicerKey* key;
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

// The order in which the keys of one item are tried.
int rank_of(SlicerRole role) {
    switch (role) {
        case SlicerRole::filament:
            return 0;
        case SlicerRole::first_layer:
            return 1;
        case SlicerRole::nozzle:
            return 3;
        default:
            return 2;
    }
}

// OrcaSlicer and Bambu Studio keep the bed's temperatures per build plate;
// the plate chosen names the keys.
std::string plate_key(const SlicerValues& values, const std::string& key) {
    if (values.family != SlicerFamily::orca) {
        return key;
    }
    static const std::pair<const char*, const char*> plates[] = {
        {"Cool Plate", "cool_plate_temp"},
        {"Engineering Plate", "eng_plate_temp"},
        {"Textured PEI Plate", "textured_plate_temp"},
    };
    const std::string* plate = values.find("curr_bed_type");
    const std::string hot = "hot_plate_temp";
    for (const auto& [name, prefix] : plates) {
        if (plate && *plate == name && key.rfind(hot, 0) == 0) {
            return prefix + key.substr(hot.size());
        }
    }
    return key;
}

// The keys of one setting in the file's family, with what the file holds.
class Lookup {
public:
    Lookup(const SlicerValues& values, const std::vector<SlicerKey>& keys, SlicerImport& out)
        : values_(values), keys_(keys), out_(out) {}

    SlicerFamily family() const { return values_.family; }

    const std::map<std::string, std::string>& all() const { return values_.values; }

    // The keys that give item `item`, in the order they are tried.
    std::vector<const SlicerKey*> of_item(std::size_t item) const {
        std::vector<const SlicerKey*> keys;
        for (const SlicerKey& key : keys_) {
            if (key.item == item || (key.role == SlicerRole::bed_outline && item < 2)) {
                keys.push_back(&key);
            }
        }
        std::stable_sort(keys.begin(), keys.end(), [](const SlicerKey* a, const SlicerKey* b) {
            return rank_of(a->role) < rank_of(b->role);
        });
        return keys;
    }

    std::size_t items() const {
        std::size_t count = 0;
        for (const SlicerKey& key : keys_) {
            count = std::max(count, key.role == SlicerRole::bed_outline ? 2 : key.item + 1);
        }
        return count;
    }

    std::optional<Found> find(const SlicerKey& key) const {
        const std::string* value = values_.find(plate_key(values_, key.key));
        if (!value) {
            return std::nullopt;
        }
        return Found{&key, *value};
    }

    // The name a key has in this file (a build plate's own).
    std::string name(const SlicerKey& key) const { return plate_key(values_, key.key); }

    // The keys of `keys` that the file lacks, where none of them served; a
    // filament's own value is no loss. Several settings may look for the
    // same key; it is listed once.
    void note_missing(const std::vector<const SlicerKey*>& keys) {
        for (const SlicerKey* key : keys) {
            const std::string named = name(*key);
            if (key->role != SlicerRole::filament && !values_.find(named) &&
                std::find(out_.missing.begin(), out_.missing.end(), named) == out_.missing.end()) {
                out_.missing.push_back(named);
            }
        }
    }

    void remark(const std::string& setting, const std::string& text) {
        out_.remarks.push_back({setting, text});
    }

private:
    const SlicerValues& values_;
    const std::vector<SlicerKey>& keys_;
    SlicerImport& out_;
};

// A value that does not read, as the import names it.
std::string unreadable(const Lookup& lookup, const Found& found, const std::string& what) {
    return lookup.name(*found.key) + " " + quoted_for_message(found.value) + " " + what;
}

// The first item of a per-extruder list "a,b".
std::string first_item(const std::string& value) {
    return std::string(trim_ascii_space(value.substr(0, value.find(','))));
}

// A filament's value that is not set: it leaves the printer's.
bool unset(const std::string& value) {
    const std::string item = first_item(value);
    return item.empty() || item == "nil";
}

// `value` rounded to `decimals` places, as near to the decimal as a double is.
double round_to(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

// One number of a setting, from the keys of its item.
struct Number {
    std::optional<double> value;
    std::vector<std::string> keys;
    std::string problem;
};

// A line width of the slicer's: a percentage is of the nozzle's diameter.
Number width_number(const Lookup& lookup, const Found& width,
                    const std::vector<const SlicerKey*>& keys) {
    std::string item = first_item(width.value);
    const bool percent = !item.empty() && item.back() == '%';
    if (percent) {
        item.pop_back();
    }
    const auto number = read_real(item);
    if (!number) {
        return {std::nullopt, {}, unreadable(lookup, width, "is not a width")};
    }
    if (!percent) {
        return {number, {lookup.name(*width.key)}, ""};
    }
    for (const SlicerKey* key : keys) {
        if (key->role != SlicerRole::nozzle) {
            continue;
        }
        if (const auto nozzle = lookup.find(*key)) {
            if (const auto diameter = read_real(first_item(nozzle->value))) {
                return {round_to(*diameter * *number / 100, 3),
                        {lookup.name(*width.key), lookup.name(*key)},
                        ""};
            }
        }
    }
    return {std::nullopt,
            {},
            unreadable(lookup, width,
                       "is a percentage of the nozzle diameter, which is not there to read")};
}

// The number of item `item`: a filament's own value that is set, else the
// first layer's, else the value itself or a width (0 leaves it to the
// slicer), else the nozzle's diameter × 1.125 rounded to 0.01.
Number item_number(Lookup& lookup, const std::string& setting, std::size_t item) {
    const std::vector<const SlicerKey*> keys = lookup.of_item(item);
    for (const SlicerKey* key : keys) {
        const auto found = lookup.find(*key);
        if (!found) {
            continue;
        }
        const std::string text = first_item(found->value);
        switch (key->role) {
            case SlicerRole::filament: {
                if (unset(found->value)) {
                    continue;
                }
                const auto number = read_real(text);
                if (!number) {
                    return {std::nullopt, {}, unreadable(lookup, *found, "is not a number")};
                }
                for (const SlicerKey* printer : keys) {
                    const auto own = lookup.find(*printer);
                    if (printer->role == SlicerRole::value && own) {
                        lookup.remark(setting, "the filament's " + lookup.name(*key) + " " + text +
                                                   " over the printer's " + lookup.name(*printer) +
                                                   " " + first_item(own->value) +
                                                   ", as the slicer prints it");
                        break;
                    }
                }
                return {number, {lookup.name(*key)}, ""};
            }
            case SlicerRole::width: {
                const auto number = read_real(text);
                if (number && *number == 0.0) {
                    continue;
                }
                return width_number(lookup, *found, keys);
            }
            case SlicerRole::nozzle: {
                const auto number = read_real(text);
                if (!number) {
                    return {std::nullopt, {}, unreadable(lookup, *found, "is not a number")};
                }
                return {round_to(*number * 1.125, 2), {lookup.name(*key)}, ""};
            }
            default: {
                if (!text.empty() && text.back() == '%') {
                    return {std::nullopt,
                            {},
                            unreadable(lookup, *found,
                                       "is a percentage of another setting, which the import "
                                       "does not work out")};
                }
                const auto number = read_real(text);
                if (!number || !std::isfinite(*number)) {
                    return {std::nullopt, {}, unreadable(lookup, *found, "is not a number")};
                }
                return {number, {lookup.name(*key)}, ""};
            }
        }
    }
    lookup.note_missing(keys);
    return {};
}

// A key of `role` that the file holds.
std::optional<Found> found_of_role(const Lookup& lookup, const std::vector<SlicerKey>& keys,
                                   SlicerRole role) {
    for (const SlicerKey& key : keys) {
        if (key.role == role) {
            if (auto found = lookup.find(key)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

std::string point_text(BedPoint point) {
    return plain_decimal_text(point.x) + ", " + plain_decimal_text(point.y);
}

// The bed Zelvoth keeps inside a slicer's outline: the outline itself when
// it is a rectangle, else the largest circle (a round bed: a Delta's) or
// centred rectangle inside it, which the report names, as it names a bed
// that does not start at 0, 0.
BedInside bed_inside(Lookup& lookup, const std::string& setting, const Found& found,
                     const std::vector<BedPoint>& outline) {
    const std::string name = lookup.name(*found.key);
    const bool round = outline_is_round(outline);
    const BedInside bed = round ? circle_inside(outline) : rectangle_inside(outline);
    if (!outline_is_rectangle(outline)) {
        lookup.remark(setting,
                      "the slicer's " + name + " has " + std::to_string(outline.size()) +
                          " corners; " +
                          (round ? "for a Delta the largest circle inside it, " +
                                       plain_decimal_text(bed.width) + " mm across"
                                 : "for a Cartesian the largest centred rectangle inside it, " +
                                       plain_decimal_text(bed.width) + " x " +
                                       plain_decimal_text(bed.depth) + " mm"));
    }
    if (std::abs(bed.origin.x) >= 0.005 || std::abs(bed.origin.y) >= 0.005) {
        lookup.remark(setting,
                      "the slicer's " + name + " puts the bed's " + (round ? "centre" : "corner") +
                          " at " + point_text(bed.origin) +
                          ", not 0, 0, where Zelvoth places the print from; check that it lands "
                          "on the bed");
    }
    return bed;
}

// A tuple whose items each come from the keys of their item; an item the
// file lacks keeps its value in `items`, which holds the result. A bed
// outline gives the first two.
template <class Item>
Taken take_tuple(Lookup& lookup, const std::string& setting, const std::vector<SlicerKey>& keys,
                 std::vector<Item> items) {
    items.resize(std::max(items.size(), lookup.items()), Item{});
    Taken taken;
    std::size_t first = 0;
    if (const auto outline_found = found_of_role(lookup, keys, SlicerRole::bed_outline)) {
        const auto outline = read_bed_outline(outline_found->value);
        if (!outline) {
            taken.problem =
                unreadable(lookup, *outline_found, "is not a bed outline of points XxY");
            return taken;
        }
        const BedInside bed = bed_inside(lookup, setting, *outline_found, *outline);
        items[0] = static_cast<Item>(bed.width);
        items[1] = static_cast<Item>(bed.depth);
        taken.keys.push_back(lookup.name(*outline_found->key));
        first = 2;
    } else {
        for (const SlicerKey& key : keys) {
            if (key.role == SlicerRole::bed_outline) {
                lookup.note_missing({&key});
                first = 2;
            }
        }
    }
    for (std::size_t i = first; i < lookup.items(); ++i) {
        const Number number = item_number(lookup, setting, i);
        if (!number.problem.empty()) {
            return {std::nullopt, {}, number.problem};
        }
        if (!number.value) {
            continue;
        }
        // Cura writes whole temperatures as reals ("215.0"). Beyond 2^53 a
        // real no longer names one whole number, and rounding it would
        // wrap to a value the file never held.
        if constexpr (std::is_integral_v<Item>) {
            if (!(std::fabs(*number.value) < largest_exact_whole)) {
                return {std::nullopt,
                        {},
                        number.keys.front() + " " + roundtrip_text(*number.value) +
                            " is too large for a whole number"};
            }
            items[i] = static_cast<Item>(std::llround(*number.value));
        } else {
            items[i] = static_cast<Item>(*number.value);
        }
        taken.keys.insert(taken.keys.end(), number.keys.begin(), number.keys.end());
    }
    if (!taken.keys.empty()) {
        taken.value = tuple_text(items);
    }
    return taken;
}

Taken taken_number(const Number& number, std::string (*text)(double)) {
    if (!number.problem.empty() || !number.value) {
        return {std::nullopt, {}, number.problem};
    }
    return {text(*number.value), number.keys, ""};
}

// The firmware by the slicer's name for its G-code flavour. In Slic3r's
// descendants "reprap" is RepRap/Sprinter firmware, whose G-code is
// Marlin's; in Cura it names RepRapFirmware, and Marlin is "RepRap
// (Marlin/Sprinter)".
struct Flavour {
    const char* name;  // in lower case
    bool cura;
    Firmware firmware;
    const char* remark;
};

constexpr Flavour flavours[] = {
    {"marlin", false, Firmware::Marlin, nullptr},
    {"marlin2", false, Firmware::Marlin, nullptr},
    {"marlinlegacy", false, Firmware::Marlin, nullptr},
    {"klipper", false, Firmware::Klipper, nullptr},
    {"reprapfirmware", false, Firmware::RepRapFirmware, nullptr},
    {"reprap", false, Firmware::Marlin, "RepRap/Sprinter: taken as Marlin"},
    {"marlin", true, Firmware::Marlin, nullptr},
    {"reprap (marlin/sprinter)", true, Firmware::Marlin, nullptr},
    {"reprap", true, Firmware::RepRapFirmware, nullptr},
    {"reprap (reprap)", true, Firmware::RepRapFirmware, nullptr},
};

Taken take_firmware(Lookup& lookup, const std::string& setting, const Found& found) {
    const std::string name = ascii_lower(trim_ascii_space(found.value));
    const bool cura = lookup.family() == SlicerFamily::cura;
    for (const Flavour& flavour : flavours) {
        if (flavour.cura == cura && name == flavour.name) {
            if (flavour.remark) {
                lookup.remark(setting, lookup.name(*found.key) + " " +
                                           quoted_for_message(found.value) + " is " +
                                           flavour.remark);
            }
            return {choice_text(firmware_table, flavour.firmware), {lookup.name(*found.key)}, ""};
        }
    }
    return {std::nullopt,
            {lookup.name(*found.key)},
            unreadable(lookup, found,
                       "is no firmware this tool writes for (Marlin, Klipper, RepRapFirmware)")};
}

// The first of `keys` the file holds; when it holds none, they are noted
// as missing.
std::optional<Found> first_found(Lookup& lookup, const std::vector<SlicerKey>& keys) {
    for (const SlicerKey& key : keys) {
        if (std::optional<Found> found = lookup.find(key)) {
            return found;
        }
    }
    std::vector<const SlicerKey*> all;
    for (const SlicerKey& key : keys) {
        all.push_back(&key);
    }
    lookup.note_missing(all);
    return std::nullopt;
}

// A choice from its one key: the kinematics from the bed's outline or
// form, the firmware from the flavour.
Taken take_choice(Lookup& lookup, const std::string& setting, const std::vector<SlicerKey>& keys) {
    const std::optional<Found> found = first_found(lookup, keys);
    if (!found) {
        return {};
    }
    const std::string key = lookup.name(*found->key);
    switch (found->key->role) {
        case SlicerRole::bed_outline: {
            const auto outline = read_bed_outline(found->value);
            if (!outline) {
                return {std::nullopt,
                        {key},
                        unreadable(lookup, *found, "is not a bed outline of points XxY")};
            }
            return {
                choice_text(kinematics_table,
                            outline_is_round(*outline) ? Kinematics::Delta : Kinematics::Cartesian),
                {key},
                ""};
        }
        case SlicerRole::bed_form:
            if (found->value != "elliptic" && found->value != "rectangular") {
                return {std::nullopt,
                        {key},
                        unreadable(lookup, *found, "is neither rectangular nor elliptic")};
            }
            return {
                choice_text(kinematics_table,
                            found->value == "elliptic" ? Kinematics::Delta : Kinematics::Cartesian),
                {key},
                ""};
        case SlicerRole::flavour:
            return take_firmware(lookup, setting, *found);
        default:
            throw std::logic_error("the slicer keys of " + setting + " give no choice");
    }
}

// Run for the print that `print` (the settings taken so far) makes.
Taken take_gcode_text(Lookup& lookup, const std::string& setting,
                      const std::vector<SlicerKey>& keys, const SettingClass& print,
                      std::vector<std::string>& left) {
    const std::optional<Found> found = first_found(lookup, keys);
    if (!found) {
        return {};
    }
    Taken taken{std::nullopt, {lookup.name(*found->key)}, ""};
    if (!found->value.empty() && found->value.front() == '=') {
        taken.problem =
            unreadable(lookup, *found, "is a formula, which the import does not work out");
        return taken;
    }
    ImportedGcodeText imported =
        import_gcode_text(found->value, lookup.family(), lookup.all(), print);
    for (const std::string& line : imported.left) {
        left.push_back(setting + " " + line);
    }
    taken.value = std::move(imported.text);
    return taken;
}

std::string whole_number_text(double value) {
    return integer_text(std::llround(value));
}

// The setting of `row` from the keys of its family, by its kind.
Taken take_setting(Lookup& lookup, const SettingRow& row, const SettingClass& current,
                   SlicerImport& out) {
    const std::string setting = row.key;
    const std::vector<SlicerKey>& keys = row.slicer.of(lookup.family());
    return std::visit(
        Overloaded{
            [&](const IntegerKind&) {
                return taken_number(item_number(lookup, setting, 0), whole_number_text);
            },
            [&](const RealTupleKind& kind) {
                return take_tuple(lookup, setting, keys, current.*kind.value);
            },
            [&](const IntTupleKind& kind) {
                return take_tuple(lookup, setting, keys, current.*kind.value);
            },
            [&](const ChoiceKind&) { return take_choice(lookup, setting, keys); },
            [&](const GcodeTextKind&) {
                return take_gcode_text(lookup, setting, keys, out.result, out.placeholders);
            },
            [&](const FlagKind&) -> Taken {
                throw std::logic_error("the import takes no flag from a slicer: " + setting);
            },
            // A real, checked or not, and one that may be unset.
            [&](const auto&) {
                return taken_number(item_number(lookup, setting, 0), roundtrip_text);
            },
        },
        row.kind);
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
    for (const SettingRow& row : setting_rows()) {
        const std::vector<SlicerKey>& keys = row.slicer.of(values.family);
        if (keys.empty()) {
            continue;
        }
        const std::string setting = row.key;
        Lookup lookup(values, keys, out);
        const Taken taken = take_setting(lookup, row, current, out);
        if (!taken.problem.empty()) {
            out.problems.push_back(setting + ": " + taken.problem + "; left as it was");
            continue;
        }
        if (!taken.value) {
            continue;
        }
        std::string joined;
        for (const std::string& key : taken.keys) {
            joined += (joined.empty() ? "" : ", ") + key;
        }
        const SettingClass before = out.result;
        try {
            set_config_value(out.result, setting, *taken.value, /*strict=*/true);
        } catch (const ConfigReadError& error) {
            out.problems.push_back(std::string(error.what()) + " (from " + joined +
                                   "); left as it was");
            continue;
        }
        if (const std::vector<SettingFault> faults = change_faults(row, before, out.result);
            !faults.empty()) {
            // A relation of another row names that row first; say which one is left.
            const std::string whose = faults.front().row == &row ? "" : setting + ": ";
            out.problems.push_back(whose + fault_text(faults.front(), key_words(out.result)) +
                                   " (from " + joined + "); left as it was");
            copy_setting(row, before, out.result);
            continue;
        }
        out.rows.push_back(
            {setting, setting_text(row, current), setting_text(row, out.result), joined});
    }
    return out;
}

SlicerImport import_slicer_file(const SettingClass& current, const std::string& path) {
    return import_slicer_values(current, read_slicer_values(path));
}

}  // namespace zelvoth
