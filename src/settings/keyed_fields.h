// Looking a key up in a table of settings-file fields: keys match without
// regard to case, as the settings file's keys do.
#pragma once

#include <string_view>

#include "ascii_text.h"

namespace zelvoth {

// The entry of `fields` whose `key` is `key` without regard to case, or
// nullptr.
template <typename Fields>
const typename Fields::value_type* find_keyed_field(const Fields& fields, std::string_view key) {
    for (const auto& field : fields) {
        if (equals_ignoring_ascii_case(field.key, key)) {
            return &field;
        }
    }
    return nullptr;
}

}  // namespace zelvoth
