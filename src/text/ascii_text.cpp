/*
 * ASCII-only text helpers: trimming by the six white-space bytes, splitting into lines, case
 * folding and comparison, quoting text for one-line messages, and a reversible %XX escape for
 * paths. trim_ascii_space is built from leading_space_count and trim_ascii_space_right. The rest
 * stand alone on the header's inline character tests, so bytes of 0x80 and above are never space,
 * digits or letters.
 */
#include "ascii_text.h"

namespace zelvoth {

// Skips the leading run first, so " \t a b \r\n" gives "a b". An all-space text gives an empty
// view.
std::string_view trim_ascii_space(std::string_view text) {
    std::size_t begin = leading_space_count(text);
    return trim_ascii_space_right(text.substr(begin));
}

std::string_view trim_ascii_space_right(std::string_view text) {
    std::size_t end = text.size();
    while (end > 0 && is_ascii_space(text[end - 1])) {
        --end;
    }
    return text.substr(0, end);
}

std::size_t leading_space_count(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && is_ascii_space(text[n])) {
        ++n;
    }
    return n;
}

// For example, "a\r\nb\n" gives "a", "b", "". An empty text gives one empty line. Only a single CR
// just before each line feed is dropped; a CR anywhere else stays in the line.
std::vector<std::string_view> text_lines(std::string_view text) {
    std::vector<std::string_view> lines;
    for (;;) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            return lines;
        }
        // Steps past the line feed itself, so the next search starts on the following line.
        text.remove_prefix(end + 1);
    }
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = ascii_lower(c);
    }
    return out;
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii_lower(a[i]) != ascii_lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The text is cut to 60 bytes before escaping, so a message grows by at most four characters per
// byte shown. Quote and backslash are escaped too, so the quoted text never ends early and never
// looks like another escape.
std::string quoted_for_message(std::string_view text) {
    constexpr std::size_t shown = 60;
    const bool cut = text.size() > shown;
    if (cut) {
        text = text.substr(0, shown);
    }
    static const char hex[] = "0123456789abcdef";
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f || c == '"' || c == '\\') {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0xf];
        } else {
            out += c;
        }
    }
    out += cut ? "...\"" : "\"";
    return out;
}

std::string path_as_ascii(std::string_view path) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(path.size());
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        // Escaping "%" itself keeps the mapping reversible: "50%" gives "50%25", which
        // path_from_ascii turns back into "50%".
        if (byte < 0x20 || byte >= 0x7F || c == '%') {
            out += '%';
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

std::string path_from_ascii(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // An escape needs both hex digits present: "%4" at the end, and "%zz", are kept as they
        // stand. The low digit is read only when the high one was valid.
        const bool escape = text[i] == '%' && i + 2 < text.size();
        const int high = escape ? hex_digit_value(text[i + 1]) : -1;
        const int low = high >= 0 ? hex_digit_value(text[i + 2]) : -1;
        if (low >= 0) {
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace zelvoth
