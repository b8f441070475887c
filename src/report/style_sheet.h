// The preview's style sheet read for a canvas that draws without a browser:
// rules of one element name ("text") or one class (".fast") and the few
// properties the preview uses. Later rules win over earlier ones, and a
// class over an element name, as in CSS.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace zelvoth {

struct Rgb {
    double red = 0.0;  // 0 to 1
    double green = 0.0;
    double blue = 0.0;
};

enum class TextAnchor { start, middle, end };

// How an element looks; the defaults are SVG's.
struct ElementStyle {
    std::optional<Rgb> fill = Rgb{};  // nullopt: none
    std::optional<Rgb> stroke;        // nullopt: none
    double stroke_width = 1.0;
    bool round_cap = false;
    std::vector<double> dashes;  // empty: a solid stroke
    double font_size = 16.0;
    bool bold = false;
    TextAnchor anchor = TextAnchor::start;
};

class StyleSheet {
public:
    StyleSheet() = default;
    explicit StyleSheet(std::string_view css);

    // The style of an element named `element` ("line", "text", ...) with
    // the space-separated `classes`. Properties and values it does not know
    // leave the style as it was.
    ElementStyle style(std::string_view element, std::string_view classes) const;

private:
    struct Rule {
        std::string selector;
        std::vector<std::pair<std::string, std::string>> declarations;
    };
    std::vector<Rule> rules_;
};

}  // namespace zelvoth
