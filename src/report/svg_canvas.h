// Writes SVG elements to a text sink, in millimetres: every number has three
// decimals, so the same drawing always gives the same bytes, and every text
// is escaped for XML.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "canvas.h"
#include "text_sink.h"

namespace zelvoth {

// `text` with &, <, >, " and ' replaced by entities.
std::string xml_escape(std::string_view text);

class SvgCanvas final : public Canvas {
public:
    explicit SvgCanvas(TextSink out) : out_(std::move(out)) {}

    // The document's start: a page of width x height mm whose user unit is
    // 1 mm, and `style` as its style sheet.
    void open(double width, double height, std::string_view style) override;
    void close() override;

    // `css_class` becomes the element's class attribute.
    void line(double x1, double y1, double x2, double y2, std::string_view css_class) override;
    void rect(double x, double y, double width, double height, std::string_view css_class) override;
    void circle(double cx, double cy, double r, std::string_view css_class) override;
    void text(double x, double y, std::string_view content, std::string_view css_class) override;
    // A <g> element; the datum becomes the attribute
    // data-<data_name>="<data_value escaped>".
    void open_group(std::string_view css_class, std::string_view data_name = {},
                    std::string_view data_value = {}) override;
    void close_group() override;

private:
    void number(double value);
    // Appends ` name="value"`, the text escaped.
    void attribute(std::string_view name, double value);
    void attribute(std::string_view name, std::string_view text);

    TextSink out_;
    std::string buffer_;
};

}  // namespace zelvoth
