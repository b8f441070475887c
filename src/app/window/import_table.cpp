/*
 * Builds the four-column table and the note the window shows for a slicer import. For each
 * imported row it finds the setting's row and renders its current and imported values through
 * value_lines. The two values sit side by side, and the setting is named only on its first row.
 * The import's remarks, problems, missing keys and placeholders then become sections of the note,
 * and an empty one is skipped. form_label_text reads a label's text from the live Tk form, and
 * name_of_label trims that text down to a setting name.
 */
#include "import_table.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "ascii_text.h"
#include "extra_labels.h"
#include "overloaded.h"
#include "setting_table.h"
#include "value_text.h"

namespace zelvoth::app {
namespace {

// The parts of a text between `separator`s.
std::vector<std::string> split(const std::string& text, std::string_view separator) {
    // Each separator found closes a part, and the search goes on after it, so two adjacent
    // separators give an empty part. The text after the last separator is always pushed, so ""
    // gives one empty part and "a\n" gives "a" and "".
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos;
         from = at + separator.size()) {
        parts.push_back(text.substr(from, at - from));
    }
    parts.push_back(text.substr(from));
    return parts;
}

std::string with_unit(const std::string& number, const std::string& unit) {
    // An empty unit leaves the number bare. A percent sign follows the number directly ("5%"), and
    // any other unit follows after a space ("120 mm/s").
    if (unit.empty()) {
        return number;
    }
    return number + (unit == "%" ? "" : " ") + unit;
}

// The branch is chosen at compile time: integral items print through integer_text, and all others
// through plain_decimal_text.
template <class Item>
std::string item_text(Item item) {
    if constexpr (std::is_integral_v<Item>) {
        return integer_text(item);
    } else {
        return plain_decimal_text(item);
    }
}

// A tuple's items, each with its own unit where the row gives one per item
// ("mm, mm/s"), else the one unit after the last.
template <class Item>
std::string tuple_words(const std::vector<Item>& items, const char* unit) {
    // With unit "mm, mm/s" and two items, each item gets its own unit: "0.4 mm, 60 mm/s". With
    // unit "mm" and three items the counts differ, so the items are joined bare and the whole unit
    // follows once: "1, 2, 3 mm".
    const std::vector<std::string> units = split(unit, ", ");
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        text += (i == 0 ? "" : ", ") + (units.size() == items.size()
                                            ? with_unit(item_text(items[i]), units[i])
                                            : item_text(items[i]));
    }
    return units.size() == items.size() ? text : with_unit(text, unit);
}

// The value of `row` in `config` as lines: one, or a G-code text's own.
std::vector<std::string> value_lines(const SettingRow& row, const SettingClass& config) {
    // std::visit dispatches on the kind held by row.kind. Each kind's `value` is a pointer to
    // member that picks the field, so one row reads either `now` or the imported result. Every
    // branch except the G-code one yields exactly one line.
    return std::visit(
        Overloaded{
            [&](const RealTupleKind& kind) {
                return std::vector<std::string>{tuple_words(config.*kind.value, row.unit)};
            },
            [&](const IntTupleKind& kind) {
                return std::vector<std::string>{tuple_words(config.*kind.value, row.unit)};
            },
            [&](const RealKind& kind) {
                return std::vector<std::string>{
                    with_unit(plain_decimal_text(config.*kind.value), row.unit)};
            },
            [&](const CheckedRealKind& kind) {
                return std::vector<std::string>{
                    with_unit(plain_decimal_text(config.*kind.value), row.unit)};
            },
            [&](const OptionalRealKind& kind) {
                const auto& value = config.*kind.value;
                return std::vector<std::string>{
                    value ? with_unit(plain_decimal_text(*value), row.unit) : "none"};
            },
            [&](const IntegerKind& kind) {
                return std::vector<std::string>{
                    with_unit(integer_text(config.*kind.value), row.unit)};
            },
            [&](const ChoiceKind& kind) { return std::vector<std::string>{config.*kind.value}; },
            [&](const FlagKind& kind) {
                return std::vector<std::string>{config.*kind.value ? "on" : "off"};
            },
            [&](const GcodeTextKind& kind) {
                const std::string& text = config.*kind.value;
                // An empty G-code text reads as the program's own text. Otherwise each line of the
                // text becomes its own table row.
                return text.empty() ? std::vector<std::string>{"Zelvoth's own"} : split(text, "\n");
            },
            [&](const FilePathKind& kind) {
                const std::string& path = config.*kind.value;
                return std::vector<std::string>{path.empty() ? "none" : path};
            },
        },
        row.kind);
}

// The setting's name in the window: its labels in the form, else its
// field's label in a dialog, else its key.
std::string setting_words(const SettingRow& row,
                          const std::function<std::string(const char*)>& label_text) {
    // Each form label the row names is looked up through label_text, trimmed by name_of_label and
    // joined with ", ". Only when this gives nothing does it fall back to extra_label, and then to
    // the raw key.
    std::string words;
    for (const char* label : row.form.labels) {
        words += (words.empty() ? "" : ", ") + name_of_label(label_text(label));
    }
    if (words.empty()) {
        const char* label = extra_label(row.key);
        words = label ? name_of_label(label) : row.key;
    }
    return words;
}

void add_section(std::string& note, const std::string& heading,
                 const std::vector<std::string>& items, const char* separator) {
    // An empty list adds nothing, not even its heading. Sections after the first are set apart by
    // a blank line. The heading's own trailing text (a newline or ": ") leads into the first item.
    if (items.empty()) {
        return;
    }
    note += (note.empty() ? "" : "\n\n") + heading;
    for (std::size_t i = 0; i < items.size(); ++i) {
        note += (i == 0 ? "" : separator) + items[i];
    }
}

}  // namespace

std::string form_label_text(const Toplevel& form, const char* name) {
    // Looks for `name` in the three frames and then in their parent window, in that order; the
    // first widget that exists gives its -text.
    tk::Interp& interp = *form.lf_PatternConfig.interp;
    // The form's three frames, and the window that holds them.
    const std::string window = interp.call({"winfo", "parent", form.lf_PatternConfig.path});
    for (const std::string& parent : {form.lf_PatternConfig.path, form.lf_MachineConfig.path,
                                      form.lf_PrintConfig.path, window}) {
        // Tk's root is ".", so a child of the root must be ".name" and not "..name".
        const std::string path = (parent == "." ? "" : parent) + "." + name;
        if (interp.call({"winfo", "exists", path}) == "1") {
            return interp.call({path, "cget", "-text"});
        }
    }
    return name;
}

std::string name_of_label(std::string_view label_text) {
    // Trims spaces, then one trailing colon, then a trailing note in parentheses, trimming again
    // after each cut: " Speed (mm/s): " becomes "Speed". The colon is cut before the note, so
    // "Speed: (x)" keeps its colon.
    std::string_view name = trim_ascii_space(label_text);
    if (!name.empty() && name.back() == ':') {
        name = trim_ascii_space(name.substr(0, name.size() - 1));
    }
    if (!name.empty() && name.back() == ')') {
        // The "(" must not be the first character, so a text that is only "(x)" is kept whole.
        if (const std::size_t open = name.rfind('('); open != std::string_view::npos && open > 0) {
            name = trim_ascii_space(name.substr(0, open));
        }
    }
    return std::string(name);
}

ImportTable import_table(const SlicerImport& imported, const SettingClass& now,
                         const std::function<std::string(const char*)>& label_text) {
    ImportTable table;
    table.columns = {"Setting", "Now", "From the slicer", "Slicer's setting"};
    for (const ImportRow& imported_row : imported.rows) {
        const SettingRow& row = setting_row(imported_row.setting);
        const std::vector<std::string> before = value_lines(row, now);
        const std::vector<std::string> after = value_lines(row, imported.result);
        // A setting takes as many rows as its longer value. A G-code text of three lines now and
        // one imported gives three rows: the name and slicer keys appear on the first, and the
        // missing cells stay empty.
        for (std::size_t i = 0; i < std::max(before.size(), after.size()); ++i) {
            table.rows.push_back(
                {i == 0 ? setting_words(row, label_text) : "", i < before.size() ? before[i] : "",
                 i < after.size() ? after[i] : "", i == 0 ? imported_row.slicer_keys : ""});
        }
    }
    std::vector<std::string> remarks;
    // Each remark is prefixed with the setting's window name, so it reads in the same words as the
    // table.
    for (const ImportRemark& remark : imported.remarks) {
        remarks.push_back(setting_words(setting_row(remark.setting), label_text) + ": " +
                          remark.text);
    }
    add_section(table.note, "Taken as the slicer means it:\n", remarks, "\n");
    add_section(table.note, "Left as they were:\n", imported.problems, "\n");
    add_section(table.note, "Not in the file: ", imported.missing, ", ");
    add_section(table.note, "Placeholders left (each line is kept as a comment):\n",
                imported.placeholders, "\n");
    return table;
}

}  // namespace zelvoth::app
