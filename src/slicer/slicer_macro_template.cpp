#include "slicer_macro_template.h"

#include <cmath>
#include <optional>

#include "ascii_text.h"
#include "config_extras.h"
#include "slicer_macro_expression.h"
#include "value_text.h"

namespace zelvoth {
namespace {

// The text made so far, line by line, each line with the first part of it
// whose value is not known.
class Output {
public:
    // A line ends at a line feed, a CR LF or a CR.
    void add(std::string_view text, const std::string& unknown = "") {
        mark(unknown);
        for (const char c : text) {
            const bool second_of_crlf = c == '\n' && after_cr_;
            after_cr_ = c == '\r';
            if (second_of_crlf) {
                continue;
            }
            if (c == '\n' || c == '\r') {
                lines_.emplace_back();
                mark(unknown);
            } else {
                lines_.back().text += c;
            }
        }
    }

    void add_value(const MacroValue& value, std::string_view written) {
        if (value.heater() != MacroHeater::none) {
            add(value.heater() == MacroHeater::hotend ? hotend_placeholder : bed_placeholder);
        } else if (!value.known()) {
            add(written, std::string(written));
        } else {
            add(value.output());
        }
    }

    MacroText finish() const {
        std::size_t first = 0;
        std::size_t last = lines_.size();
        while (first < last && trim_ascii_space(lines_[first].text).empty()) {
            ++first;
        }
        while (last > first && trim_ascii_space(lines_[last - 1].text).empty()) {
            --last;
        }
        MacroText out;
        for (std::size_t i = first; i < last; ++i) {
            std::string line(trim_ascii_space(lines_[i].text));
            // A comment stays as it is; another line is kept as one.
            if (!lines_[i].unknown.empty() && line.substr(0, 1) != ";") {
                line = "; " + line;
                out.left.push_back("line " + std::to_string(i - first + 1) + ": " +
                                   quoted_for_message(lines_[i].unknown));
            }
            out.text += (i == first ? "" : "\n") + line;
        }
        return out;
    }

    // What has been made so far, to go back to.
    struct Mark {
        std::size_t lines;
        std::string last_text;
        std::string last_unknown;
        bool after_cr;
    };
    Mark mark_here() const {
        return {lines_.size(), lines_.back().text, lines_.back().unknown, after_cr_};
    }
    void back_to(const Mark& mark) {
        lines_.resize(mark.lines);
        lines_.back() = {mark.last_text, mark.last_unknown};
        after_cr_ = mark.after_cr;
    }

private:
    void mark(const std::string& unknown) {
        if (!unknown.empty() && lines_.back().unknown.empty()) {
            lines_.back().unknown = unknown;
        }
    }

    struct Line {
        std::string text;
        std::string unknown;
    };
    std::vector<Line> lines_{1};
    bool after_cr_ = false;
};

// How deeply conditionals may nest.
constexpr int deepest_conditional = 100;

enum class TagKind { none, if_tag, elsif_tag, else_tag, endif_tag, end };

// A "{...}" tag of the slicer's language: where it starts and ends (the
// index of its "}") and what it holds.
struct Tag {
    TagKind kind = TagKind::end;
    std::size_t begin = 0;
    std::size_t end = 0;
    std::string_view inside;  // after the keyword for {if} and {elsif}
};

// `inside` without the keyword `word` and what follows it at once, or
// nothing when it does not start with that word.
std::optional<std::string_view> after_word(std::string_view inside, std::string_view word) {
    if (inside.substr(0, word.size()) != word ||
        (inside.size() > word.size() && is_name_char(inside[word.size()]))) {
        return std::nullopt;
    }
    return inside.substr(word.size());
}

class SlicerTemplate {
public:
    SlicerTemplate(std::string_view text, const MacroScope& scope) : text_(text), scope_(scope) {}

    MacroText run() {
        while (true) {
            const Tag tag = run_until_tag(true);
            if (tag.kind == TagKind::end) {
                return out_.finish();
            }
            // An {elsif}, {else} or {endif} without its {if}.
            const std::string_view written = source(tag);
            out_.add(written, std::string(written));
            at_ = tag.end + 1;
        }
    }

private:
    std::string_view source(const Tag& tag) const {
        return text_.substr(tag.begin, tag.end + 1 - tag.begin);
    }

    // The index of the "}" that closes the "{" at `open`, past texts in
    // double quotes and regular expressions in slashes; npos when none
    // comes before another "{".
    std::size_t closing_brace(std::size_t open) const {
        bool after_match = false;
        for (std::size_t i = open + 1; i < text_.size(); ++i) {
            const char c = text_[i];
            if (c == '"') {
                i = text_.find('"', i + 1);
                if (i == std::string_view::npos) {
                    return i;
                }
            } else if (c == '/' && after_match) {
                for (++i; i < text_.size() && text_[i] != '/'; ++i) {
                    i += text_[i] == '\\' ? 1 : 0;
                }
                if (i >= text_.size()) {
                    return std::string_view::npos;
                }
            } else if (c == '}') {
                return i;
            } else if (c == '{') {
                // No macro holds a brace outside its texts.
                return std::string_view::npos;
            }
            if (!is_ascii_space(c)) {
                after_match = c == '~' && (text_[i - 1] == '=' || text_[i - 1] == '!');
            }
        }
        return std::string_view::npos;
    }

    Tag tag_at(std::size_t open) const {
        Tag tag;
        tag.begin = open;
        tag.end = closing_brace(open);
        if (tag.end == std::string_view::npos) {
            tag.kind = TagKind::none;
            return tag;
        }
        const std::string_view inside =
            trim_ascii_space(text_.substr(open + 1, tag.end - open - 1));
        tag.inside = inside;
        tag.kind = TagKind::none;
        if (const auto condition = after_word(inside, "if")) {
            tag.kind = TagKind::if_tag;
            tag.inside = *condition;
        } else if (const auto condition = after_word(inside, "elsif")) {
            tag.kind = TagKind::elsif_tag;
            tag.inside = *condition;
        } else if (after_word(inside, "else") && trim_ascii_space(inside.substr(4)).empty()) {
            tag.kind = TagKind::else_tag;
        } else if (after_word(inside, "endif") && trim_ascii_space(inside.substr(5)).empty()) {
            tag.kind = TagKind::endif_tag;
        }
        return tag;
    }

    // Runs the text from at_ up to an {elsif}, {else} or {endif} of this
    // level (returned, not passed) or the end, writing only when `emit`.
    Tag run_until_tag(bool emit) {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c == '{') {
                const Tag tag = tag_at(at_);
                if (tag.kind == TagKind::elsif_tag || tag.kind == TagKind::else_tag ||
                    tag.kind == TagKind::endif_tag) {
                    return tag;
                }
                if (tag.kind == TagKind::if_tag) {
                    run_conditional(tag, emit);
                    continue;
                }
                if (tag.end != std::string_view::npos) {
                    if (emit) {
                        expression(tag);
                    }
                    at_ = tag.end + 1;
                    continue;
                }
            } else if (c == '[' && legacy(emit)) {
                continue;
            }
            if (emit) {
                out_.add(text_.substr(at_, 1));
            }
            ++at_;
        }
        return Tag{};
    }

    void expression(const Tag& tag) {
        const std::string_view written = source(tag);
        // The settings' own placeholders stay as they are.
        if (written == hotend_placeholder || written == bed_placeholder) {
            out_.add(written);
            return;
        }
        out_.add_value(evaluate_macro(tag.inside, scope_), written);
    }

    // {if a}...{elsif b}...{else}...{endif}: the branch of the first true
    // condition, else the {else} one. When a condition that decides cannot
    // be known, the whole conditional as written, every line a comment.
    void run_conditional(const Tag& opening, bool emit) {
        if (depth_ >= deepest_conditional) {
            // The rest written as it stands, every line a comment.
            if (emit) {
                out_.add(text_.substr(opening.begin), std::string(source(opening)));
            }
            at_ = text_.size();
            return;
        }
        ++depth_;
        run_branches(opening, emit);
        --depth_;
    }

    void run_branches(const Tag& opening, bool emit) {
        const Output::Mark before = out_.mark_here();
        std::string unknown;
        bool chosen = false;
        Tag tag = opening;
        while (true) {
            at_ = tag.end + 1;
            bool this_branch = false;
            if (tag.kind == TagKind::else_tag) {
                this_branch = !chosen && unknown.empty();
            } else if (!chosen && unknown.empty()) {
                const MacroValue truth = macro_truth(evaluate_macro(tag.inside, scope_));
                if (!truth.known()) {
                    unknown = std::string(source(tag));
                } else {
                    this_branch = truth.as_boolean();
                }
            }
            chosen = chosen || this_branch;
            const Tag next = run_until_tag(emit && this_branch);
            if (next.kind == TagKind::end) {
                unknown = unknown.empty() ? std::string(source(opening)) : unknown;
                break;
            }
            if (next.kind == TagKind::endif_tag || tag.kind == TagKind::else_tag) {
                at_ = next.end + 1;
                break;
            }
            tag = next;
        }
        if (emit && !unknown.empty()) {
            // A branch run before the text ended without its {endif} is undone.
            out_.back_to(before);
            out_.add(text_.substr(opening.begin, at_ - opening.begin), unknown);
        }
    }

    // "[key]", "[key_N]" or "[key[index]]" at at_: written (when `emit`) and
    // passed; false, passing nothing, when the brackets hold no such name.
    bool legacy(bool emit) {
        std::size_t i = at_ + 1;
        while (i < text_.size() && is_name_char(text_[i])) {
            ++i;
        }
        const std::string_view name = text_.substr(at_ + 1, i - at_ - 1);
        if (name.empty() || !is_name_start(name.front())) {
            return false;
        }
        std::optional<std::string_view> index_text;
        if (i < text_.size() && text_[i] == '[') {
            // The index, on the same line and without brackets of its own.
            std::size_t close = i + 1;
            while (close < text_.size() && text_[close] != ']' && text_[close] != '[' &&
                   text_[close] != '\n') {
                ++close;
            }
            if (close >= text_.size() || text_[close] != ']') {
                return false;
            }
            index_text = text_.substr(i + 1, close - i - 1);
            i = close + 1;
        }
        if (i >= text_.size() || text_[i] != ']') {
            return false;
        }
        const std::string_view written = text_.substr(at_, i + 1 - at_);
        at_ = i + 1;
        if (emit) {
            out_.add_value(legacy_value(name, index_text, written), written);
        }
        return true;
    }

    // The legacy form's value: the item as the file writes it, a text.
    MacroValue legacy_value(std::string_view name, std::optional<std::string_view> index_text,
                            std::string_view written) const {
        const auto unknown = [&] { return MacroValue::unknown(std::string(written)); };
        const MacroVariable* variable = scope_.find(name);
        std::optional<std::size_t> index = 0;
        if (index_text) {
            index = evaluate_macro(*index_text, scope_).as_index();
        } else if (!variable) {
            // "key_N": item N of key.
            const std::size_t underscore = name.rfind('_');
            const auto n = underscore == std::string_view::npos
                               ? std::nullopt
                               : read_integer(name.substr(underscore + 1));
            if (!n || name.substr(underscore + 1).find_first_not_of("0123456789") !=
                          std::string_view::npos) {
                return unknown();
            }
            variable = scope_.find(name.substr(0, underscore));
            index = *n;
        }
        if (!variable || !index || *index >= variable->items.size()) {
            return unknown();
        }
        const std::size_t item = *index;
        const MacroValue& value = variable->items[item];
        const std::string& text = variable->texts[item];
        // A percentage is known as written; "nil" is not.
        if (value.heater() != MacroHeater::none) {
            return value;
        }
        if (value.known() || (!text.empty() && text.back() == '%')) {
            return MacroValue::text(text);
        }
        return unknown();
    }

    std::string_view text_;
    const MacroScope& scope_;
    std::size_t at_ = 0;
    int depth_ = 0;
    Output out_;
};

}  // namespace

MacroText evaluate_slicer_template(std::string_view text, const MacroScope& scope) {
    return SlicerTemplate(text, scope).run();
}

MacroText evaluate_cura_template(std::string_view text, const MacroScope& scope) {
    Output out;
    std::size_t at = 0;
    while (at < text.size()) {
        // "{" up to the next "}" on its line, with no "{" between.
        const std::size_t close =
            text[at] == '{' ? text.find_first_of("{}\n", at + 1) : std::string_view::npos;
        if (close == std::string_view::npos || text[close] != '}') {
            out.add(text.substr(at, 1));
            ++at;
            continue;
        }
        const std::string_view written = text.substr(at, close + 1 - at);
        at = close + 1;
        std::string_view inside = trim_ascii_space(written.substr(1, written.size() - 2));
        // "{key, extruder}": this print has one extruder, the first.
        std::optional<std::int64_t> extruder;
        const std::size_t comma = inside.find(',');
        if (comma != std::string_view::npos) {
            extruder = read_integer(trim_ascii_space(inside.substr(comma + 1)));
            inside = trim_ascii_space(inside.substr(0, comma));
        }
        const MacroVariable* variable = scope.find(inside);
        if (written == hotend_placeholder || written == bed_placeholder) {
            out.add(written);
        } else if (!variable || (comma != std::string_view::npos && extruder != 0)) {
            out.add(written, std::string(written));
        } else {
            // Cura writes a setting's value as its settings hold it.
            const MacroValue& value = variable->items.front();
            out.add_value(value.known() && value.heater() == MacroHeater::none
                              ? MacroValue::text(variable->texts.front())
                              : value,
                          written);
        }
    }
    return out.finish();
}

}  // namespace zelvoth
