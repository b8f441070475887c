/*
 * Turns a slicer's settings file into settings, and into a readable table. import_settings reports
 * each problem and each placeholder left on the error stream, one line each, and returns the
 * merged record. import_report lays the same import out as a four-column table followed by
 * optional lists. Each of the two calls import_slicer_file itself, so each reads the file on its
 * own.
 */
#include "gcode_cli_import.h"

#include <algorithm>
#include <array>
#include <ostream>
#include <vector>

#include "program_names.h"
#include "slicer_import.h"

namespace zelvoth {
namespace {

// Rows of cells, each column but the last padded to its widest cell.
std::string columns(const std::vector<std::array<std::string, 4>>& rows) {
    // Widths start at zero and grow to the longest cell in each column, header row included.
    std::array<std::size_t, 4> width{};
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            width[i] = std::max(width[i], row[i].size());
        }
    }
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i) {
            text += row[i];
            if (i + 1 < row.size()) {
                // The padding reaches two spaces past the widest cell: with a widest cell of 7, a
                // 1-character cell gets 8 spaces. The last column is never padded, so no line ends
                // in spaces.
                text += std::string(width[i] - row[i].size() + 2, ' ');
            }
        }
        text += '\n';
    }
    return text;
}

void append_list(std::string& text, const char* heading, const std::vector<std::string>& items) {
    // An empty list adds nothing, not even its heading.
    if (items.empty()) {
        return;
    }
    text += '\n';
    text += heading;
    text += '\n';
    for (const std::string& item : items) {
        text += "  " + item + "\n";
    }
}

// The keys, comma-separated, on indented lines of at most 80 characters.
void append_keys(std::string& text, const char* heading, const std::vector<std::string>& keys) {
    if (keys.empty()) {
        return;
    }
    text += '\n';
    text += heading;
    // Each word carries its own leading space and, except the last, a trailing comma. With the
    // line's leading space, key lines start two spaces in. A word that would push the line past 80
    // characters starts a new one.
    std::string line = " ";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const std::string word = " " + keys[i] + (i + 1 < keys.size() ? "," : "");
        if (line.size() + word.size() > 80) {
            text += "\n" + line;
            line = " ";
        }
        line += word;
    }
    text += "\n" + line + "\n";
}

}  // namespace

SettingClass import_settings(const SettingClass& config, const std::string& path,
                             std::ostream& err) {
    const SlicerImport imported = import_slicer_file(config, path);
    for (const std::string& problem : imported.problems) {
        err << gcode_program_name << ": --import: " << problem << '\n';
    }
    for (const std::string& left : imported.placeholders) {
        err << gcode_program_name << ": --import: " << left << " is kept as a comment\n";
    }
    return imported.result;
}

std::string import_report(const SettingClass& config, const std::string& path) {
    const SlicerImport imported = import_slicer_file(config, path);
    std::string text = "Settings from \"" + path + "\" (" + imported.slicer + "):\n\n";
    std::vector<std::array<std::string, 4>> rows = {
        {"Setting", "Value now", "Value from the slicer", "Slicer's key"}};
    for (const ImportRow& row : imported.rows) {
        rows.push_back(
            {row.setting, one_line_text(row.now), one_line_text(row.from_slicer), row.slicer_keys});
    }
    text += columns(rows);
    append_list(text, "Left as they were:", imported.problems);
    append_keys(text, "Keys not found:", imported.missing);
    append_list(text, "Placeholders left (each line kept as a comment):", imported.placeholders);
    return text;
}

}  // namespace zelvoth
