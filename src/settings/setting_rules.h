// What each setting must hold for a program to be made from it: the rule
// types that the settings table's rows carry, the one check that reads
// them, and the text of a refusal in the words of whoever reads it (the
// command line names keys, the window its labels).
#pragma once

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace zelvoth {

class SettingClass;
struct SettingRow;

// Above this an acceleration is a typo: printers reach a few 10,000 mm/s2.
inline constexpr double max_acceleration = 100'000.0;

// The range of one number: finite, and within `low` (included or not) to
// `high` (included). `what` names the kind of value in a refusal ("a feed
// rate"); a rule without one holds every value.
struct ValueRule {
    const char* what = nullptr;
    double low = -std::numeric_limits<double>::infinity();
    bool low_included = true;
    double high = std::numeric_limits<double>::infinity();
};

// Names a setting, or one item of a tuple, in a refusal.
struct FaultName {
    const SettingRow* row;
    std::optional<std::size_t> item;
};

// The value of a setting or of one item, with its unit unless `unit` is
// false.
struct FaultValue {
    const SettingRow* row;
    std::optional<std::size_t> item;
    bool unit = true;
};

using FaultPiece = std::variant<std::string, FaultName, FaultValue>;

// Why a setting makes no program: the setting (and item) at fault, and the
// message as pieces, so that each reader names settings and shows values
// in its own words.
struct SettingFault {
    const SettingRow* row;
    std::optional<std::size_t> item;
    std::vector<FaultPiece> pieces;
};

// A rule that ties a setting to others: the fault, or none.
using RelationRule = std::optional<SettingFault> (*)(const SettingRow& row,
                                                     const SettingClass& config);

// A row's rule: the range of its value, one for every item of a tuple or
// one per item in order; the items' names, in order; and a rule tying it to
// other settings.
struct SettingRule {
    std::vector<ValueRule> values{};
    std::vector<const char*> items{};
    RelationRule relation = nullptr;
};

// Every fault of `config` by the rules of the settings table, in table
// order: the ranges of every item, or, when they all hold, the relations,
// which tie values that are each within their range. A tuple's missing
// items are not judged here.
std::vector<SettingFault> setting_faults(const SettingClass& config);

// The faults of the one row `row`, its relations included.
std::vector<SettingFault> row_faults(const SettingRow& row, const SettingClass& config);

// The faults that the change of `row` from `before` to `after` brings: the
// row's own, and those of every other row's relation that names `row` and
// held in `before`. Settings taken one after another (an import) judge
// each by this, so a later one cannot break a relation an earlier one kept.
std::vector<SettingFault> change_faults(const SettingRow& row, const SettingClass& before,
                                        const SettingClass& after);

// Every setting the fault names or shows, the one at fault first.
std::vector<const SettingRow*> fault_rows(const SettingFault& fault);

// How a reader names settings and shows their values.
struct FaultWords {
    std::function<std::string(const SettingRow&, std::optional<std::size_t>)> name;
    std::function<std::string(const SettingRow&, std::optional<std::size_t>)> value;
};

// The refusal's text in `words`; a value is followed by its unit.
std::string fault_text(const SettingFault& fault, const FaultWords& words);

// The command line's words: the key, an item's name in parentheses
// ("retract (speed)"), and the value as the settings file writes it.
FaultWords key_words(const SettingClass& config);

// The unit of `row`'s item `item` ("" for none): a tuple whose items have
// units of their own lists them separated by ", ".
std::string item_unit(const SettingRow& row, std::optional<std::size_t> item);

// The name of a tuple's item as the row's rule gives it, or "".
std::string item_name(const SettingRow& row, std::size_t item);

// The relations of the settings table's rows.
std::optional<SettingFault> first_layer_above_bed(const SettingRow& row,
                                                  const SettingClass& config);
std::optional<SettingFault> layer_within_line_width(const SettingRow& row,
                                                    const SettingClass& config);
std::optional<SettingFault> filament_as_thick_as_line(const SettingRow& row,
                                                      const SettingClass& config);
std::optional<SettingFault> fractions_within_one(const SettingRow& row, const SettingClass& config);
std::optional<SettingFault> k_series_has_a_level(const SettingRow& row, const SettingClass& config);
std::optional<SettingFault> k_series_moves(const SettingRow& row, const SettingClass& config);

}  // namespace zelvoth
