#include "config_sections.h"

#include <algorithm>
#include <optional>

#include "ascii_text.h"
#include "settings_file.h"

namespace zelvoth {
namespace {

// The next line of `text` from `pos`, without its ending (CR LF, LF or CR);
// moves `pos` past the ending.
std::string_view next_line(std::string_view text, std::size_t& pos) {
    const std::size_t begin = pos;
    std::size_t end = begin;
    while (end < text.size() && text[end] != '\n' && text[end] != '\r') {
        ++end;
    }
    pos = end;
    if (pos < text.size()) {
        pos += (text[pos] == '\r' && pos + 1 < text.size() && text[pos + 1] == '\n') ? 2 : 1;
    }
    return text.substr(begin, end - begin);
}

bool is_comment(std::string_view trimmed) {
    return trimmed[0] == '#' || trimmed[0] == ';';
}

// The name of a section header "[name]..." (anything after "]" ignored).
std::optional<std::string_view> section_name(std::string_view trimmed) {
    if (trimmed[0] != '[') {
        return std::nullopt;
    }
    const std::size_t close = trimmed.find(']', 1);
    if (close == std::string_view::npos || close == 1) {
        return std::nullopt;
    }
    return trimmed.substr(1, close - 1);
}

[[noreturn]] void fail_at_line(const std::string& path, std::size_t line_number,
                               const std::string& why) {
    throw ConfigReadError(path, "", "line " + std::to_string(line_number) + ": " + why);
}

// The key line whose value may still grow by continuation lines.
struct OpenValue {
    std::string_view* value = nullptr;  // the slot in its section
    std::string* joined = nullptr;      // set once a continuation line came
    std::size_t indent = 0;
    std::size_t pending_empty_lines = 0;
};

}  // namespace

ConfigSections::ConfigSections(std::string text, const std::string& path,
                               std::string_view tolerant_section)
    : text_(std::move(text)) {
    const std::string_view all = text_;
    Section* section = nullptr;
    bool tolerant = false;  // inside the tolerant section
    OpenValue open;
    // A line passed over in the tolerant section, with the lines indented
    // deeper than it, which would have continued it.
    bool skipping = false;
    std::size_t skipped_indent = 0;
    std::size_t line_number = 0;
    std::size_t indent = 0;
    // Fails the read, or in the tolerant section notes the fault and skips the line.
    const auto fault = [&](const std::string& why) {
        if (!tolerant) {
            fail_at_line(path, line_number, why);
        }
        notes_.push_back({line_number, why + "; the line is skipped"});
        open = OpenValue{};
        skipping = true;
        skipped_indent = indent;
    };

    for (std::size_t pos = 0; pos < all.size();) {
        const std::string_view line = next_line(all, pos);
        ++line_number;
        const std::string_view trimmed = trim_ascii_space(line);
        if (trimmed.empty()) {
            if (open.value) {
                ++open.pending_empty_lines;
            }
            continue;
        }
        indent = leading_space_count(line);
        if (skipping) {
            // A section header, however indented, still opens its section.
            if (indent > skipped_indent && !section_name(trimmed)) {
                continue;
            }
            skipping = false;
        }
        const bool continues = open.value && indent > open.indent;
        if (is_comment(trimmed) && !(tolerant && continues)) {
            continue;
        }

        if (continues) {
            if (!open.joined) {
                open.joined = &joined_values_.emplace_back(*open.value);
            }
            open.joined->append(open.pending_empty_lines + 1, '\n');
            open.joined->append(trimmed);
            open.pending_empty_lines = 0;
            *open.value = *open.joined;
            continue;
        }
        open = OpenValue{};

        if (const std::optional<std::string_view> name = section_name(trimmed)) {
            const auto [it, added] = sections_.try_emplace(*name);
            tolerant = !tolerant_section.empty() && *name == tolerant_section;
            if (!added && !tolerant) {
                fail_at_line(path, line_number,
                             "section " + quoted_for_message(*name) + " occurs twice");
            }
            if (!added) {
                notes_.push_back({line_number, "section [" + std::string(*name) +
                                                   "] occurs again; its keys join the first"});
            }
            section = &it->second;
            continue;
        }
        if (!section) {
            fail_at_line(path, line_number, "text before the first section header");
        }

        const std::size_t delimiter = trimmed.find_first_of("=:");
        if (delimiter == std::string_view::npos) {
            fault("a key line needs \"=\" or \":\"");
            continue;
        }
        const std::string_view key = trim_ascii_space_right(trimmed.substr(0, delimiter));
        if (key.empty()) {
            fault("a key line needs a key before its \"" + std::string(1, trimmed[delimiter]) +
                  "\"");
            continue;
        }
        // Keys match without regard to case: lower-case them where they stand.
        char* const key_text = text_.data() + (key.data() - all.data());
        std::transform(key_text, key_text + key.size(), key_text,
                       [](char c) { return ascii_lower(c); });
        const auto [it, added] =
            section->values.try_emplace(key, trim_ascii_space(trimmed.substr(delimiter + 1)));
        if (!added) {
            fault("key " + quoted_for_message(key) + " occurs twice in its section");
            continue;
        }
        section->keys.push_back(key);
        section->lines.emplace(key, line_number);
        open.value = &it->second;
        open.indent = indent;
    }
}

const std::string_view* ConfigSections::Section::find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

const ConfigSections::Section* ConfigSections::find(std::string_view name) const {
    const auto it = sections_.find(name);
    return it == sections_.end() ? nullptr : &it->second;
}

}  // namespace zelvoth
