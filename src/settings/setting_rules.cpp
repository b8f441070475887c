/*
 * Checks a settings record against the rules carried by the settings table's rows, and turns each
 * refusal into text. Each row's numbers are pulled from the record according to its kind and
 * tested against the row's value ranges. Only when those ranges hold do the relation functions
 * run; these compare settings with one another and build a fault as pieces that name rows and show
 * their values. fault_text then joins the pieces using whichever FaultWords the reader supplies,
 * and key_words supplies the command line's. change_faults keeps only the relation faults that a
 * single change newly brings.
 */
#include "setting_rules.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include "overloaded.h"
#include "setting_table.h"
#include "setting_values.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// Room for the rounding of three fractions that are meant to add up to 1.
constexpr double fraction_sum_slack = 1e-9;

// The numbers a row holds, one per item; none for a row that holds no
// number or an unset one.
std::vector<double> numbers_of(const SettingRow& row, const SettingClass& config) {
    // Any kind not listed here, such as the table's flag, choice, g-code text and file path rows,
    // falls to the generic lambda and yields no numbers, so value_faults never judges it, whatever
    // its rule holds.
    return std::visit(
        Overloaded{
            [&](const RealKind& kind) { return std::vector<double>{config.*kind.value}; },
            [&](const CheckedRealKind& kind) { return std::vector<double>{config.*kind.value}; },
            [&](const IntegerKind& kind) {
                return std::vector<double>{static_cast<double>(config.*kind.value)};
            },
            [&](const RealTupleKind& kind) { return config.*kind.value; },
            [&](const IntTupleKind& kind) {
                std::vector<double> numbers;
                for (std::int64_t item : config.*kind.value) {
                    numbers.push_back(static_cast<double>(item));
                }
                return numbers;
            },
            [&](const OptionalRealKind& kind) {
                const std::optional<double>& value = config.*kind.value;
                // An unset optional gives no numbers, so it cannot be out of range; a set one is
                // judged like any real.
                return value ? std::vector<double>{*value} : std::vector<double>{};
            },
            [](const auto&) { return std::vector<double>{}; },
        },
        row.kind);
}

bool is_tuple(const SettingRow& row) {
    return std::holds_alternative<RealTupleKind>(row.kind) ||
           std::holds_alternative<IntTupleKind>(row.kind);
}

// Only tuple rows report an item index. A single-valued row's fault therefore names the setting
// alone, so key_words prints "speed_slow" and not "speed_slow (item 1)".
std::optional<std::size_t> item_of(const SettingRow& row, std::size_t index) {
    return is_tuple(row) ? std::optional<std::size_t>(index) : std::nullopt;
}

// NaN and the infinities break every rule, even one with no bounds, because the finiteness test
// comes first. With size_rule (low 0, excluded), 0 breaks and 0.001 holds; with layer_rule (low
// 0.01, included), 0.01 itself holds.
bool breaks(const ValueRule& rule, double value) {
    return !std::isfinite(value) || value < rule.low || (value == rule.low && !rule.low_included) ||
           value > rule.high;
}

// What the rule asks for: "from 0.1 to 10000 mm/s", "above 0 mm", "0 or
// more", "at most 100000 mm/s2", "a finite number".
std::string range_text(const ValueRule& rule, const std::string& unit) {
    // The unit gets a leading blank only when there is one. The "or more" wording below carries no
    // unit, so the temperature rule {low 0} reads "0 or more".
    const std::string with_unit = unit.empty() ? "" : " " + unit;
    const bool has_low = std::isfinite(rule.low);
    // A rule with an excluded low and a high, like filament_rule (0 excluded, 10), reads "above 0
    // and at most 10 mm".
    if (has_low && std::isfinite(rule.high)) {
        return rule.low_included ? "from " + plain_decimal_text(rule.low) + " to " +
                                       plain_decimal_text(rule.high) + with_unit
                                 : "above " + plain_decimal_text(rule.low) + " and at most " +
                                       plain_decimal_text(rule.high) + with_unit;
    }
    if (has_low) {
        return rule.low_included ? plain_decimal_text(rule.low) + " or more"
                                 : "above " + plain_decimal_text(rule.low) + with_unit;
    }
    if (std::isfinite(rule.high)) {
        return "at most " + plain_decimal_text(rule.high) + with_unit;
    }
    return "a finite number";
}

// The message reads "<name> is <value>: <what> must be <range>". The unit is the single item's, so
// a retraction speed gives "mm/s" and not the row's whole "mm, mm/s".
SettingFault value_fault(const SettingRow& row, std::optional<std::size_t> item,
                         const ValueRule& rule) {
    return {&row,
            item,
            {FaultName{&row, item}, std::string(" is "), FaultValue{&row, item},
             ": " + std::string(rule.what) + " must be " + range_text(rule, item_unit(row, item))}};
}

// Relations use this to step aside when an input is NaN or infinite. Such a value breaks the range
// of its own row, and that range check reports it instead.
bool all_finite(const std::vector<double>& numbers) {
    for (double number : numbers) {
        if (!std::isfinite(number)) {
            return false;
        }
    }
    return true;
}

// The faults of each item's range.
std::vector<SettingFault> value_faults(const SettingRow& row, const SettingClass& config) {
    std::vector<SettingFault> faults;
    const SettingRule& rule = row.rule;
    const std::vector<double> numbers = numbers_of(row, config);
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // One rule for every item, or one per item in order.
        const std::size_t at = rule.values.size() == 1 ? 0 : i;
        // An item beyond the list of rules, or a rule whose what is null, is not judged; a row
        // with an empty values list is never judged. retract's two rules test length and speed in
        // turn, while bed_size's single size_rule tests X, Y and Z alike.
        if (at < rule.values.size() && rule.values[at].what != nullptr &&
            breaks(rule.values[at], numbers[i])) {
            faults.push_back(value_fault(row, item_of(row, i), rule.values[at]));
        }
    }
    return faults;
}

// "<row> <value><comparison>def_line_width <value><why>".
SettingFault compared_with_line_width(const SettingRow& row, const char* comparison,
                                      const char* why) {
    const SettingRow& width = setting_row("def_line_width");
    // The row at fault is named first and marked. def_line_width appears as a name piece, so
    // fault_rows lists it and change_faults can pin this fault on a change to it.
    return SettingFault{
        &row,
        std::nullopt,
        {FaultName{&row, std::nullopt}, std::string(" "), FaultValue{&row, std::nullopt},
         std::string(comparison), FaultName{&width, std::nullopt}, std::string(" "),
         FaultValue{&width, std::nullopt}, std::string(why)}};
}

}  // namespace

// The row's relation runs only when its own ranges hold, so it never yields a range fault and a
// relation fault together. Other rows that the relation reads are not range-checked here, which is
// why each relation tests finiteness itself.
std::vector<SettingFault> row_faults(const SettingRow& row, const SettingClass& config) {
    std::vector<SettingFault> faults = value_faults(row, config);
    if (faults.empty() && row.rule.relation != nullptr) {
        if (std::optional<SettingFault> fault = row.rule.relation(row, config)) {
            faults.push_back(std::move(*fault));
        }
    }
    return faults;
}

std::vector<SettingFault> setting_faults(const SettingClass& config) {
    std::vector<SettingFault> faults;
    for (const SettingRow& row : setting_rows()) {
        for (SettingFault& fault : value_faults(row, config)) {
            faults.push_back(std::move(fault));
        }
    }
    // A single range fault anywhere suppresses every relation, so no relation compares values that
    // are themselves out of range; relation faults appear only once these faults are cleared.
    if (!faults.empty()) {
        return faults;
    }
    for (const SettingRow& row : setting_rows()) {
        if (row.rule.relation != nullptr) {
            if (std::optional<SettingFault> fault = row.rule.relation(row, config)) {
                faults.push_back(std::move(*fault));
            }
        }
    }
    return faults;
}

// The row at fault comes first, then each other row in the order it is first named or shown. For
// def_layer's line-width fault the result is {def_layer, def_line_width}; def_layer's second
// appearance in the pieces is skipped.
std::vector<const SettingRow*> fault_rows(const SettingFault& fault) {
    std::vector<const SettingRow*> rows{fault.row};
    for (const FaultPiece& piece : fault.pieces) {
        const SettingRow* row = nullptr;
        if (const auto* name = std::get_if<FaultName>(&piece)) {
            row = name->row;
        } else if (const auto* value = std::get_if<FaultValue>(&piece)) {
            row = value->row;
        }
        if (row != nullptr && std::find(rows.begin(), rows.end(), row) == rows.end()) {
            rows.push_back(row);
        }
    }
    return rows;
}

std::vector<SettingFault> change_faults(const SettingRow& row, const SettingClass& before,
                                        const SettingClass& after) {
    std::vector<SettingFault> faults = row_faults(row, after);
    if (!faults.empty()) {
        return faults;
    }
    for (const SettingRow& other : setting_rows()) {
        if (&other == &row || other.rule.relation == nullptr) {
            continue;
        }
        std::optional<SettingFault> fault = other.rule.relation(other, after);
        // A relation that was already broken in before is left out, so a change is not blamed for
        // a fault it did not bring. Each relation is therefore evaluated on both records.
        if (!fault || other.rule.relation(other, before)) {
            continue;
        }
        // Only faults that name or show row count. Lowering def_line_width from 0.4 to 0.15 with
        // def_layer 0.2 newly breaks def_layer's layer_within_line_width, whose pieces name
        // def_line_width, so that fault is returned.
        const std::vector<const SettingRow*> named = fault_rows(*fault);
        if (std::find(named.begin(), named.end(), &row) != named.end()) {
            faults.push_back(std::move(*fault));
        }
    }
    return faults;
}

std::string fault_text(const SettingFault& fault, const FaultWords& words) {
    std::string text;
    for (const FaultPiece& piece : fault.pieces) {
        std::visit(Overloaded{
                       [&](const std::string& literal) { text += literal; },
                       [&](const FaultName& name) { text += words.name(*name.row, name.item); },
                       [&](const FaultValue& value) {
                           text += words.value(*value.row, value.item);
                           const std::string unit = item_unit(*value.row, value.item);
                           // A unit follows only when the piece asks for one and the item has one.
                           // The K series' faults pass false, and path_spd_fractions' unit is "",
                           // so those values appear bare.
                           if (value.unit && !unit.empty()) {
                               text += " " + unit;
                           }
                       },
                   },
                   piece);
    }
    return text;
}

// config is captured by reference, so the returned words must not be used after that record is
// gone.
FaultWords key_words(const SettingClass& config) {
    FaultWords words;
    words.name = [](const SettingRow& row, std::optional<std::size_t> item) {
        std::string name = row.key;
        if (item) {
            name += " (" + item_name(row, *item) + ")";
        }
        return name;
    };
    words.value = [&config](const SettingRow& row, std::optional<std::size_t> item) {
        if (!item) {
            return setting_text(row, config);
        }
        const std::vector<double> numbers = numbers_of(row, config);
        if (*item >= numbers.size()) {
            return std::string("none");
        }
        return std::holds_alternative<IntTupleKind>(row.kind)
                   ? integer_text(static_cast<std::int64_t>(numbers[*item]))
                   : roundtrip_text(numbers[*item]);
    };
    return words;
}

// For retract's "mm, mm/s", item 0 gives "mm"; item 1 skips one ", " and gives "mm/s"; item 2
// finds no second separator and gives "". A unit with no ", ", like bed_size's "mm", serves every
// item whole.
std::string item_unit(const SettingRow& row, std::optional<std::size_t> item) {
    const std::string unit = row.unit;
    const std::size_t comma = unit.find(", ");
    if (comma == std::string::npos || !item) {
        return unit;
    }
    std::size_t start = 0;
    for (std::size_t i = 0; i < *item; ++i) {
        start = unit.find(", ", start);
        if (start == std::string::npos) {
            return "";
        }
        start += 2;
    }
    const std::size_t end = unit.find(", ", start);
    return unit.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

// An index past the rule's names falls back to a 1-based text: index 2 of a row with no names is
// "item 3".
std::string item_name(const SettingRow& row, std::size_t item) {
    const std::vector<const char*>& items = row.rule.items;
    return item < items.size() ? items[item] : "item " + std::to_string(item + 1);
}

// Sits on z_offset's row. It faults when def_layer + z_offset is 0 or less, so 0.2 with -0.2 fails
// at exactly 0. The message names def_layer first but marks z_offset.
std::optional<SettingFault> first_layer_above_bed(const SettingRow& row,
                                                  const SettingClass& config) {
    const SettingRow& layer = setting_row("def_layer");
    if (!all_finite({config.def_layer, config.z_offset}) ||
        config.def_layer + config.z_offset > 0.0) {
        return std::nullopt;
    }
    return SettingFault{
        &row,
        std::nullopt,
        {FaultName{&layer, std::nullopt}, std::string(" "), FaultValue{&layer, std::nullopt},
         std::string(" + "), FaultName{&row, std::nullopt}, std::string(" "),
         FaultValue{&row, std::nullopt},
         std::string(" puts the first layer's nozzle at or below the bed: the sum "
                     "must be above 0 mm")}};
}

std::optional<SettingFault> layer_within_line_width(const SettingRow& row,
                                                    const SettingClass& config) {
    if (!all_finite({config.def_layer, config.def_line_width}) ||
        config.def_layer <= config.def_line_width) {
        return std::nullopt;
    }
    return compared_with_line_width(row, " is above ", ": a line cannot be taller than it is wide");
}

// A filament at least as thick as the line is wide, whose layer is no
// taller than it is wide, feeds at most 4/pi times the head's speed; a
// thinner one drives the extruder ever faster, as the square of the
// ratio, up to rates no stepper makes (Klipper itself takes no filament
// thinner than the nozzle).
std::optional<SettingFault> filament_as_thick_as_line(const SettingRow& row,
                                                      const SettingClass& config) {
    if (!all_finite({config.def_fil_dia, config.def_line_width}) ||
        config.def_fil_dia >= config.def_line_width) {
        return std::nullopt;
    }
    return compared_with_line_width(row, " is below ",
                                    ": the filament must be at least as thick as the line is wide");
}

std::optional<SettingFault> fractions_within_one(const SettingRow& row,
                                                 const SettingClass& config) {
    const std::vector<double>& fractions = config.path_spd_fractions;
    // The sum is compared only once all fractions are finite. A total that exceeds 1 by no more
    // than fraction_sum_slack passes; 0.5, 0.5 and 0.2 total 1.2 and fail, and the fault shows
    // each item as its own value piece.
    double sum = 0.0;
    for (double fraction : fractions) {
        sum += fraction;
    }
    if (!all_finite(fractions) || sum <= 1.0 + fraction_sum_slack) {
        return std::nullopt;
    }
    SettingFault fault{&row, std::nullopt, {FaultName{&row, std::nullopt}, std::string(" ")}};
    for (std::size_t i = 0; i < fractions.size(); ++i) {
        if (i > 0) {
            fault.pieces.emplace_back(std::string(" + "));
        }
        fault.pieces.emplace_back(FaultValue{&row, i});
    }
    fault.pieces.emplace_back(
        std::string(" add up to more than 1: the paths share one side of the pattern"));
    return fault;
}

// Sits on k_start. It faults when k_start >= k_end + k_step: the defaults 0, 0.2 and 0.01 give 0 <
// 0.21 and pass, while a start of 0.3 with the same end and step gives 0.3 >= 0.21 and fails.
std::optional<SettingFault> k_series_has_a_level(const SettingRow& row,
                                                 const SettingClass& config) {
    if (!all_finite({config.k_start, config.k_end, config.k_step}) ||
        config.k_start < config.k_end + config.k_step) {
        return std::nullopt;
    }
    const SettingRow& end = setting_row("k_end");
    const SettingRow& step = setting_row("k_step");
    return SettingFault{
        &row,
        std::nullopt,
        {FaultName{&row, std::nullopt}, std::string(" "), FaultValue{&row, std::nullopt, false},
         std::string(" is not below "), FaultName{&end, std::nullopt}, std::string(" "),
         FaultValue{&end, std::nullopt, false}, std::string(" + "), FaultName{&step, std::nullopt},
         std::string(" "), FaultValue{&step, std::nullopt, false},
         std::string(": the K series has no level")}};
}

// A step that does not move K forward from the first level, while that
// level is below the limit, repeats the level for ever.
std::optional<SettingFault> k_series_moves(const SettingRow& row, const SettingClass& config) {
    // Sits on k_step. It faults only while a level exists (the no-level case belongs to
    // k_series_has_a_level, so the two never fault together) and k_start + k_step is not above
    // k_start. That means a step of 0 or less, or one so small that the sum rounds back to
    // k_start; start 0, end 0.2, step -0.1 fails.
    if (!all_finite({config.k_start, config.k_end, config.k_step}) ||
        !(config.k_start < config.k_end + config.k_step) ||
        config.k_start + config.k_step > config.k_start) {
        return std::nullopt;
    }
    const SettingRow& start = setting_row("k_start");
    const SettingRow& end = setting_row("k_end");
    return SettingFault{
        &row,
        std::nullopt,
        {FaultName{&row, std::nullopt}, std::string(" "), FaultValue{&row, std::nullopt, false},
         std::string(" never takes the K series from "), FaultName{&start, std::nullopt},
         std::string(" "), FaultValue{&start, std::nullopt, false}, std::string(" past "),
         FaultName{&end, std::nullopt}, std::string(" "), FaultValue{&end, std::nullopt, false},
         std::string(": the series would never end")}};
}

}  // namespace zelvoth
