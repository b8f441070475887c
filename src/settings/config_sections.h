// The first phase of reading a settings file: its text split into sections
// of keys and values by the INI rules the settings file follows (comment
// lines, continuation lines, case-sensitive section names, lower-cased keys,
// no inline comments, duplicates refused). Values are taken literally.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>

namespace zelvoth {

class ConfigSections {
public:
    // Lower-case key -> value. Keys, names and one-line values point into
    // the file's text, so a large file is not copied again.
    using Section = std::unordered_map<std::string_view, std::string_view>;

    // Splits `text`. A structural fault (text before the first section
    // header, a key line without "=" or ":" or with an empty key, a repeated
    // section or key) throws ConfigReadError naming `path` and the line.
    ConfigSections(std::string text, const std::string& path);
    ConfigSections(const ConfigSections&) = delete;  // values point into text_
    ConfigSections& operator=(const ConfigSections&) = delete;

    // The section named exactly `name`, or nullptr.
    const Section* find(std::string_view name) const;

private:
    std::string text_;                       // keys lower-cased in place
    std::deque<std::string> joined_values_;  // values with continuation lines
    std::unordered_map<std::string_view, Section> sections_;
};

}  // namespace zelvoth
