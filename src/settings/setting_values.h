// A setting's value read from text, written as text, compared, reset and
// copied, each by the kind its row gives it: the one place where a kind
// decides what its values are.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "setting_table.h"

namespace zelvoth {

// Who wrote a value. The settings file's [Config] lines are read leniently:
// a flag is True when it holds "true" (any case), and a tuple is every
// number it holds, at least as many as its factory value. Typed by a person
// (--set), a flag must be True or False, and a tuple exactly as many plain
// numbers as its factory value, separated by commas and optionally in
// parentheses. A choice must be on its list either way, in any case, and
// takes the list's spelling. An extra reads by its own rule either way; its
// flags take 1/0, true/false, yes/no or on/off in any case.
enum class ValueSource { file, typed };

// Stores `value` (already trimmed; the lines of a text joined by line
// feeds) in the setting. Returns why the value does not read, leaving the
// setting as it was, or "" when it was stored.
std::string read_setting(const SettingRow& row, SettingClass& config, std::string_view value,
                         ValueSource source);

// The setting's value as the settings file holds it; a text may hold
// several lines, joined by line feeds.
std::string setting_text(const SettingRow& row, const SettingClass& config);

// The factory value as a message names it: "0", "False", "none".
std::string factory_value_text(const SettingRow& row);

// Whether the setting holds its factory value, compared as the file would
// hold it, so a NaN set by code counts as a change and -0.0 is not taken
// for 0.
bool holds_factory_value(const SettingRow& row, const SettingClass& config);

void reset_setting(const SettingRow& row, SettingClass& config);
void copy_setting(const SettingRow& row, const SettingClass& from, SettingClass& to);

// Equal values, NaN equal to NaN, and zeros equal only with the same sign;
// a choice's list takes part.
bool same_setting(const SettingRow& row, const SettingClass& a, const SettingClass& b);

// Why a value that code put in the record breaks the rule the file and
// --set read it by, naming the key ("" when it keeps it). Only the extras
// with rules of their own (a checked real, a G-code text) can fail.
std::string setting_fault(const SettingRow& row, const SettingClass& config);

// The items of the setting (a value that is no tuple counts as item 0) that
// the settings file would not read back as they are: a tuple's items are
// written there as plain digits, so one with a sign, NaN, an infinity or a
// size written with an exponent does not come back. Empty when the value
// reads back whole.
std::vector<std::size_t> items_lost_in_file(const SettingRow& row, const SettingClass& config);

// Whether the setting's value is G-code lines.
bool holds_lines(const SettingRow& row);

}  // namespace zelvoth
