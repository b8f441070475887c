/*
 * Reads, writes, resets, copies and compares one setting of the record by the kind its table row
 * holds, visiting the row's SettingKind and reaching the record's member through the kind's member
 * pointer. read_setting turns a value from the settings file or from a person into the member and
 * returns why it does not read, or "". setting_text writes the member back out, and reads_back
 * pairs the two to find values the file would not give back. Factory values come from
 * reset_setting on a new record, so factory_value_text and holds_factory_value compare texts
 * rather than members.
 */
#include "setting_values.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

#include "ascii_text.h"
#include "config_extras.h"
#include "overloaded.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// The length of the tuple number that starts `text`: one or more digits,
// optionally followed by a point and one or more digits; 0 when none does.
std::size_t tuple_number_length(std::string_view text) {
    // Digits must come first and a point counts only with a digit after it: "12.5x" gives 4, "12."
    // gives 2 and ".5" gives 0.
    std::size_t i = 0;
    while (i < text.size() && is_ascii_digit(text[i])) {
        ++i;
    }
    // The i + 1 < size test makes sure a digit can follow the point before it is taken.
    if (i > 0 && i + 1 < text.size() && text[i] == '.' && is_ascii_digit(text[i + 1])) {
        ++i;
        while (i < text.size() && is_ascii_digit(text[i])) {
            ++i;
        }
    }
    return i;
}

// Calls `found` with each tuple number of a value read from the file.
// Everything between numbers (signs, letters, separators) is skipped.
template <class Found>
void for_each_tuple_number(std::string_view value, Found found) {
    // Signs are never part of a number here, so "-1.5, 2" yields "1.5" and "2".
    std::size_t i = 0;
    while (i < value.size()) {
        const std::size_t length = tuple_number_length(value.substr(i));
        // A character that starts no number moves the scan on by one, so the loop always ends.
        if (length == 0) {
            ++i;
            continue;
        }
        found(value.substr(i, length));
        i += length;
    }
}

// Reads every number of a tuple value by `read_item` (the real or the
// integer reading rule). The tuple is replaced only when every item reads.
template <class Item, class ReadItem>
std::string read_tuple(std::string_view value, std::vector<Item>& tuple, ReadItem read_item,
                       const char* item_kind) {
    std::vector<Item> items;
    std::string why;
    // Only the first item that read_item refuses is named; the rest are skipped once `why` is set.
    for_each_tuple_number(value, [&](std::string_view number) {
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
    // Neither a count check nor a partial replacement happens here; the caller checks the count.
    if (why.empty()) {
        tuple = std::move(items);
    }
    return why;
}

// A tuple typed by a person: exactly as many numbers as the factory value
// holds, separated by commas, optionally in parentheses, each one that the
// settings file would read back as the same number (so no sign and no
// exponent). On a fault the tuple is kept and the reason names the form.
template <class Item, class ReadItem>
std::string read_exact_tuple(std::string_view value, std::vector<Item>& tuple,
                             const std::vector<Item>& factory, ReadItem read_item,
                             const char* item_kind) {
    // The message is built up front because every refusal below starts with it, naming the factory
    // count and the factory value as an example.
    const std::string expected = "takes " + std::to_string(factory.size()) + " " + item_kind +
                                 ", such as " + tuple_text(factory);
    std::string_view inside = value;
    // Parentheses are stripped only as a pair, so "(1, 2" keeps its "(" and its first item then
    // fails the plain test.
    if (!inside.empty() && inside.front() == '(' && inside.back() == ')') {
        inside = trim_ascii_space(inside.substr(1, inside.size() - 2));
    }
    std::vector<Item> items;
    while (!inside.empty()) {
        const std::size_t comma = inside.find(',');
        const std::string_view item = trim_ascii_space(inside.substr(0, comma));
        // An item counts only when all of it is one tuple number, which refuses "-1", "1e3", "1."
        // and an empty item between two commas.
        const bool plain = !item.empty() && tuple_number_length(item) == item.size();
        const std::optional<Item> number = plain ? read_item(item) : std::nullopt;
        if (!number) {
            return expected + "; " + quoted_for_message(value) + " holds " +
                   quoted_for_message(item);
        }
        items.push_back(*number);
        // "1, 2," is refused once the text after the last comma trims to nothing; "1,,2" is
        // refused earlier, its empty middle item failing the plain test.
        inside = comma == std::string_view::npos ? std::string_view() : inside.substr(comma + 1);
        if (comma != std::string_view::npos && trim_ascii_space(inside).empty()) {
            return expected + "; " + quoted_for_message(value) + " ends in a comma";
        }
    }
    // An empty value reaches here with no items and is refused as holding 0 unless the factory
    // tuple is empty.
    if (items.size() != factory.size()) {
        return expected + "; " + quoted_for_message(value) + " holds " +
               std::to_string(items.size());
    }
    tuple = std::move(items);
    return "";
}

// Typed values go through the strict reader; file values go through the lenient one, which skips
// anything between numbers.
template <class Tuple>
std::string read_tuple_kind(const Tuple& kind, SettingClass& config, std::string_view value,
                            ValueSource source) {
    using Item = typename decltype(kind.factory)::value_type;
    // Real or integer reading is chosen from the item type of the kind's factory tuple.
    constexpr bool real = std::is_same_v<Item, double>;
    const auto read_item = [](std::string_view text) {
        if constexpr (real) {
            return read_real(text);
        } else {
            return read_integer(text);
        }
    };
    if (source == ValueSource::typed) {
        return read_exact_tuple(value, config.*kind.value, kind.factory, read_item,
                                real ? "numbers (digits with an optional point)" : "whole numbers");
    }
    std::vector<Item> items;
    std::string why = read_tuple(value, items, read_item, real ? "a number" : "a whole number");
    // Only too few items are refused; a file value with more items than the factory keeps them
    // all.
    if (why.empty() && items.size() < kind.factory.size()) {
        // Each item has its place in the window and in the program.
        why = quoted_for_message(value) + " holds " + std::to_string(items.size()) + " of the " +
              std::to_string(kind.factory.size()) + " numbers it needs";
    }
    if (why.empty()) {
        config.*kind.value = std::move(items);
    }
    return why;
}

// The [Config] flag of the file is True when it holds "true"; typed, it is
// True or False. An extra's flag takes the words below in any case.
std::string read_flag(std::string_view value, bool& flag, bool extra, ValueSource source) {
    // Case does not matter anywhere below, since every word is compared with the lower-cased
    // value.
    const std::string lower = ascii_lower(value);
    if (extra) {
        static constexpr const char* yes[] = {"true", "1", "yes", "on"};
        static constexpr const char* no[] = {"false", "0", "no", "off"};
        const auto is = [&lower](const char* word) { return lower == word; };
        if (std::any_of(std::begin(yes), std::end(yes), is)) {
            flag = true;
        } else if (std::any_of(std::begin(no), std::end(no), is)) {
            flag = false;
        } else {
            return quoted_for_message(value) + " is none of True, False, 1, 0, yes, no, on, off";
        }
        return "";
    }
    // A typed [Config] flag must be exactly true or false in any case.
    if (source == ValueSource::typed && lower != "true" && lower != "false") {
        return quoted_for_message(value) + " is neither True nor False";
    }
    // From the file, the flag is True when "true" appears anywhere in the lower-cased value; any
    // other value, empty included, sets False without a fault.
    flag = lower.find("true") != std::string::npos;
    return "";
}

// A choice is one of its list, matched without regard to case and kept in
// the list's spelling.
std::string read_choice(std::string_view value, SettingClass& config, const ChoiceKind& choice) {
    // Matching uses the list held in the record, not the factory list, so a list changed in the
    // record changes what is accepted.
    const std::vector<std::string>& options = config.*choice.options;
    const std::string lower = ascii_lower(value);
    std::string listed;
    for (const std::string& option : options) {
        if (ascii_lower(option) == lower) {
            config.*choice.value = option;
            return "";
        }
        // The list is only gathered while no option matches, so on a miss the message names every
        // option in list order.
        listed += (listed.empty() ? "" : ", ") + option;
    }
    return quoted_for_message(value) + " is not one of " + listed;
}

// Reads `text` (`value`, or what it reads as) as a real that must pass
// `fault` into `out`; returns why `value` does not, leaving `out` as it
// was, or "".
std::string read_checked_real(std::string_view value, std::string_view text,
                              std::string (*fault)(double), double& out) {
    // `text` is what is read and `value` is what messages quote, so a person sees what they typed,
    // not the rewritten text.
    const std::optional<double> number = read_real(text);
    if (!number) {
        return quoted_for_message(value) + " does not read as a number";
    }
    const std::string why = fault(*number);
    if (!why.empty()) {
        return quoted_for_message(value) + " " + why;
    }
    out = *number;
    return "";
}

// Equal values, NaN equal to NaN, and zeros equal only with the same sign.
bool same_real(double a, double b) {
    // NaN equals NaN and 0.0 differs from -0.0, so a record compares equal to its copy and a
    // change of sign counts as a change.
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return a == b && std::signbit(a) == std::signbit(b);
}

bool same_value(double a, double b) {
    return same_real(a, b);
}
bool same_value(const std::optional<double>& a, const std::optional<double>& b) {
    return a.has_value() == b.has_value() && (!a || same_real(*a, *b));
}
bool same_value(const RealTuple& a, const RealTuple& b) {
    // The four-iterator std::equal also refuses tuples of different lengths.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), same_real);
}
// Integers, flags, strings and integer tuples fall to this template; the non-template overloads
// above win for reals.
template <class T>
bool same_value(const T& a, const T& b) {
    return a == b;
}

// A kind's factory value.
template <class Kind>
auto factory_of(const Kind& kind) {
    return kind.factory;
}
std::optional<double> factory_of(const OptionalRealKind&) {
    return std::nullopt;
}
std::string factory_of(const GcodeTextKind&) {
    return "";
}
std::string factory_of(const FilePathKind&) {
    return "";
}
std::string factory_of(const ChoiceKind& kind) {
    // The first entry of the factory list is the factory choice, so that list must not be empty.
    return kind.factory_options.front();
}

// Whether the settings file reads the setting's text back as the same value.
bool reads_back(const SettingRow& row, const SettingClass& config) {
    // Works on a copy so `config` is never changed, and reads as the file does, then requires the
    // same value as well as no fault.
    SettingClass read = config;
    return read_setting(row, read, setting_text(row, config), ValueSource::file).empty() &&
           same_setting(row, read, config);
}

// Each item of a tuple that does not read back: tried in its place among
// items of 0, so the tuple keeps the count the file needs.
template <class Tuple>
std::vector<std::size_t> lost_items(const SettingRow& row, const Tuple& kind,
                                    const SettingClass& config) {
    // Each item is tried with every other item set to 0, so the tuple keeps the count the file
    // needs and only item i can fail to read back.
    std::vector<std::size_t> lost;
    const auto& items = config.*kind.value;
    for (std::size_t i = 0; i < items.size(); ++i) {
        SettingClass alone = config;
        auto& tried = alone.*kind.value;
        for (std::size_t j = 0; j < tried.size(); ++j) {
            tried[j] = j == i ? items[i] : 0;
        }
        if (!reads_back(row, alone)) {
            lost.push_back(i);
        }
    }
    return lost;
}

}  // namespace

// Each branch assigns to the member only after the value reads, so on any fault the member keeps
// its earlier value.
std::string read_setting(const SettingRow& row, SettingClass& config, std::string_view value,
                         ValueSource source) {
    // Only flags read differently in [Extras].
    const bool extra = row.section == SettingSection::extras;
    return std::visit(
        Overloaded{
            [&](const RealKind& real) -> std::string {
                const std::optional<double> number = read_real(value);
                if (!number) {
                    return quoted_for_message(value) + " is not a number";
                }
                config.*real.value = *number;
                return "";
            },
            [&](const IntegerKind& integer) -> std::string {
                const std::optional<std::int64_t> number = read_integer(value);
                if (!number) {
                    return quoted_for_message(value) + " is not a whole number";
                }
                config.*integer.value = *number;
                return "";
            },
            [&](const RealTupleKind& tuple) {
                return read_tuple_kind(tuple, config, value, source);
            },
            [&](const IntTupleKind& tuple) {
                return read_tuple_kind(tuple, config, value, source);
            },
            [&](const FlagKind& flag) {
                return read_flag(value, config.*flag.value, extra, source);
            },
            [&](const ChoiceKind& choice) { return read_choice(value, config, choice); },
            [&](const CheckedRealKind& real) {
                return read_checked_real(value, value, real.fault, config.*real.value);
            },
            [&](const OptionalRealKind& real) -> std::string {
                // An empty value unsets the setting, matching setting_text, which writes an unset
                // one as "".
                if (value.empty()) {
                    (config.*real.value).reset();
                    return "";
                }
                // A decimal comma, as the window's height field takes it.
                std::string text(value);
                // "1,5" reads as 1.5, while a fault message still quotes "1,5".
                std::replace(text.begin(), text.end(), ',', '.');
                double number = 0.0;
                const std::string why = read_checked_real(value, text, real.fault, number);
                if (!why.empty()) {
                    return why;
                }
                config.*real.value = number;
                return "";
            },
            [&](const GcodeTextKind& text) -> std::string {
                // The lines are shaped before the check, so the check sees exactly the text that
                // is stored.
                std::string lines = gcode_text_lines(value);
                if (std::string why = gcode_text_fault(lines); !why.empty()) {
                    return why;
                }
                config.*text.value = std::move(lines);
                return "";
            },
            [&](const FilePathKind& path) -> std::string {
                // The line check comes after path_from_ascii, so the stored text itself holds no
                // line break.
                std::string text = path_from_ascii(trim_ascii_space(value));
                if (text.find_first_of("\r\n") != std::string::npos) {
                    return "a path is one line";
                }
                config.*path.value = std::move(text);
                return "";
            },
        },
        row.kind);
}

// Writes what read_setting reads back from the file: an unset optional real writes "", a choice
// its name as spelled in the list.
std::string setting_text(const SettingRow& row, const SettingClass& config) {
    return std::visit(
        Overloaded{
            [&](const RealKind& real) { return roundtrip_text(config.*real.value); },
            [&](const IntegerKind& integer) { return integer_text(config.*integer.value); },
            [&](const RealTupleKind& tuple) { return tuple_text(config.*tuple.value); },
            [&](const IntTupleKind& tuple) { return tuple_text(config.*tuple.value); },
            [&](const FlagKind& flag) { return boolean_text(config.*flag.value); },
            [&](const ChoiceKind& choice) { return config.*choice.value; },
            [&](const CheckedRealKind& real) { return roundtrip_text(config.*real.value); },
            [&](const OptionalRealKind& real) {
                const std::optional<double>& number = config.*real.value;
                return number ? roundtrip_text(*number) : std::string();
            },
            [&](const GcodeTextKind& text) { return config.*text.value; },
            [&](const FilePathKind& path) { return path_as_ascii(config.*path.value); },
        },
        row.kind);
}

std::string factory_value_text(const SettingRow& row) {
    // A checked real's factory value is written by plain_decimal_text rather than roundtrip_text;
    // every other kind is written from a reset record.
    if (const auto* real = std::get_if<CheckedRealKind>(&row.kind)) {
        return plain_decimal_text(real->factory);
    }
    SettingClass factory;
    reset_setting(row, factory);
    const std::string text = setting_text(row, factory);
    // An empty text, such as G-code lines, a path or an unset real at its factory value, shows as
    // "none".
    return text.empty() ? "none" : text;
}

bool holds_factory_value(const SettingRow& row, const SettingClass& config) {
    SettingClass factory;
    reset_setting(row, factory);
    // Texts are compared, not members, so a choice whose list differs from the factory list but
    // whose name matches still counts as factory.
    return setting_text(row, config) == setting_text(row, factory);
}

void reset_setting(const SettingRow& row, SettingClass& config) {
    std::visit(Overloaded{
                   [&](const ChoiceKind& choice) {
                       // A choice resets its list along with the name, so the name stays one of
                       // the list.
                       config.*choice.value = factory_of(choice);
                       config.*choice.options = choice.factory_options;
                   },
                   [&](const auto& kind) { config.*kind.value = factory_of(kind); },
               },
               row.kind);
}

void copy_setting(const SettingRow& row, const SettingClass& from, SettingClass& to) {
    std::visit(Overloaded{
                   [&](const ChoiceKind& choice) {
                       to.*choice.value = from.*choice.value;
                       to.*choice.options = from.*choice.options;
                   },
                   [&](const auto& kind) { to.*kind.value = from.*kind.value; },
               },
               row.kind);
}

bool same_setting(const SettingRow& row, const SettingClass& a, const SettingClass& b) {
    return std::visit(
        Overloaded{
            [&](const ChoiceKind& choice) {
                // Both the name and the list must match for a choice.
                return a.*choice.value == b.*choice.value && a.*choice.options == b.*choice.options;
            },
            [&](const auto& kind) { return same_value(a.*kind.value, b.*kind.value); },
        },
        row.kind);
}

std::string setting_fault(const SettingRow& row, const SettingClass& config) {
    std::string why;
    // Only checked reals and G-code lines have a check here; every other kind gives "".
    if (const auto* real = std::get_if<CheckedRealKind>(&row.kind)) {
        const double value = config.*real->value;
        if (const std::string fault = real->fault(value); !fault.empty()) {
            why = roundtrip_text(value) + " " + fault;
        }
    } else if (const auto* text = std::get_if<GcodeTextKind>(&row.kind)) {
        if (const std::string fault = gcode_text_fault(config.*text->value); !fault.empty()) {
            why = ": " + fault;
        }
    }
    // A G-code fault starts with ":" and follows the key directly ("key: fault"); a real's fault
    // is set off by a space after the key ("key 12.5 fault").
    return why.empty() ? "" : std::string(row.key) + (why[0] == ':' ? "" : " ") + why;
}

std::vector<std::size_t> items_lost_in_file(const SettingRow& row, const SettingClass& config) {
    // A setting that reads back whole loses nothing; when a tuple fails whole but each item alone
    // reads back, the list comes out empty.
    if (reads_back(row, config)) {
        return {};
    }
    return std::visit(
        Overloaded{
            [&](const RealTupleKind& tuple) { return lost_items(row, tuple, config); },
            [&](const IntTupleKind& tuple) { return lost_items(row, tuple, config); },
            [&](const auto&) { return std::vector<std::size_t>{0}; },
        },
        row.kind);
}

bool holds_lines(const SettingRow& row) {
    // Only G-code text holds several lines.
    return std::holds_alternative<GcodeTextKind>(row.kind);
}

}  // namespace zelvoth
