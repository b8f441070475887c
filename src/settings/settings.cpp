/*
 * Builds a record by resetting each table row, and compares two records row by row, then their
 * kept unknown and unread extras lines.
 */
#include "settings.h"

#include "setting_table.h"
#include "setting_values.h"

namespace zelvoth {

SettingClass::SettingClass() {
    for (const SettingRow& row : setting_rows()) {
        reset_setting(row, *this);
    }
}

bool operator==(const SettingClass& a, const SettingClass& b) {
    for (const SettingRow& row : setting_rows()) {
        if (!same_setting(row, a, b)) {
            return false;
        }
    }
    return a.unknown_extras == b.unknown_extras && a.unread_extras == b.unread_extras;
}

}  // namespace zelvoth
