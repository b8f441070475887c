/*
 * Writes K into an OrcaSlicer or Bambu Studio preset by editing its bytes in place. The text is
 * parsed only to reject malformed JSON. MemberScanner then records where each top-level key and
 * value lies, and those offsets become replacements applied from the end backward. A member that
 * is already there is edited inside its value; a missing one is appended after the last member,
 * copying that member's indent and key separator. A second scan of the result gives each edit its
 * line and checks that every changed or added key is still found.
 */
#include "filament_json_k.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "ascii_text.h"
#include "slicer_json.h"

namespace zelvoth {
namespace {

// Members only a filament preset holds.
constexpr std::string_view filament_keys[] = {"pressure_advance", "enable_pressure_advance",
                                              "filament_type", "filament_settings_id"};

// A member of the outer object: where its key starts and where its value
// stands.
struct Member {
    // The key as written between its quotes, escapes not undone, so a key spelled with escapes
    // never matches the plain names it is compared with.
    std::string key;
    std::size_t key_begin = 0;
    std::size_t value_begin = 0;
    // Just past the value's last non-space character, so text inserted here lands before any comma
    // or closing brace.
    std::size_t value_end = 0;
};

struct Outer {
    std::vector<Member> members;
    std::size_t close = 0;  // the closing "}"
};

// Walks the outer object of text that read_json_object has read: strings
// are skipped by their escapes, nested values by their brackets.
class MemberScanner {
public:
    explicit MemberScanner(std::string_view text) : text_(text) {}

    // Needs text already read as a JSON object, because it steps over the "{" and each ":" without
    // checking them.
    Outer scan() {
        Outer outer;
        skip_space();
        ++pos_;  // "{"
        skip_space();
        while (pos_ < text_.size() && text_[pos_] != '}') {
            Member member;
            member.key_begin = pos_;
            member.key = string_text();
            skip_space();
            ++pos_;  // ":"
            skip_space();
            member.value_begin = pos_;
            skip_value();
            member.value_end = pos_;
            // A number or literal runs on to the comma or brace, white space included, so trimming
            // puts value_end right after it.
            while (member.value_end > member.value_begin &&
                   is_ascii_space(text_[member.value_end - 1])) {
                --member.value_end;
            }
            outer.members.push_back(std::move(member));
            skip_space();
            if (pos_ < text_.size() && text_[pos_] == ',') {
                ++pos_;
                skip_space();
            }
        }
        outer.close = pos_;
        return outer;
    }

private:
    void skip_space() {
        while (pos_ < text_.size() && is_ascii_space(text_[pos_])) {
            ++pos_;
        }
    }

    // A string from its opening quote, its escapes kept as written.
    std::string string_text() {
        const std::size_t begin = ++pos_;
        while (pos_ < text_.size() && text_[pos_] != '"') {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string.
            pos_ += text_[pos_] == '\\' ? 2 : 1;
        }
        return std::string(text_.substr(begin, pos_++ - begin));
    }

    // Stops at the end of one value: past a string or a closed bracket at depth 0, or at a depth-0
    // comma or closing bracket that belongs to the outer object. For {"a":[1,2]} it stops just
    // past the last "}"; for 12, it stops at the comma.
    void skip_value() {
        std::size_t depth = 0;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == '"') {
                string_text();
            } else if (c == '[' || c == '{') {
                ++depth;
                ++pos_;
            } else if (c == ']' || c == '}') {
                // A closing bracket at depth 0 ends the outer object, so it is left in place for
                // scan.
                if (depth == 0) {
                    return;
                }
                --depth;
                ++pos_;
            } else if (c == ',' && depth == 0) {
                return;
            } else {
                ++pos_;
            }
            if (depth == 0 && (c == '"' || c == ']' || c == '}')) {
                return;
            }
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

// Where the text of the one string in an array of one string starts and
// ends in `value`; none for any other value or a string with escapes.
std::optional<std::pair<std::size_t, std::size_t>> single_string(std::string_view value) {
    const std::size_t open = value.find('[');
    const std::size_t first = value.find('"');
    const std::size_t last = value.rfind('"');
    const std::size_t close = value.rfind(']');
    // For [ "0.02" ] the quotes stand at 2 and 7, so the result is {3, 7}. ["a","b"] fails because
    // of the quote between, and any backslash fails, so the bytes found are the string's text as
    // read.
    if (open != 0 || close + 1 != value.size() || first == std::string_view::npos ||
        first == last || value.find('\\') != std::string_view::npos ||
        !trim_ascii_space(value.substr(1, first - 1)).empty() ||
        !trim_ascii_space(value.substr(last + 1, close - last - 1)).empty() ||
        value.substr(first + 1, last - first - 1).find('"') != std::string_view::npos) {
        return std::nullopt;
    }
    return std::pair{first + 1, last};
}

std::size_t line_of(std::string_view text, std::size_t pos) {
    return static_cast<std::size_t>(std::count(text.begin(), text.begin() + pos, '\n')) + 1;
}

// A one-item array of a string shows as its item.
std::string shown_value(std::string_view value) {
    std::string shown(trim_ascii_space(value));
    if (shown.size() >= 2 && shown.front() == '[' && shown.back() == ']') {
        shown = std::string(trim_ascii_space(std::string_view(shown).substr(1, shown.size() - 2)));
    }
    // [ "0.02" ] shows as 0.02, but ["a","b"] keeps its quotes because a third quote stands
    // inside.
    if (shown.size() >= 2 && shown.front() == '"' && shown.back() == '"' &&
        shown.find('"', 1) == shown.size() - 1) {
        shown = shown.substr(1, shown.size() - 2);
    }
    return shown;
}

}  // namespace

bool starts_json_object(std::string_view text) {
    const std::string_view trimmed = trim_ascii_space(text);
    return !trimmed.empty() && trimmed[0] == '{';
}

FileChange filament_json_k_change(const std::string& path, const std::string& text,
                                  const std::string& k_text) {
    try {
        // Only rejects malformed JSON; the result is unused, and MemberScanner reads the bytes
        // again relying on their being valid.
        read_json_object(text);
    } catch (const JsonError& error) {
        throw KHandbackError(path + ": does not read as JSON: " + error.what());
    }
    const Outer outer = MemberScanner(text).scan();
    const bool filament =
        std::any_of(outer.members.begin(), outer.members.end(), [](const Member& m) {
            return std::find(std::begin(filament_keys), std::end(filament_keys), m.key) !=
                   std::end(filament_keys);
        });
    if (!filament) {
        throw KHandbackError(path +
                             ": a JSON file, but no OrcaSlicer or Bambu Studio filament preset");
    }
    // Each member and the one string its array holds.
    const std::pair<std::string, std::string> wanted[] = {{"enable_pressure_advance", "1"},
                                                          {"pressure_advance", k_text}};
    FileChange change{path, text, text, {}};
    // Changes from the end of the text, so that the offsets before them hold.
    std::string added;
    // The last member decides where added members go and how they are laid out.
    const Member* last = outer.members.empty() ? nullptr : &outer.members.back();
    std::string indent = "\n    ";
    std::string separator = ": ";
    if (last) {
        // The white space before the last key, from its last line break:
        // the new members go on lines of their own, indented alike, or
        // after a space when the members share a line.
        std::size_t space = last->key_begin;
        // Walks back over all white space before the key, line breaks included, so before_key
        // holds only that run.
        while (space > 0 && is_ascii_space(text[space - 1])) {
            --space;
        }
        const std::string_view before_key =
            std::string_view(text).substr(space, last->key_begin - space);
        std::size_t line_break = before_key.rfind('\n');
        // A CR before the LF goes into the indent, so after ",\r\n    " the indent is "\r\n    "
        // and new members keep CR LF. With no line break at all, the members share a line and the
        // indent is one space.
        if (line_break != std::string_view::npos && line_break > 0 &&
            before_key[line_break - 1] == '\r') {
            --line_break;
        }
        indent =
            line_break == std::string_view::npos ? " " : std::string(before_key.substr(line_break));
        // key_begin + key.size() + 2 is just past the key's closing quote, so the separator copies
        // what stands between it and the value, such as " : ".
        separator = text.substr(last->key_begin + last->key.size() + 2,
                                last->value_begin - (last->key_begin + last->key.size() + 2));
    }
    struct Replacement {
        std::size_t begin;
        std::size_t end;
        std::string text;
        std::string key;
        std::string old_value;
    };
    std::vector<Replacement> replacements;
    for (const auto& [key, item] : wanted) {
        const std::string value = "[\"" + item + "\"]";
        const auto found = std::find_if(outer.members.begin(), outer.members.end(),
                                        [&key = key](const Member& m) { return m.key == key; });
        if (found != outer.members.end()) {
            const std::string_view old = std::string_view(text).substr(
                found->value_begin, found->value_end - found->value_begin);
            // An array of one string keeps its layout: only the string changes.
            if (const std::optional<std::pair<std::size_t, std::size_t>> inner =
                    single_string(old)) {
                // An equal string adds no replacement, so a preset already holding this K yields a
                // change whose after equals before.
                if (old.substr(inner->first, inner->second - inner->first) != item) {
                    replacements.push_back({found->value_begin + inner->first,
                                            found->value_begin + inner->second, item, key,
                                            shown_value(old)});
                }
            } else if (old != value) {
                replacements.push_back(
                    {found->value_begin, found->value_end, value, key, shown_value(old)});
            }
        } else {
            // A comma goes before each added member that follows another member, the old last one
            // or one just added; in an empty object the first has none.
            added += (last || !added.empty() ? "," : "") + indent + "\"" + key + "\"" + separator +
                     value;
        }
    }
    if (!added.empty()) {
        // In {} the result is "{\n    \"enable_pressure_advance\": [\"1\"],\n
        // \"pressure_advance\": [\"K\"]\n}", the trailing line break putting "}" on its own line.
        const std::size_t at = last ? last->value_end : outer.close;
        replacements.push_back({at, at, added + (last ? "" : "\n"), "", ""});
    }
    // The ranges at most touch: each lies inside one member's value, and the insertion point sits
    // at the end of the last value.
    std::sort(replacements.begin(), replacements.end(),
              [](const Replacement& a, const Replacement& b) { return a.begin > b.begin; });
    for (const Replacement& r : replacements) {
        change.after.replace(r.begin, r.end - r.begin, r.text);
    }
    // The words name each member where it stands after the change.
    const Outer now = MemberScanner(change.after).scan();
    for (const auto& [key, item] : wanted) {
        const auto member = std::find_if(now.members.begin(), now.members.end(),
                                         [&key = key](const Member& m) { return m.key == key; });
        const auto replaced =
            std::find_if(replacements.begin(), replacements.end(),
                         [&key = key](const Replacement& r) { return r.key == key; });
        const bool was_there = std::any_of(outer.members.begin(), outer.members.end(),
                                           [&key = key](const Member& m) { return m.key == key; });
        if (was_there && replaced == replacements.end()) {
            continue;
        }
        if (member == now.members.end()) {
            throw KHandbackError(path + ": the change would not leave \"" + key +
                                 "\" where the slicer reads it");
        }
        // old_value went through shown_value, so an old ["0.02"] reads as 0.02 in the words.
        change.edits.push_back({line_of(change.after, member->key_begin), key,
                                was_there ? replaced->old_value : "", item});
    }
    return change;
}

}  // namespace zelvoth
