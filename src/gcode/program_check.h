// What a settings record must hold before a program is made from it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gcode_error.h"
#include "setting_rules.h"
#include "settings.h"

namespace zelvoth {

// Throws GcodeError unless `tuple` holds at least `needed` items; `items`
// names what they are ("X, Y").
template <typename Item>
void require_items(const std::vector<Item>& tuple, std::size_t needed, const char* field,
                   const char* items) {
    if (tuple.size() >= needed) {
        return;
    }
    throw GcodeError(std::string(field) + " holds " + std::to_string(tuple.size()) + " item" +
                     (tuple.size() == 1 ? "" : "s") + " but the program needs " +
                     std::to_string(needed) + " (" + items + ")");
}

// Checks the extras by the rules the settings file reads them with, every
// item the program reads (size, retract, temperature, bed_size X and Y
// unless Delta, path_spd_fractions when there are pattern layers), a
// filament diameter that can be divided by, and a K series that ends
// within max_program_lines lines. Returns the program's line count; throws
// GcodeError naming the field.
std::uint64_t check_program_record(const SettingClass& config);

// What a G-code file needs: every rule of the settings table
// (setting_rules.h: feed rates, sizes, the first layer above the bed, the
// fractions, the K series with a level, ...), then the checks of
// check_program_record. A report can still be made from values that break
// a rule; a file cannot. Returns the program's line count; throws
// GcodeError naming the setting by key.
std::uint64_t check_program_file(const SettingClass& config);

}  // namespace zelvoth
