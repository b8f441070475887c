/*
 * Maps the settings file's keys onto SettingClass members, and reads and writes their values as
 * text. config_fields lists the fields in file order, each holding its member pointer in a
 * variant. read_field_value visits that variant to choose the rule for a real, whole number,
 * tuple, flag or choice; append_field_value writes the value back the same way. The strict mode is
 * for values a person types: it refuses the loose tuples, odd flags and unknown choices that file
 * reading accepts. A read that returns a reason leaves the member as it was.
 */
#include "config_fields.h"

#include <cstdint>
#include <optional>

#include "ascii_text.h"
#include "keyed_fields.h"
#include "machine_choices.h"
#include "overloaded.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// Calls `found` with each number of a tuple value: one or more digits,
// optionally followed by a point and one or more digits. Everything between
// numbers (signs, letters, separators) is skipped.
template <class Found>
void for_each_tuple_number(std::string_view value, Found found) {
    // Bytes that are not digits are stepped over one at a time. For example, "(0.4, -1.5e3)"
    // yields "0.4", "1.5" and "3".
    std::size_t i = 0;
    while (i < value.size()) {
        if (!is_ascii_digit(value[i])) {
            ++i;
            continue;
        }
        const std::size_t begin = i;
        while (i < value.size() && is_ascii_digit(value[i])) {
            ++i;
        }
        // The point joins the number only when a digit follows it, so "5." yields "5" and the
        // point is skipped.
        if (i + 1 < value.size() && value[i] == '.' && is_ascii_digit(value[i + 1])) {
            ++i;
            while (i < value.size() && is_ascii_digit(value[i])) {
                ++i;
            }
        }
        found(value.substr(begin, i - begin));
    }
}

// Reads every number of a tuple value by `read_item` (the real or the
// integer reading rule). The tuple is replaced only when every item reads.
template <class Item, class ReadItem>
std::string read_tuple(std::string_view value, std::vector<Item>& tuple, ReadItem read_item,
                       const char* item_kind) {
    std::size_t count = 0;
    // A first pass only counts the numbers, so the vector is sized once before the second pass
    // reads them.
    for_each_tuple_number(value, [&](std::string_view) { ++count; });
    std::vector<Item> items;
    items.reserve(count);
    std::string why;
    for_each_tuple_number(value, [&](std::string_view number) {
        // After the first refusal the rest are ignored, so the reason names the first number the
        // rule would not take.
        if (!why.empty()) {
            return;
        }
        if (const std::optional<Item> item = read_item(number)) {
            items.push_back(*item);
        } else {
            why = quoted_for_message(value) + " holds " + quoted_for_message(number) +
                  ", which is not " + item_kind;
        }
    });
    // A value with no digits gives an empty tuple, and that empty tuple replaces the old one.
    if (why.empty()) {
        tuple = std::move(items);
    }
    return why;
}

// Whether `text` is a tuple number as the settings file finds it: one or
// more digits, optionally a point and one or more digits.
bool is_plain_tuple_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && is_ascii_digit(text[i])) {
        ++i;
    }
    // For example, "12.5" passes, while ".5", "5.", "-2" and "1e3" fail.
    if (i == 0) {
        return false;
    }
    if (i < text.size() && text[i] == '.') {
        const std::size_t fraction = ++i;
        while (i < text.size() && is_ascii_digit(text[i])) {
            ++i;
        }
        // A point must have at least one digit after it.
        if (i == fraction) {
            return false;
        }
    }
    return i == text.size();
}

// A tuple typed by a person: exactly as many numbers as the factory value
// holds, separated by commas, optionally in parentheses, each one that the
// settings file would read back as the same number (so no sign and no
// exponent). On a fault the tuple is kept and the reason names the form.
template <class Item, class ReadItem>
std::string read_exact_tuple(std::string_view value, std::vector<Item>& tuple,
                             const std::vector<Item>& factory, ReadItem read_item,
                             const char* item_kind) {
    // Built once and placed at the front of every reason below, so each fault also shows the
    // expected form.
    const std::string expected = "takes " + std::to_string(factory.size()) + " " + item_kind +
                                 ", such as " + tuple_text(factory);
    std::string_view inside = value;
    // The parentheses are removed only as a pair; "(1, 2" keeps its "(" and fails on the item
    // "(1".
    if (!inside.empty() && inside.front() == '(' && inside.back() == ')') {
        inside = trim_ascii_space(inside.substr(1, inside.size() - 2));
    }
    std::vector<Item> items;
    while (!inside.empty()) {
        const std::size_t comma = inside.find(',');
        // With no comma, substr takes the rest as the last item. An empty item, as in "1,,2",
        // fails the plain-number check.
        const std::string_view item = trim_ascii_space(inside.substr(0, comma));
        const std::optional<Item> number =
            is_plain_tuple_number(item) ? read_item(item) : std::nullopt;
        if (!number) {
            return expected + "; " + quoted_for_message(value) + " holds " +
                   quoted_for_message(item);
        }
        items.push_back(*number);
        inside = comma == std::string_view::npos ? std::string_view() : inside.substr(comma + 1);
        // For example, "1, 2," stops here after reading 2, rather than failing on an empty item.
        if (comma != std::string_view::npos && trim_ascii_space(inside).empty()) {
            return expected + "; " + quoted_for_message(value) + " ends in a comma";
        }
    }
    // For example, against a two-number factory value, "1, 2, 3" ends "holds 3". An empty value
    // reads no items and ends "holds 0".
    if (items.size() != factory.size()) {
        return expected + "; " + quoted_for_message(value) + " holds " +
               std::to_string(items.size());
    }
    tuple = std::move(items);
    return "";
}

std::string read_flag(std::string_view value, bool& flag, bool strict) {
    // Case is ignored in both modes, so strict takes "TRUE". Lenient sets true for any text
    // containing "true" and false for anything else, such as "1".
    const std::string lower = ascii_lower(value);
    if (strict && lower != "true" && lower != "false") {
        return quoted_for_message(value) + " is neither True nor False";
    }
    flag = lower.find("true") != std::string::npos;
    return "";
}

std::string read_choice(std::string_view value, SettingClass& config, const ChoiceMember& choice,
                        bool strict) {
    // The options come from the record being filled, and a match must be exact, case included.
    const std::vector<std::string>& options = config.*choice.options;
    for (const std::string& option : options) {
        if (option == value) {
            config.*choice.value = option;
            return "";
        }
    }
    if (strict) {
        std::string listed;
        for (const std::string& option : options) {
            listed += (listed.empty() ? "" : ", ") + option;
        }
        return quoted_for_message(value) + " is not one of " + listed;
    }
    // Lenient reading never fails here: an unknown choice takes the factory choice instead of
    // keeping the earlier value.
    config.*choice.value = choice.factory_choice;
    return "";
}

}  // namespace

const std::array<ConfigField, 24>& config_fields() {
    // The order is the order of lines in the file, and each comment is written verbatim above its
    // key.
    static const std::array<ConfigField, 24> fields = {{
        {"speed_slow", "# slow speed for calibration pattern", &SettingClass::speed_slow},
        {"speed_fast", "# fast speed for calibrtion pattern", &SettingClass::speed_fast},
        {"k_start", "# start values for k-factor calibration", &SettingClass::k_start},
        {"k_end", "# stop values for k-factor calibration", &SettingClass::k_end},
        {"k_step", "# step values for k-factor calibration", &SettingClass::k_step},
        {"layers_per_k", "# number of layers printed with any specific k-factor",
         &SettingClass::layers_per_k},
        {"z_offset", "# z-offset", &SettingClass::z_offset},
        {"size", "# (x, y) size of the pattern", &SettingClass::size},
        {"retract", "# (length, speed) for retractions", &SettingClass::retract},
        {"bed_size", "# (x, y, z) size of the bed", &SettingClass::bed_size},
        {"temperature", "# (hotend, bed) temperatures", &SettingClass::temperature},
        {"path_spd_fractions", "# fractions for pattern parts printed with slow and fast speeds",
         &SettingClass::path_spd_fractions},
        {"retract_at_layer_change", "# retract at layer change",
         &SettingClass::retract_at_layer_change},
        {"double_perimeter", "# print test with two perimeters instead of one",
         &SettingClass::double_perimeter},
        {"use_abl", "# adds autoleveling to start g-code", &SettingClass::use_ABL},
        {"abl_type", "# gcode to start abl",
         ChoiceMember{&SettingClass::ABL_type, &SettingClass::ABL_type_list,
                      factory_text(abl_type_table)}},
        {"firmware", "# firmware type",
         ChoiceMember{&SettingClass::firmware, &SettingClass::firmware_list,
                      factory_text(firmware_table)}},
        {"kinematics", "# kinematics type",
         ChoiceMember{&SettingClass::kinematics, &SettingClass::kinematics_list,
                      factory_text(kinematics_table)}},
        {"def_fil_dia", "# filament diameter in mm", &SettingClass::def_fil_dia},
        {"def_line_width", "# line width", &SettingClass::def_line_width},
        {"def_layer", "# layer height", &SettingClass::def_layer},
        {"def_speed_print", "# default printing speed (first layer, etc.)",
         &SettingClass::def_speed_print},
        {"def_speed_travel", "# defauld travel speed", &SettingClass::def_speed_travel},
        {"def_cooling", "# part cooling fan speed (0-100%)", &SettingClass::def_cooling},
    }};
    return fields;
}

const ConfigField* find_config_field(std::string_view key) {
    return find_keyed_field(config_fields(), key);
}

std::string read_field_value(const ConfigField& field, SettingClass& config, std::string_view value,
                             bool strict) {
    // The variant's alternative picks the lambda, and the member's type decides which reading rule
    // applies.
    return std::visit(
        Overloaded{
            [&](double SettingClass::*real) -> std::string {
                const std::optional<double> number = read_real(value);
                if (!number) {
                    return quoted_for_message(value) + " is not a number";
                }
                // The member is written only once the text has read as a number.
                config.*real = *number;
                return "";
            },
            [&](std::int64_t SettingClass::*integer) -> std::string {
                const std::optional<std::int64_t> number = read_integer(value);
                if (!number) {
                    return quoted_for_message(value) + " is not a whole number";
                }
                config.*integer = *number;
                return "";
            },
            [&](RealTuple SettingClass::*tuple) {
                if (strict) {
                    // A default-constructed record supplies the factory tuple, whose size sets the
                    // count required and whose text appears in the reason.
                    return read_exact_tuple(value, config.*tuple, SettingClass().*tuple, read_real,
                                            "numbers (digits with an optional point)");
                }
                // Lenient reading takes any count of numbers and ignores signs and separators.
                return read_tuple(value, config.*tuple, read_real, "a number");
            },
            [&](IntTuple SettingClass::*tuple) {
                if (strict) {
                    return read_exact_tuple(value, config.*tuple, SettingClass().*tuple,
                                            read_integer, "whole numbers");
                }
                return read_tuple(value, config.*tuple, read_integer, "a whole number");
            },
            [&](bool SettingClass::*flag) { return read_flag(value, config.*flag, strict); },
            [&](const ChoiceMember& choice) { return read_choice(value, config, choice, strict); },
        },
        field.member);
}

void append_field_value(const ConfigField& field, const SettingClass& config, std::string& out) {
    // Each alternative writes the text form that the matching reading rule takes back, so a
    // written file reads back into the same fields.
    std::visit(
        Overloaded{
            [&](double SettingClass::*real) { append_roundtrip_text(out, config.*real); },
            [&](std::int64_t SettingClass::*integer) { out += integer_text(config.*integer); },
            [&](RealTuple SettingClass::*tuple) { out += tuple_text(config.*tuple); },
            [&](IntTuple SettingClass::*tuple) { out += tuple_text(config.*tuple); },
            [&](bool SettingClass::*flag) { out += boolean_text(config.*flag); },
            [&](const ChoiceMember& choice) { out += config.*choice.value; },
        },
        field.member);
}

}  // namespace zelvoth
