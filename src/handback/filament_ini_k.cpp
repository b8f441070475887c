#include "filament_ini_k.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ascii_text.h"
#include "k_lines.h"

namespace zelvoth {
namespace {

constexpr std::string_view gcode_key = "start_filament_gcode";
// Keys only a filament profile (or a whole configuration) holds.
constexpr std::string_view filament_keys[] = {gcode_key, "filament_diameter", "filament_type",
                                              "filament_settings_id"};

bool is_key_char(char c) {
    return is_ascii_digit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

struct KeyLine {
    std::string_view key;
    std::size_t value_begin = 0;  // in the whole text
    std::size_t value_end = 0;
};

// "key = value" with a key of letters, digits and underscores.
std::optional<KeyLine> key_line(std::string_view text, const TextLine& line) {
    const std::string_view whole = line.in(text);
    std::size_t key_end = 0;
    while (key_end < whole.size() && is_key_char(whole[key_end])) {
        ++key_end;
    }
    const std::size_t equals = whole.find('=', key_end);
    if (key_end == 0 || equals == std::string_view::npos ||
        !trim_ascii_space(whole.substr(key_end, equals - key_end)).empty()) {
        return std::nullopt;
    }
    const std::string_view value = trim_ascii_space(whole.substr(equals + 1));
    const std::size_t begin =
        value.empty() ? line.end
                      : line.begin + static_cast<std::size_t>(value.data() - whole.data());
    return KeyLine{whole.substr(0, key_end), begin, begin + value.size()};
}

bool is_comment_or_empty(std::string_view line) {
    const std::string_view trimmed = trim_ascii_space(line);
    return trimmed.empty() || trimmed[0] == '#' || trimmed[0] == ';';
}

// The text of a value as the slicer reads it: one quoted text with
// backslash escapes, or the value as written with \n escapes. Nothing for
// a value of several texts or one whose quote does not close.
std::optional<std::string> unescaped(std::string_view value) {
    const bool quoted = !value.empty() && value[0] == '"';
    std::string text;
    for (std::size_t i = quoted ? 1 : 0; i < value.size(); ++i) {
        const char c = value[i];
        if (c == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            text += next == 'n' ? '\n' : next == 'r' ? '\r' : next == 't' ? '\t' : next;
        } else if (quoted && c == '"') {
            return i + 1 == value.size() ? std::optional<std::string>(text) : std::nullopt;
        } else {
            text += c;
        }
    }
    return quoted ? std::nullopt : std::optional<std::string>(text);
}

std::string escaped(std::string_view text) {
    std::string value = "\"";
    for (char c : text) {
        switch (c) {
            case '\n':
                value += "\\n";
                break;
            case '\r':
                value += "\\r";
                break;
            case '"':
                value += "\\\"";
                break;
            case '\\':
                value += "\\\\";
                break;
            default:
                value += c;
        }
    }
    return value + "\"";
}

// `piece` with its K command made `k_line`, its white space and comment
// kept.
std::string k_replaced(std::string_view piece, const std::string& k_line) {
    const std::string_view command = command_part(piece);
    const std::size_t at = static_cast<std::size_t>(command.data() - piece.data());
    return std::string(piece.substr(0, at)) + k_line +
           std::string(piece.substr(at + command.size()));
}

// `line` with its K commands made `k_line`, or nothing when it sets none:
// a line that is a K command as a whole (its value may be a placeholder
// expression), or else each K command in the text between the line's
// {...} tags, so that "{if a}M900 K200{else}M900 K30{endif}" keeps its
// branches and sets the new K in each. The first command replaced goes to
// `replaced` while that is empty.
std::optional<std::string> with_k_commands(std::string_view line, const std::string& k_line,
                                           std::string& replaced) {
    const auto replace = [&](std::string_view piece) {
        if (replaced.empty()) {
            replaced = std::string(command_part(piece));
        }
        return k_replaced(piece, k_line);
    };
    if (sets_k(line)) {
        return replace(line);
    }
    std::string result;
    bool found = false;
    std::size_t pos = 0;
    while (pos <= line.size()) {
        const std::size_t open = std::min(line.find('{', pos), line.size());
        const std::string_view text = line.substr(pos, open - pos);
        if (sets_k(text)) {
            found = true;
            result += replace(text);
        } else {
            result += text;
        }
        const std::size_t close = line.find('}', open);
        if (close == std::string_view::npos) {
            result += line.substr(open);
            break;
        }
        result += line.substr(open, close + 1 - open);
        pos = close + 1;
    }
    return found ? std::optional<std::string>(result) : std::nullopt;
}

// `gcode` with each line that sets K made `k_line`, or `k_line` added; the
// first command replaced (or "") for the words of the change.
std::pair<std::string, std::string> with_k_line(const std::string& gcode,
                                                const std::string& k_line) {
    std::string result;
    std::string replaced;
    bool found = false;
    std::size_t begin = 0;
    while (begin <= gcode.size()) {
        std::size_t end = gcode.find('\n', begin);
        const bool last = end == std::string::npos;
        end = last ? gcode.size() : end;
        const std::string_view line = std::string_view(gcode).substr(begin, end - begin);
        if (const std::optional<std::string> changed = with_k_commands(line, k_line, replaced)) {
            found = true;
            result += *changed;
        } else {
            result += line;
        }
        if (last) {
            break;
        }
        result += '\n';
        begin = end + 1;
    }
    if (!found) {
        if (result.empty()) {
            result = k_line;
        } else if (result.back() == '\n') {
            result += k_line + "\n";
        } else {
            result += "\n" + k_line;
        }
    }
    return {result, replaced};
}

}  // namespace

bool is_filament_ini(std::string_view text) {
    bool filament = false;
    for (const TextLine& line : text_line_spans(text)) {
        if (is_comment_or_empty(line.in(text))) {
            continue;
        }
        const std::optional<KeyLine> key = key_line(text, line);
        if (!key) {
            return false;
        }
        for (std::string_view filament_key : filament_keys) {
            filament = filament || key->key == filament_key;
        }
    }
    return filament;
}

FileChange filament_ini_k_change(const std::string& path, const std::string& text,
                                 const std::string& k_line) {
    const std::vector<TextLine> lines = text_line_spans(text);
    FileChange change{path, text, text, {}};
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::optional<KeyLine> key = key_line(text, lines[n]);
        if (!key || key->key != gcode_key) {
            continue;
        }
        const std::string_view value =
            std::string_view(text).substr(key->value_begin, key->value_end - key->value_begin);
        const std::optional<std::string> gcode = unescaped(value);
        if (!gcode) {
            throw KHandbackError(path + ", line " + std::to_string(n + 1) + ": " +
                                 std::string(gcode_key) +
                                 " is not one quoted text, so it cannot be changed safely");
        }
        const auto [new_gcode, old_line] = with_k_line(*gcode, k_line);
        change.after.replace(key->value_begin, value.size(), escaped(new_gcode));
        change.edits.push_back({n + 1, std::string(gcode_key), old_line, k_line});
        return change;
    }
    // No start_filament_gcode: one at the end.
    std::string added = std::string(gcode_key) + " = " + escaped(k_line);
    const std::string ending(line_ending_of(text));
    if (!text.empty() && text.back() != '\n') {
        change.after += ending;
    }
    change.after += added + ending;
    change.edits.push_back({lines.size() + 1, std::string(gcode_key), "", k_line});
    return change;
}

}  // namespace zelvoth
