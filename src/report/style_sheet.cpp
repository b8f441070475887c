/*
 * Reads a small subset of CSS into rules made of a selector and name/value declarations, then
 * builds the style of an element from them. Only bare element names and single ".class" selectors
 * match. Element rules apply first and class rules second, each in sheet order, so a later
 * declaration overrides an earlier one. A value that does not read keeps the previous value, or
 * the default.
 */
#include "style_sheet.h"

#include "ascii_text.h"
#include "value_text.h"

namespace zelvoth {

namespace {

// The words of `text` separated by white space or commas.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> found;
    std::size_t start = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        // Commas split like spaces and empty pieces are dropped: "4, 2" gives "4" and "2".
        if (i == text.size() || is_ascii_space(text[i]) || text[i] == ',') {
            if (i > start) {
                found.push_back(text.substr(start, i - start));
            }
            start = i + 1;
        }
    }
    return found;
}

std::optional<double> length(std::string_view value) {
    // "px" is stripped only when something precedes it; other units are left for read_real to
    // refuse.
    if (value.size() > 2 && value.substr(value.size() - 2) == "px") {
        value.remove_suffix(2);
    }
    return read_real(value);
}

// "#rrggbb", or nullopt for "none"; anything else keeps `current`.
std::optional<Rgb> paint(std::string_view value, const std::optional<Rgb>& current) {
    if (value == "none") {
        return std::nullopt;
    }
    if (value.size() != 7 || value[0] != '#') {
        return current;
    }
    double channels[3];
    for (int i = 0; i < 3; ++i) {
        const int high = hex_digit_value(value[1 + 2 * i]);
        const int low = hex_digit_value(value[2 + 2 * i]);
        if (high < 0 || low < 0) {
            return current;
        }
        // Each pair of hex digits maps to 0..1: "#ff8000" gives 1, 128/255 ≈ 0.502 and 0. A bad
        // digit keeps `current`.
        channels[i] = (high * 16 + low) / 255.0;
    }
    return Rgb{channels[0], channels[1], channels[2]};
}

void apply(ElementStyle& style, std::string_view name, std::string_view value) {
    if (name == "fill") {
        style.fill = paint(value, style.fill);
    } else if (name == "stroke") {
        style.stroke = paint(value, style.stroke);
    } else if (name == "stroke-width") {
        style.stroke_width = length(value).value_or(style.stroke_width);
    } else if (name == "stroke-linecap") {
        // Any value other than "round" turns the round cap off.
        style.round_cap = value == "round";
    } else if (name == "stroke-dasharray") {
        // The list is replaced as a whole; entries that do not read are dropped.
        style.dashes.clear();
        for (std::string_view word : words(value)) {
            if (const std::optional<double> dash = length(word)) {
                style.dashes.push_back(*dash);
            }
        }
    } else if (name == "font-size") {
        style.font_size = length(value).value_or(style.font_size);
    } else if (name == "font-weight") {
        style.bold = value == "bold";
    } else if (name == "text-anchor") {
        // Values it does not know fall back to start.
        style.anchor = value == "end"      ? TextAnchor::end
                       : value == "middle" ? TextAnchor::middle
                                           : TextAnchor::start;
    }
}

}  // namespace

StyleSheet::StyleSheet(std::string_view css) {
    std::size_t at = 0;
    // The selector is the text between the previous '}' and the next '{'; a '{' with no '}' after
    // it ends parsing and drops that rule. Selectors are not split at commas, so "a, b" stays one
    // selector that matches nothing.
    while (true) {
        const std::size_t open = css.find('{', at);
        const std::size_t close = css.find('}', open);
        if (open == std::string_view::npos || close == std::string_view::npos) {
            return;
        }
        Rule rule{std::string(trim_ascii_space(css.substr(at, open - at))), {}};
        std::string_view body = css.substr(open + 1, close - open - 1);
        while (!body.empty()) {
            const std::size_t end = body.find(';');
            const std::string_view declaration = body.substr(0, end);
            const std::size_t colon = declaration.find(':');
            // A declaration without a colon is skipped.
            if (colon != std::string_view::npos) {
                rule.declarations.emplace_back(
                    std::string(trim_ascii_space(declaration.substr(0, colon))),
                    std::string(trim_ascii_space(declaration.substr(colon + 1))));
            }
            // The last declaration is read even without a closing ';'.
            body = end == std::string_view::npos ? std::string_view() : body.substr(end + 1);
        }
        rules_.push_back(std::move(rule));
        at = close + 1;
    }
}

ElementStyle StyleSheet::style(std::string_view element, std::string_view classes) const {
    // Starts from the default ElementStyle, so properties that no rule sets keep their defaults.
    ElementStyle style;
    const std::vector<std::string_view> names = words(classes);
    auto matches_class = [&names](const std::string& selector) {
        if (selector.empty() || selector[0] != '.') {
            return false;
        }
        for (std::string_view name : names) {
            // The selector after its '.' must equal one class name exactly; ".a.b" or ".a b" match
            // nothing.
            if (selector.compare(1, std::string::npos, name.data(), name.size()) == 0) {
                return true;
            }
        }
        return false;
    };
    // Element rules first, so that class rules win over them.
    for (bool class_rules : {false, true}) {
        for (const Rule& rule : rules_) {
            // Element selectors must match the element name exactly, case included.
            if (class_rules ? matches_class(rule.selector) : rule.selector == element) {
                for (const auto& [name, value] : rule.declarations) {
                    apply(style, name, value);
                }
            }
        }
    }
    return style;
}

}  // namespace zelvoth
