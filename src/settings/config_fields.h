// The twenty-four persisted fields of a settings record in file order, each
// with its key, its comment line and the member it lives in. Reading the
// settings file, writing it and setting one key all go through this table.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "settings.h"

namespace zelvoth {

struct ChoiceMember {
    std::string SettingClass::*value;
    std::vector<std::string> SettingClass::*options;
    const char* factory_choice;  // taken when a file holds no entry of the list
};

using FieldMember =
    std::variant<double SettingClass::*, std::int64_t SettingClass::*, RealTuple SettingClass::*,
                 IntTuple SettingClass::*, bool SettingClass::*, ChoiceMember>;

struct ConfigField {
    const char* key;      // as written in the file: lower case
    const char* comment;  // the comment line written above the key line
    FieldMember member;
};

const std::array<ConfigField, 24>& config_fields();

// The field whose key is `key` without regard to case, or nullptr.
const ConfigField* find_config_field(std::string_view key);

// Stores `value` (already trimmed) in the field as the settings file's key
// line would. Returns why the value does not read, or "" when it was stored.
// `strict` refuses choices outside the list, flags other than True/False,
// and a tuple that is not exactly as many plain numbers as its factory
// value holds, separated by commas and optionally in parentheses.
std::string read_field_value(const ConfigField& field, SettingClass& config, std::string_view value,
                             bool strict);

// Appends the field's value text as the settings file holds it.
void append_field_value(const ConfigField& field, const SettingClass& config, std::string& out);

}  // namespace zelvoth
