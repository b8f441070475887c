// Draws on PDF pages of A4 or Letter at true scale, with libharu: the whole
// drawing on one page when it fits, otherwise a page for each part (see
// page_tiles.h), each part framed, its overlaps with its neighbours dashed
// and their alignment marks drawn; and on every page a 100 mm scale bar and
// a line saying which part it holds and how the parts go together.
#pragma once

#include <memory>
#include <string_view>

#include "canvas.h"
#include "paper.h"
#include "text_sink.h"

namespace zelvoth {

class PdfCanvas final : public Canvas {
public:
    PdfCanvas(TextSink out, Paper paper);
    ~PdfCanvas() override;
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    void open(double width, double height, std::string_view style) override;
    // Writes the whole document to the sink. Throws GcodeError when
    // libharu fails.
    void close() override;

    void line(double x1, double y1, double x2, double y2, std::string_view css_class) override;
    void rect(double x, double y, double width, double height, std::string_view css_class) override;
    void circle(double cx, double cy, double r, std::string_view css_class) override;
    // Text outside Latin-1 shows as "?": the pages use PDF's standard
    // Helvetica, which every reader has, in its Windows ANSI encoding.
    void text(double x, double y, std::string_view content, std::string_view css_class) override;
    // PDF keeps no groups: the elements are drawn as they come.
    void open_group(std::string_view, std::string_view = {}, std::string_view = {}) override {}
    void close_group() override {}

private:
    struct Document;
    TextSink out_;
    Paper paper_;
    std::unique_ptr<Document> document_;
};

}  // namespace zelvoth
