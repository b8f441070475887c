// The variables a slicer's start and end G-code may name, as the import
// gives them values: the imported file's own settings, and where the
// slicer would take a value from the print it slices, the value of
// Zelvoth's own print. A name neither gives is not known.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "slicer_macro_value.h"

namespace zelvoth {

// One variable: a vector's items (a single value is a vector of one), and
// for each item the text the file holds, which the legacy "[key]" form
// writes as it stands.
struct MacroVariable {
    std::vector<MacroValue> items;
    std::vector<std::string> texts;
};

// What the print occupies and how it is layered, as the slicers' variables
// name them: first_layer_print_min/max/size, print_bed_min/max/size,
// first_layer_height, layer_height and total_layer_count (and from them
// max_layer_z, the top of the last layer). A value that
// cannot be worked out is NaN (a count: nullopt).
struct MacroPrint {
    std::array<double, 2> first_layer_min{};
    std::array<double, 2> first_layer_max{};
    std::array<double, 2> bed_min{};
    std::array<double, 2> bed_max{};
    double first_layer_height = 0.0;
    double layer_height = 0.0;
    std::optional<std::int64_t> total_layer_count;
};

class MacroScope {
public:
    // `values`: the file's settings by key, lists as "a,b" (numbers) or
    // "a;b" (texts, each perhaps in double quotes). `heaters`: the keys
    // that stand for a temperature of the settings; their items carry it,
    // and each names a variable even where the file lacks it.
    MacroScope(const std::map<std::string, std::string>& values, const MacroPrint& print,
               const std::vector<std::pair<std::string, MacroHeater>>& heaters);

    // The variable `name`, or nothing when neither the file nor the print
    // gives it.
    const MacroVariable* find(std::string_view name) const;

private:
    std::map<std::string, MacroVariable, std::less<>> variables_;
};

// A file's value as a variable: a list's items split, each a number where
// it reads as one (whole where `whole` and its text has no point or
// exponent), "nil" and percentages unknown in expressions.
MacroVariable file_variable(std::string_view key, std::string_view value, bool whole);

}  // namespace zelvoth
