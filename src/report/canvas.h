// What the preview draws on, in millimetres with y pointing down the page:
// the SVG document and the PDF pages take the same calls, so both show the
// same drawing. How each element looks comes from the style sheet given to
// open(), by the classes each element names.
#pragma once

#include <string_view>

namespace zelvoth {

class Canvas {
public:
    virtual ~Canvas() = default;

    // The drawing's start: width x height mm, and `style` as its style sheet.
    virtual void open(double width, double height, std::string_view style) = 0;
    // The drawing's end; a canvas that writes its document whole writes it here.
    virtual void close() = 0;

    // `css_class` names rules of the style sheet, separated by spaces.
    virtual void line(double x1, double y1, double x2, double y2, std::string_view css_class) = 0;
    virtual void rect(double x, double y, double width, double height,
                      std::string_view css_class) = 0;
    virtual void circle(double cx, double cy, double r, std::string_view css_class) = 0;
    // `content` starts at x on the baseline y, or ends there when its style
    // anchors text at the end.
    virtual void text(double x, double y, std::string_view content, std::string_view css_class) = 0;
    // A group of class `css_class`; with a `data_name` it also carries the
    // datum `data_value` under that name, where the document keeps such data.
    virtual void open_group(std::string_view css_class, std::string_view data_name = {},
                            std::string_view data_value = {}) = 0;
    virtual void close_group() = 0;
};

}  // namespace zelvoth
