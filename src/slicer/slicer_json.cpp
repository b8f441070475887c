/*
 * Reads a JSON text holding one top-level object into a map from member names to JsonMember,
 * keeping only scalars and arrays of scalars. JsonReader walks the text with one cursor, at_, over
 * a string_view. object() is the entry point, and each helper skips space as needed and moves at_
 * past what it reads. Nested objects, nulls and arrays holding objects or arrays are read through
 * and dropped. Any syntax error throws JsonError naming the line at the cursor.
 */
#include "slicer_json.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "ascii_text.h"

namespace zelvoth {
namespace {

class JsonReader {
public:
    // The reader keeps only a view, so the text must outlive the reader.
    explicit JsonReader(std::string_view text) : text_(text) {}

    // An empty object "{}" gives an empty map; a member whose value() gives nothing is left out of
    // the map.
    std::map<std::string, JsonMember> object() {
        std::map<std::string, JsonMember> members;
        skip_space();
        // A UTF-8 byte order mark before the object.
        if (text_.substr(at_, 3) == "\xEF\xBB\xBF") {
            at_ += 3;
            skip_space();
        }
        expect('{');
        if (!take('}')) {
            do {
                std::string name = string();
                expect(':');
                if (std::optional<JsonMember> member = value()) {
                    // A repeated name keeps the last value that was kept; a later null or object
                    // leaves the earlier value in place.
                    members[std::move(name)] = std::move(*member);
                }
            } while (take(','));
            expect('}');
        }
        skip_space();
        // Anything but space after the closing brace fails, a second object included.
        if (at_ != text_.size()) {
            fail("text after the object");
        }
        return members;
    }

private:
    [[noreturn]] void fail(const std::string& what) const {
        const auto line = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(
                                                                          std::min(at_, text_.size())),
                                         '\n');
        throw JsonError("line " + std::to_string(line) + ": " + what);
    }

    void skip_space() {
        // Only JSON's four space characters are skipped, so a form feed or other control byte is
        // taken as the start of a token.
        while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\t' ||
                                      text_[at_] == '\n' || text_[at_] == '\r')) {
            ++at_;
        }
    }

    // Skips space before looking, so callers need not skip it first.
    bool take(char c) {
        skip_space();
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }

    void expect(char c) {
        if (!take(c)) {
            fail(std::string("expected '") + c + "'");
        }
    }

    // A member's value; nothing for null, an object or an array of those.
    std::optional<JsonMember> value() {
        skip_space();
        if (at_ >= text_.size()) {
            fail("a value is missing");
        }
        if (text_[at_] == '{') {
            skip_object();
            return std::nullopt;
        }
        JsonMember member;
        if (text_[at_] == '[') {
            member.array = true;
            ++at_;
            bool plain = true;
            if (!take(']')) {
                do {
                    skip_space();
                    // One object or array item marks the whole array as dropped, but the remaining
                    // items are still read so that the cursor reaches ']'.
                    if (at_ < text_.size() && (text_[at_] == '{' || text_[at_] == '[')) {
                        plain = false;
                        text_[at_] == '{' ? skip_object() : skip_array();
                    } else if (std::optional<std::string> item = scalar()) {
                        member.items.push_back(std::move(*item));
                    }
                } while (take(','));
                expect(']');
            }
            if (!plain) {
                return std::nullopt;
            }
            return member;
        }
        // A null scalar gives nothing, so the member is dropped.
        std::optional<std::string> text = scalar();
        if (!text) {
            return std::nullopt;
        }
        member.text = std::move(*text);
        return member;
    }

    void skip_object() {
        expect('{');
        if (!take('}')) {
            do {
                string();
                expect(':');
                skip_value();
            } while (take(','));
            expect('}');
        }
    }

    void skip_array() {
        expect('[');
        if (!take(']')) {
            do {
                skip_value();
            } while (take(','));
            expect(']');
        }
    }

    void skip_value() {
        skip_space();
        if (at_ < text_.size() && text_[at_] == '{') {
            skip_object();
        } else if (at_ < text_.size() && text_[at_] == '[') {
            skip_array();
        } else {
            scalar();
        }
    }

    // A string, number, true or false as text; nothing for null.
    std::optional<std::string> scalar() {
        skip_space();
        if (at_ < text_.size() && text_[at_] == '"') {
            // Strings come back without their quotes and with escapes decoded, so "1" and 1 both
            // give the text 1.
            return string();
        }
        // Compares only a prefix of the text, so the word is taken without checking what follows
        // it.
        for (const std::string_view word : {"true", "false", "null"}) {
            if (text_.substr(at_, word.size()) == word) {
                at_ += word.size();
                if (word == "null") {
                    return std::nullopt;
                }
                return std::string(word);
            }
        }
        // A number is read as its run of sign, digit, point and exponent characters and kept as
        // text.
        const std::size_t begin = at_;
        while (at_ < text_.size() &&
               std::string_view("+-0123456789.eE").find(text_[at_]) != std::string_view::npos) {
            ++at_;
        }
        if (at_ == begin) {
            fail("expected a value");
        }
        return std::string(text_.substr(begin, at_ - begin));
    }

    // Bytes other than '\\' and '"' are copied as they are, so UTF-8 in the text passes through
    // unchanged.
    std::string string() {
        skip_space();
        if (at_ >= text_.size() || text_[at_] != '"') {
            fail("expected a string");
        }
        ++at_;
        std::string out;
        for (;;) {
            if (at_ >= text_.size()) {
                fail("a string does not end");
            }
            const char c = text_[at_++];
            if (c == '"') {
                return out;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (at_ >= text_.size()) {
                fail("a string does not end");
            }
            const char escaped = text_[at_++];
            switch (escaped) {
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case '/': case '\\': case '"': out += escaped; break;
                case 'u': append_utf8(out, code_point()); break;
                default: fail(std::string("unknown escape \\") + escaped);
            }
        }
    }

    std::uint32_t hex4() {
        // Exactly four characters are read, and each must be a hexadecimal digit.
        if (at_ + 4 > text_.size()) {
            fail("a \\u escape needs four hexadecimal digits");
        }
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hex_digit_value(text_[at_++]);
            if (digit < 0) {
                fail("a \\u escape needs four hexadecimal digits");
            }
            value = value << 4 | static_cast<std::uint32_t>(digit);
        }
        return value;
    }

    // After "\u": one code point, a surrogate pair taken together.
    std::uint32_t code_point() {
        const std::uint32_t first = hex4();
        if (first >= 0xD800 && first < 0xDC00 && text_.substr(at_, 2) == "\\u") {
            at_ += 2;
            const std::uint32_t second = hex4();
            if (second >= 0xDC00 && second < 0xE000) {
                return 0x10000 + ((first - 0xD800) << 10) + (second - 0xDC00);
            }
        }
        return first;
    }

    static void append_utf8(std::string& out, std::uint32_t c) {
        // Encodes by range into one to four bytes; e.g. 0xE9 is below 0x800, so it becomes 0xC3
        // (0xC0 | 3) and 0xA9 (0x80 | 0x29).
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }

    std::string_view text_;
    std::size_t at_ = 0;
};

}  // namespace

// A fresh reader runs for each call, so its cursor starts at the beginning of the text.
std::map<std::string, JsonMember> read_json_object(std::string_view text) {
    return JsonReader(text).object();
}

}  // namespace zelvoth
