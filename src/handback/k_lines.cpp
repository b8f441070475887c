/*
 * Splits a G-code line's command part into words separated by ASCII white space. It then tests
 * whether the first word is a given command and whether a later word starts with a given prefix,
 * both ignoring case. sets_k asks this for the three commands that set K.
 */
#include "k_lines.h"

#include <vector>

#include "ascii_text.h"

namespace zelvoth {
namespace {

// Runs of white space separate words, so leading, trailing or repeated spaces give no empty words:
// "  M900   K0.05 " yields "M900" and "K0.05".
std::vector<std::string_view> words_of(std::string_view command) {
    std::vector<std::string_view> words;
    std::size_t pos = 0;
    while (pos < command.size()) {
        while (pos < command.size() && is_ascii_space(command[pos])) {
            ++pos;
        }
        const std::size_t begin = pos;
        while (pos < command.size() && !is_ascii_space(command[pos])) {
            ++pos;
        }
        if (pos > begin) {
            words.push_back(command.substr(begin, pos - begin));
        }
    }
    return words;
}

bool starts_with_ignoring_case(std::string_view text, std::string_view start) {
    return text.size() >= start.size() &&
           equals_ignoring_ascii_case(text.substr(0, start.size()), start);
}

}  // namespace

std::string_view command_part(std::string_view line) {
    // Without a ';', find returns npos and substr keeps the whole line.
    return trim_ascii_space(line.substr(0, line.find(';')));
}

bool is_command_with(std::string_view line, std::string_view command, std::string_view word) {
    const std::vector<std::string_view> words = words_of(command_part(line));
    if (words.empty() || !equals_ignoring_ascii_case(words[0], command)) {
        return false;
    }
    for (std::size_t i = 1; i < words.size(); ++i) {
        // This is a prefix test, so the word "S" matches "S0.04". The command word itself is never
        // tested.
        if (starts_with_ignoring_case(words[i], word)) {
            return true;
        }
    }
    return false;
}

bool sets_k(std::string_view line) {
    return is_command_with(line, "M900", "K") ||
           is_command_with(line, "SET_PRESSURE_ADVANCE", "ADVANCE=") ||
           is_command_with(line, "M572", "S");
}

}  // namespace zelvoth
