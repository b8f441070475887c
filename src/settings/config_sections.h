// The first phase of reading a settings file: its text split into sections
// of keys and values by the INI rules the settings file follows (comment
// lines, continuation lines, case-sensitive section names, lower-cased keys,
// no inline comments, duplicates refused). Values are taken literally.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zelvoth {

class ConfigSections {
public:
    // Keys, names and one-line values point into the file's text, so a
    // large file is not copied again.
    struct Section {
        std::unordered_map<std::string_view, std::string_view> values;  // lower-case key -> value
        std::vector<std::string_view> keys;                             // in file order
        std::unordered_map<std::string_view, std::size_t> lines;        // key -> its line number

        // The value of `key` (lower case), or nullptr.
        const std::string_view* find(std::string_view key) const;
    };

    // Splits `text`. A structural fault (text before the first section
    // header, a key line without "=" or ":" or with an empty key, a repeated
    // section or key) throws ConfigReadError naming `path` and the line.
    // Inside the section named `tolerant_section` such a fault costs only
    // its line (and the lines that continue it), with a note; a repeated
    // header of that section continues it. There, and only there, a line
    // indented deeper than the key line before it continues the value even
    // when it starts with "#" or ";", so values can hold G-code comments.
    ConfigSections(std::string text, const std::string& path,
                   std::string_view tolerant_section = {});
    ConfigSections(const ConfigSections&) = delete;  // values point into text_
    ConfigSections& operator=(const ConfigSections&) = delete;

    // The section named exactly `name`, or nullptr.
    const Section* find(std::string_view name) const;

    // A fault passed over in the tolerant section: its line number and
    // why, as 'a key line needs "=" or ":"; the line is skipped'.
    struct Note {
        std::size_t line;
        std::string why;
    };
    const std::vector<Note>& notes() const { return notes_; }

private:
    std::string text_;                       // keys lower-cased in place
    std::deque<std::string> joined_values_;  // values with continuation lines
    std::unordered_map<std::string_view, Section> sections_;
    std::vector<Note> notes_;
};

}  // namespace zelvoth
