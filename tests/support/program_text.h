// The calibration program of a record as one text and as lines, for tests.
#pragma once

#include <string>
#include <vector>

#include "calibration.h"

namespace zelvoth {

inline std::string program_text(const SettingClass& config) {
    std::string text;
    creategcode(config, [&text](std::string_view chunk) { text += chunk; });
    return text;
}

// The lines without their line feeds. Every line ends in one; text after
// the last line feed would be a last line without, kept so a test sees it.
inline std::vector<std::string> program_lines(const SettingClass& config) {
    const std::string text = program_text(config);
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start));
    }
    return lines;
}

// Line `number`, counted from 1 as an editor shows it.
inline const std::string& line(const std::vector<std::string>& lines, std::size_t number) {
    return lines.at(number - 1);
}

}  // namespace zelvoth
