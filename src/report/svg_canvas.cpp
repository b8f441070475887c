/*
 * Writes SVG text through a TextSink. open writes the XML declaration, the root element sized in
 * mm with a matching viewBox, the escaped style sheet and a white background. Each shape method
 * rebuilds buffer_ from the start, appends its attributes and passes the whole element to out_ in
 * one call. close_group and close write fixed text without the buffer. The caller must pair open
 * with close and open_group with close_group.
 */
#include "svg_canvas.h"

#include "number_forms.h"
#include "value_text.h"

namespace zelvoth {

std::string xml_escape(std::string_view text) {
    std::string escaped;
    // The result is at least as long as the input, so reserving that much avoids most regrowth.
    escaped.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&apos;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

void SvgCanvas::number(double value) {
    append_mm_text(buffer_, value);
}

void SvgCanvas::open(double width, double height, std::string_view style) {
    buffer_ =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "width=\"";
    number(width);
    buffer_ += "mm\" height=\"";
    number(height);
    buffer_ += "mm\" viewBox=\"0 0 ";
    number(width);
    buffer_ += ' ';
    number(height);
    buffer_ += "\">\n<style>\n";
    // The style is escaped because an & or < in the CSS would otherwise break the XML. An XML
    // reader restores the characters before the CSS is parsed.
    buffer_ += xml_escape(style);
    // The white rectangle comes before any drawing, so every later element is painted over it.
    buffer_ +=
        "</style>\n<rect x=\"0\" y=\"0\" width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    out_(buffer_);
}

void SvgCanvas::close() {
    out_("</svg>\n");
}

void SvgCanvas::attribute(std::string_view name, double value) {
    buffer_ += ' ';
    buffer_ += name;
    buffer_ += "=\"";
    number(value);
    buffer_ += '"';
}

void SvgCanvas::attribute(std::string_view name, std::string_view text) {
    buffer_ += ' ';
    buffer_ += name;
    buffer_ += "=\"";
    buffer_ += xml_escape(text);
    buffer_ += '"';
}

void SvgCanvas::line(double x1, double y1, double x2, double y2, std::string_view css_class) {
    // Assigning rather than appending drops the previous element, which out_ has already received.
    buffer_ = "<line";
    attribute("x1", x1);
    attribute("y1", y1);
    attribute("x2", x2);
    attribute("y2", y2);
    attribute("class", css_class);
    buffer_ += "/>\n";
    out_(buffer_);
}

void SvgCanvas::rect(double x, double y, double width, double height, std::string_view css_class) {
    buffer_ = "<rect";
    attribute("x", x);
    attribute("y", y);
    attribute("width", width);
    attribute("height", height);
    attribute("class", css_class);
    buffer_ += "/>\n";
    out_(buffer_);
}

void SvgCanvas::circle(double cx, double cy, double r, std::string_view css_class) {
    buffer_ = "<circle";
    attribute("cx", cx);
    attribute("cy", cy);
    attribute("r", r);
    attribute("class", css_class);
    buffer_ += "/>\n";
    out_(buffer_);
}

void SvgCanvas::text(double x, double y, std::string_view content, std::string_view css_class) {
    buffer_ = "<text";
    attribute("x", x);
    attribute("y", y);
    attribute("class", css_class);
    buffer_ += '>';
    buffer_ += xml_escape(content);
    buffer_ += "</text>\n";
    out_(buffer_);
}

void SvgCanvas::open_group(std::string_view css_class, std::string_view data_name,
                           std::string_view data_value) {
    buffer_ = "<g";
    attribute("class", css_class);
    // An empty data_name writes no data attribute at all, so a plain group carries only its class.
    if (!data_name.empty()) {
        attribute("data-" + std::string(data_name), data_value);
    }
    buffer_ += ">\n";
    out_(buffer_);
}

void SvgCanvas::close_group() {
    out_("</g>\n");
}

}  // namespace zelvoth
