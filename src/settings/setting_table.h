// Every setting of the record as one row: its key and section in the
// settings file, the comment line written above it, its factory value and
// unit, its kind (which holds the record's member and decides how the value
// reads and writes), the form widgets that show it and the label beside
// them, the keys slicers use for it, and the rule its value keeps. The
// settings file, --set,
// --print-config, the form, the record's checks and the slicer import all
// walk this table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "setting_rules.h"
#include "settings.h"

namespace zelvoth {

// [Config] holds the twenty-four settings every file has; [Extras] the ones
// written only when they differ from their factory value.
enum class SettingSection { config, extras };

struct RealKind {
    double SettingClass::*value;
    double factory;
};

struct IntegerKind {
    std::int64_t SettingClass::*value;
    std::int64_t factory;
};

struct RealTupleKind {
    RealTuple SettingClass::*value;
    RealTuple factory;
};

struct IntTupleKind {
    IntTuple SettingClass::*value;
    IntTuple factory;
};

struct FlagKind {
    bool SettingClass::*value;
    bool factory;
};

// One name of a list that the record keeps beside the name; the first
// entry is the factory choice.
struct ChoiceKind {
    std::string SettingClass::*value;
    std::vector<std::string> SettingClass::*options;
    std::vector<std::string> factory_options;
};

// A real that must pass `fault`, which returns why it does not, or "".
struct CheckedRealKind {
    double SettingClass::*value;
    double factory;
    std::string (*fault)(double value);
};

// A real that may be unset (its factory value): an empty value unsets it. A
// decimal comma reads as a point, as the window's height field takes it.
struct OptionalRealKind {
    std::optional<double> SettingClass::*value;
    std::string (*fault)(double value);
};

// Lines of G-code that go into the program as they stand: printable ASCII,
// held without the white space around each line and without empty lines
// before the first or after the last. The factory value is none.
struct GcodeTextKind {
    std::string SettingClass::*value;
};

// The path of a file, as the user chose it: one line, held without the
// white space around it, and written in ASCII with "%" and the bytes
// outside printable ASCII as %XX (path_as_ascii). The factory value is none.
struct FilePathKind {
    std::string SettingClass::*value;
};

using SettingKind =
    std::variant<RealKind, IntegerKind, RealTupleKind, IntTupleKind, FlagKind, ChoiceKind,
                 CheckedRealKind, OptionalRealKind, GcodeTextKind, FilePathKind>;

// The widgets of the main window that show a setting, by name (a tuple's
// widgets hold its items in order), and the names of the labels that say
// what it is (the window's layout holds their texts; a check button says it
// itself); none for a setting the form does not show.
struct FormSpot {
    std::vector<const char*> widgets;
    std::vector<const char*> labels;
    // The flag setting whose value this one needs: its widget is read-only
    // while the flag is set and disabled otherwise.
    const char* needs_flag = nullptr;
};

// The families of slicers whose settings the import reads.
enum class SlicerFamily { prusa, orca, cura };

// What one of a slicer's keys gives of a setting; the import
// (slicer_import.h) converts each key's value by this role and the
// setting's kind. For one item, a `filament` key that is set comes first,
// then `first_layer`, then `value` or `width`, then `nozzle`; keys of the
// same role in the order the row lists them.
enum class SlicerRole {
    value,        // the item's value
    first_layer,  // the item's value on the first layer, which the test print is
    filament,     // the filament's own value over the printer's, unless "nil" (unset)
    width,        // a line width: 0 leaves it to the slicer, a percentage is of the nozzle
    nozzle,       // the nozzle's diameter: a width's base, or without one × 1.125
    bed_outline,  // the bed's outline "XxY,...": a tuple's first two items, a choice's kinematics
    bed_form,     // "rectangular" or "elliptic": a choice's kinematics
    flavour,      // the slicer's name for the G-code flavour: a choice's firmware
};

struct SlicerKey {
    // A key alone gives the value of the setting, or of a tuple's first item.
    SlicerKey(const char* key, SlicerRole role = SlicerRole::value, std::size_t item = 0)
        : key(key), role(role), item(item) {}

    const char* key;
    SlicerRole role;
    std::size_t item;  // the tuple's item it gives (a bed outline: the first two)
};

// The keys a slicer's own settings use for the same value, per family of
// slicers (by SlicerFamily: PrusaSlicer and SuperSlicer, OrcaSlicer and
// Bambu Studio, Cura); none where a family has none.
struct SlicerKeys {
    std::vector<SlicerKey> prusa;
    std::vector<SlicerKey> orca;
    std::vector<SlicerKey> cura;

    const std::vector<SlicerKey>& of(SlicerFamily family) const {
        return family == SlicerFamily::prusa ? prusa : family == SlicerFamily::orca ? orca : cura;
    }
    bool empty() const { return prusa.empty() && orca.empty() && cura.empty(); }
};

struct SettingRow {
    const char* key;  // as written in the file: lower case
    SettingSection section;
    const char* comment;  // the comment line written above the key line
    const char* unit;     // "" for none
    SettingKind kind;
    FormSpot form;
    SlicerKeys slicer;
    // What the value must be for a program to be made from it
    // (setting_rules.h); the one check and every refusal read it here.
    SettingRule rule{};
};

// Every setting: the twenty-four of [Config] in file order, then the extras.
const std::vector<SettingRow>& setting_rows();

// The row whose key is `key` without regard to case, or nullptr.
const SettingRow* find_setting_row(std::string_view key);

// The row whose key is `key`; one that does not exist is a fault of the code
// that asks (std::logic_error).
const SettingRow& setting_row(std::string_view key);

}  // namespace zelvoth
