/*
 * Draws the preview into one libharu document laid out as tiled parts on sheets of the chosen
 * paper. open makes a page for each part of the layout and clips it to the frame. line, rect,
 * circle and text then draw each element on every page whose part it reaches, moved from drawing
 * mm to that page. close ends each clip, adds the frame, overlaps, alignment marks, scale bar and
 * footer, saves the document and copies it to the sink in blocks. libharu failures are only
 * recorded by the error handler and are checked once, in close, so the calls must run as open,
 * drawing calls, close.
 */
#include "pdf_canvas.h"

#include <hpdf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "gcode_error.h"
#include "page_tiles.h"
#include "style_sheet.h"

namespace zelvoth {

namespace {

// 72 points per inch over 25.4 mm per inch, about 2.835 points per mm.
constexpr double points_per_mm = 72.0 / 25.4;
// In mm; finish_page divides it into ten 10 mm ticks.
constexpr double scale_bar_length = 100.0;
// In mm like every style size; write_text turns it into points, so 2.4 mm is about 6.8 pt.
constexpr double footer_font_size = 2.4;
// How far a stroke may reach beyond the points it joins, in mm: elements
// no nearer a part than this are left off its page.
constexpr double stroke_reach = 2.0;

// The first failure libharu reported; both fields stay HPDF_OK while there is none.
struct HaruError {
    HPDF_STATUS error = HPDF_OK;
    HPDF_STATUS detail = HPDF_OK;
};

// libharu reports a failure here and returns from the call; the caller
// looks at the first one once the document is made. The end of the saved
// document, where reading it stops, is no failure.
void HPDF_STDCALL record_error(HPDF_STATUS error, HPDF_STATUS detail, void* data) {
    // data is the address of the Document's own HaruError, handed to HPDF_New.
    auto* first = static_cast<HaruError*>(data);
    // Later failures are dropped, so close names the first one.
    if (error != HPDF_STREAM_EOF && first->error == HPDF_OK) {
        *first = {error, detail};
    }
}

// `utf8` in Windows ANSI for the standard fonts: Latin-1 as it is, other
// characters and broken sequences as "?".
std::string windows_ansi(std::string_view utf8) {
    std::string ansi;
    // i advances by the bytes a sequence really used, not by its declared length, so a cut-short
    // sequence does not swallow the ASCII byte after it.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        if (lead < 0x80) {
            ansi += static_cast<char>(lead);
            ++i;
            continue;
        }
        // A stray continuation byte (0x80–0xBF) gets length 1 and becomes one "?".
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        std::size_t used = 1;
        // 0x7F >> length keeps the lead's payload bits: for the lead 0xC3, 0x7F >> 2 is 0x1F,
        // giving 0x03.
        unsigned long code = lead & (0x7F >> length);
        while (used < length && i + used < utf8.size() &&
               (static_cast<unsigned char>(utf8[i + used]) & 0xC0) == 0x80) {
            // For "é", C3 A9: (0x03 << 6) | 0x29 is 0xE9, which then goes out as the single byte
            // 0xE9.
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + used]) & 0x3F);
            ++used;
        }
        const bool whole = length > 1 && used == length;
        // Only 0xA0–0xFF pass through, where Windows ANSI and Latin-1 agree; 0x80–0x9F and
        // overlong forms such as C1 81 (code 0x41) become "?".
        ansi += whole && code >= 0xA0 && code <= 0xFF ? static_cast<char>(code) : '?';
        i += used;
    }
    return ansi;
}

// Strict comparisons: an element exactly `reach` away from a part counts as not reaching it.
bool overlap(const MmRect& a, const MmRect& b, double reach) {
    return a.x - reach < b.x + b.width && b.x < a.x + a.width + reach &&
           a.y - reach < b.y + b.height && b.y < a.y + a.height + reach;
}

// From a part's drawing mm to its page's PDF points, whose y points up.
struct Placement {
    // Adding dx moves a drawing x onto the page's mm, with the part's left edge landing on the
    // frame's left edge.
    double dx = 0.0;  // page mm minus drawing mm
    double dy = 0.0;
    double sheet_height = 0.0;
    double x(double drawing_x) const { return (drawing_x + dx) * points_per_mm; }
    // Flips y, since drawing y grows downward and PDF y grows upward from the bottom: with a sheet
    // 297 mm high, dy 0 and drawing y 10, the point sits 287 mm, about 813.5 pt, above the bottom.
    double y(double drawing_y) const { return (sheet_height - (drawing_y + dy)) * points_per_mm; }
};

}  // namespace

// error is declared before doc because members are initialised in declaration order and doc's
// initialiser hands error's address to HPDF_New.
struct PdfCanvas::Document {
    HaruError error;
    HPDF_Doc doc = HPDF_New(record_error, &error);
    HPDF_Font regular = nullptr;
    HPDF_Font bold = nullptr;
    PageLayout layout;
    StyleSheet styles;
    std::vector<HPDF_Page> pages;

    // Freeing here also releases the document when open or close throws.
    ~Document() {
        if (doc) {
            HPDF_Free(doc);
        }
    }

    // Page index equals part index, since open adds one page per part in order. With the frame at
    // (10, 15) and the part at (180, 0), dx is −170 and dy is 15.
    Placement placement(std::size_t page) const {
        const MmRect& part = layout.parts[page];
        return {layout.frame.x - part.x, layout.frame.y - part.y, layout.sheet.height};
    }
    // The page's own mm, for what every page carries.
    Placement sheet() const { return {0.0, 0.0, layout.sheet.height}; }

    // Calls draw(page, placement) for each page whose part `box` reaches,
    // with the page's graphics state saved around it.
    template <typename Draw>
    void on_pages(const MmRect& box, Draw draw) {
        // An element in an overlap strip is drawn on each page it reaches.
        for (std::size_t i = 0; i < pages.size(); ++i) {
            if (overlap(box, layout.parts[i], stroke_reach)) {
                // The save and restore keep one element's colours, width, cap and dash from
                // reaching the next; the clip set in open lies outside them and stays.
                HPDF_Page_GSave(pages[i]);
                draw(pages[i], placement(i));
                HPDF_Page_GRestore(pages[i]);
            }
        }
    }

    // Sets the stroke of `style`; false when it draws none.
    static bool stroke(HPDF_Page page, const ElementStyle& style) {
        // `!(stroke_width > 0)` also rejects a NaN width.
        if (!style.stroke || !(style.stroke_width > 0)) {
            return false;
        }
        HPDF_Page_SetRGBStroke(page, static_cast<HPDF_REAL>(style.stroke->red),
                               static_cast<HPDF_REAL>(style.stroke->green),
                               static_cast<HPDF_REAL>(style.stroke->blue));
        HPDF_Page_SetLineWidth(page, static_cast<HPDF_REAL>(style.stroke_width * points_per_mm));
        HPDF_Page_SetLineCap(page, style.round_cap ? HPDF_ROUND_END : HPDF_BUTT_END);
        if (!style.dashes.empty()) {
            // libharu takes whole points.
            std::vector<HPDF_UINT16> dashes;
            for (double dash : style.dashes) {
                // Dashes are rounded to whole points but never below 1: a 0.1 mm dash is about
                // 0.28 pt, which rounds to 0 and becomes 1.
                dashes.push_back(
                    static_cast<HPDF_UINT16>(std::max(1.0, std::round(dash * points_per_mm))));
            }
            HPDF_Page_SetDash(page, dashes.data(), static_cast<HPDF_UINT>(dashes.size()), 0);
        }
        return true;
    }

    // Sets the fill of `style`; false when it fills nothing.
    static bool fill(HPDF_Page page, const ElementStyle& style) {
        if (!style.fill) {
            return false;
        }
        HPDF_Page_SetRGBFill(page, static_cast<HPDF_REAL>(style.fill->red),
                             static_cast<HPDF_REAL>(style.fill->green),
                             static_cast<HPDF_REAL>(style.fill->blue));
        return true;
    }

    // Builds a path with `build` and fills and strokes it as `style` says;
    // the colours and the line go first, since a path takes no settings.
    template <typename Build>
    static void paint(HPDF_Page page, const ElementStyle& style, Build build) {
        const bool filled = fill(page, style);
        const bool stroked = stroke(page, style);
        if (!filled && !stroked) {
            return;
        }
        build();
        if (filled && stroked) {
            HPDF_Page_FillStroke(page);
        } else if (filled) {
            HPDF_Page_Fill(page);
        } else {
            HPDF_Page_Stroke(page);
        }
    }

    double text_width(const std::string& ansi, const ElementStyle& style) const {
        const HPDF_TextWidth width = HPDF_Font_TextWidth(
            style.bold ? bold : regular, reinterpret_cast<const HPDF_BYTE*>(ansi.c_str()),
            static_cast<HPDF_UINT>(ansi.size()));
        // The width libharu returns is in thousandths of the font size, so multiplying by
        // font_size (in mm) and dividing by 1000 gives mm.
        return width.width * style.font_size / 1000.0;
    }

    void write_text(HPDF_Page page, const Placement& place, double x, double y,
                    const std::string& ansi, const ElementStyle& style) const {
        // Recomputes the left edge from the anchor, as text() did for its box; an end anchor puts
        // the text's right edge at x.
        const double left = style.anchor == TextAnchor::end      ? x - text_width(ansi, style)
                            : style.anchor == TextAnchor::middle ? x - text_width(ansi, style) / 2
                                                                 : x;
        // Text is painted in the fill colour; a style without a fill leaves the current fill in
        // place.
        fill(page, style);
        HPDF_Page_BeginText(page);
        HPDF_Page_SetFontAndSize(page, style.bold ? bold : regular,
                                 static_cast<HPDF_REAL>(style.font_size * points_per_mm));
        // y is the baseline.
        HPDF_Page_TextOut(page, static_cast<HPDF_REAL>(place.x(left)),
                          static_cast<HPDF_REAL>(place.y(y)), ansi.c_str());
        HPDF_Page_EndText(page);
    }

    void draw_line(HPDF_Page page, const Placement& place, double x1, double y1, double x2,
                   double y2, const ElementStyle& style) const {
        if (!stroke(page, style)) {
            return;
        }
        HPDF_Page_MoveTo(page, static_cast<HPDF_REAL>(place.x(x1)),
                         static_cast<HPDF_REAL>(place.y(y1)));
        HPDF_Page_LineTo(page, static_cast<HPDF_REAL>(place.x(x2)),
                         static_cast<HPDF_REAL>(place.y(y2)));
        HPDF_Page_Stroke(page);
    }

    void draw_rect(HPDF_Page page, const Placement& place, double x, double y, double width,
                   double height, const ElementStyle& style) const {
        paint(page, style, [&] {
            // PDF rectangles start at their lower-left corner, which in drawing mm is y + height.
            HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(place.x(x)),
                                static_cast<HPDF_REAL>(place.y(y + height)),
                                static_cast<HPDF_REAL>(width * points_per_mm),
                                static_cast<HPDF_REAL>(height * points_per_mm));
        });
    }

    void draw_circle(HPDF_Page page, const Placement& place, double cx, double cy, double r,
                     const ElementStyle& style) const {
        paint(page, style, [&] {
            HPDF_Page_Circle(page, static_cast<HPDF_REAL>(place.x(cx)),
                             static_cast<HPDF_REAL>(place.y(cy)),
                             static_cast<HPDF_REAL>(r * points_per_mm));
        });
    }

    void finish_page(std::size_t index);
};

namespace {

// A stroke-only style for what every page carries, made here rather than taken from the style
// sheet.
ElementStyle furniture(Rgb colour, double width, std::vector<double> dashes = {}) {
    ElementStyle style;
    style.fill = std::nullopt;
    style.stroke = colour;
    style.stroke_width = width;
    style.dashes = std::move(dashes);
    return style;
}

ElementStyle footer_text(TextAnchor anchor = TextAnchor::start) {
    ElementStyle style;
    style.fill = Rgb{0.13, 0.13, 0.13};
    style.font_size = footer_font_size;
    style.anchor = anchor;
    return style;
}

}  // namespace

// Ends the page's clipped part and draws what every page carries: the
// part's frame, its overlaps, the alignment marks on it, the scale bar and
// the page's text.
void PdfCanvas::Document::finish_page(std::size_t index) {
    const HPDF_Page page = pages[index];
    // Pops the clip pushed in open, so everything below can be drawn outside the frame.
    HPDF_Page_GRestore(page);
    const MmRect& part = layout.parts[index];
    const MmRect& frame = layout.frame;
    // Parts go row by row: with 3 columns, page index 4 is row 1, column 1, counting from 0.
    const std::size_t row = index / layout.columns;
    const std::size_t column = index % layout.columns;
    const Placement on_sheet = sheet();

    const ElementStyle frame_line = furniture({0.6, 0.6, 0.6}, 0.15);
    // The frame rectangle is drawn at the part's own size, starting at the frame's corner.
    draw_rect(page, on_sheet, frame.x, frame.y, part.width, part.height, frame_line);
    // The overlaps with the neighbours, between the frame and a dashed line.
    const ElementStyle overlap_line = furniture({0.45, 0.45, 0.45}, 0.2, {1.5, 1.0});
    const double right = frame.x + part.width;
    const double bottom = frame.y + part.height;
    // A neighbour's part starts this far on, so the line at frame.x + step_x marks where the right
    // neighbour's strip begins: with a 190 mm frame and a 15 mm overlap it is 175 mm in.
    const double step_x = frame.width - part_overlap;
    const double step_y = frame.height - part_overlap;
    // A left line only where a left neighbour exists, a right line only where a right one does;
    // the rows below do the same for top and bottom.
    for (const auto& [has_neighbour, x] :
         {std::pair{column > 0, frame.x + part_overlap},
          std::pair{column + 1 < layout.columns, frame.x + step_x}}) {
        if (has_neighbour) {
            draw_line(page, on_sheet, x, frame.y, x, bottom, overlap_line);
        }
    }
    for (const auto& [has_neighbour, y] : {std::pair{row > 0, frame.y + part_overlap},
                                           std::pair{row + 1 < layout.rows, frame.y + step_y}}) {
        if (has_neighbour) {
            draw_line(page, on_sheet, frame.x, y, right, y, overlap_line);
        }
    }
    // Alignment marks: a circled cross, the same on both pages of an overlap.
    const ElementStyle mark_line = furniture({0.0, 0.0, 0.0}, 0.2);
    // Marks are given in drawing mm, so they use the part's placement, not the sheet's.
    const Placement part_place = placement(index);
    const double r = alignment_mark_radius;
    for (const MmPoint& mark : layout.marks) {
        // Only marks lying wholly inside the part are drawn; one cut by the part's edge is left
        // off.
        const bool on_part = mark.x - r >= part.x && mark.x + r <= part.x + part.width &&
                             mark.y - r >= part.y && mark.y + r <= part.y + part.height;
        if (!on_part) {
            continue;
        }
        draw_circle(page, part_place, mark.x, mark.y, r, mark_line);
        // The cross's arms reach half a radius beyond the circle.
        draw_line(page, part_place, mark.x - 1.5 * r, mark.y, mark.x + 1.5 * r, mark.y, mark_line);
        draw_line(page, part_place, mark.x, mark.y - 1.5 * r, mark.x, mark.y + 1.5 * r, mark_line);
    }

    // The scale bar: a solid bar of 100 mm with ticks every 10 mm above it.
    const double top = frame.y + frame.height + 3.0;
    const ElementStyle tick = furniture({0.0, 0.0, 0.0}, 0.2);
    for (int i = 0; i <= 10; ++i) {
        const double x = frame.x + i * scale_bar_length / 10;
        draw_line(page, on_sheet, x, top, x, top + 2.0, tick);
    }
    ElementStyle bar;
    bar.fill = Rgb{};
    draw_rect(page, on_sheet, frame.x, top + 2.4, scale_bar_length, 1.2, bar);
    write_text(page, on_sheet, frame.x, top + 6.4, "0", footer_text());
    write_text(page, on_sheet, frame.x + scale_bar_length / 2, top + 6.4, "50",
               footer_text(TextAnchor::middle));
    write_text(page, on_sheet, frame.x + scale_bar_length, top + 6.4, "100 mm",
               footer_text(TextAnchor::end));
    write_text(page, on_sheet, frame.x + scale_bar_length + 6.0, top + 3.6,
               "Printed at 100 % (actual size), this bar is 100 mm long.", footer_text());

    const std::string count = std::to_string(pages.size());
    std::string where = "Page " + std::to_string(index + 1) + " of " + count;
    // A one-page document gets no row, column or joining instructions.
    if (pages.size() > 1) {
        where += ": row " + std::to_string(row + 1) + " of " + std::to_string(layout.rows) +
                 ", column " + std::to_string(column + 1) + " of " +
                 std::to_string(layout.columns) + ". Neighbouring pages share the strip " +
                 "between the frame and the dashed line.";
    }
    write_text(page, on_sheet, frame.x, top + 10.0, where, footer_text());
    if (pages.size() > 1) {
        write_text(page, on_sheet, frame.x, top + 13.5,
                   "Cut one page along its frame, lay it over its neighbour so that the circled "
                   "crosses meet, and tape them together.",
                   footer_text());
    }
}

PdfCanvas::PdfCanvas(TextSink out, Paper paper)
    : out_(std::move(out)), paper_(paper), document_(std::make_unique<Document>()) {}

PdfCanvas::~PdfCanvas() = default;

void PdfCanvas::open(double width, double height, std::string_view style) {
    Document& d = *document_;
    // HPDF_New returns null when it cannot allocate the document; the constructor does not check,
    // so open does.
    if (!d.doc) {
        throw GcodeError("cannot make the PDF preview: out of memory");
    }
    // Without zlib in libharu the streams stay uncompressed.
    if (HPDF_SetCompressionMode(d.doc, HPDF_COMP_ALL) != HPDF_OK) {
        // Compression fails when libharu lacks zlib; clearing the error in libharu and in the
        // record keeps close from throwing over it.
        HPDF_ResetError(d.doc);
        d.error = {};
    }
    d.styles = StyleSheet(style);
    d.layout = lay_out_pages(width, height, paper_entry(paper_).size);
    // The standard fonts are named rather than embedded.
    d.regular = HPDF_GetFont(d.doc, "Helvetica", "WinAnsiEncoding");
    d.bold = HPDF_GetFont(d.doc, "Helvetica-Bold", "WinAnsiEncoding");
    for (std::size_t i = 0; i < d.layout.parts.size(); ++i) {
        const HPDF_Page page = HPDF_AddPage(d.doc);
        HPDF_Page_SetWidth(page, static_cast<HPDF_REAL>(d.layout.sheet.width * points_per_mm));
        HPDF_Page_SetHeight(page, static_cast<HPDF_REAL>(d.layout.sheet.height * points_per_mm));
        d.pages.push_back(page);
        // The part shows only inside its frame, until finish_page.
        const MmRect& part = d.layout.parts[i];
        const Placement on_sheet = d.sheet();
        // This save is popped by finish_page, so everything drawn between open and close stays
        // inside the frame.
        HPDF_Page_GSave(page);
        HPDF_Page_Rectangle(page, static_cast<HPDF_REAL>(on_sheet.x(d.layout.frame.x)),
                            static_cast<HPDF_REAL>(on_sheet.y(d.layout.frame.y + part.height)),
                            static_cast<HPDF_REAL>(part.width * points_per_mm),
                            static_cast<HPDF_REAL>(part.height * points_per_mm));
        // The clip takes effect once the path is ended without painting, so no outline is drawn.
        HPDF_Page_Clip(page);
        HPDF_Page_EndPath(page);
    }
}

void PdfCanvas::close() {
    Document& d = *document_;
    // Each page must be finished before the document is saved.
    for (std::size_t i = 0; i < d.pages.size(); ++i) {
        d.finish_page(i);
    }
    // Saves into libharu's memory stream; any failure lands in d.error rather than in the return
    // value.
    HPDF_SaveToStream(d.doc);
    if (d.error.error != HPDF_OK) {
        char code[32];
        std::snprintf(code, sizeof code, "0x%04X, detail %u", static_cast<unsigned>(d.error.error),
                      static_cast<unsigned>(d.error.detail));
        throw GcodeError(std::string("cannot make the PDF preview: libharu error ") + code);
    }
    std::string block(1 << 16, '\0');
    for (HPDF_UINT32 left = HPDF_GetStreamSize(d.doc); left > 0;) {
        HPDF_UINT32 size = std::min<HPDF_UINT32>(left, static_cast<HPDF_UINT32>(block.size()));
        // size comes back as the bytes actually read; the end-of-stream status this raises is the
        // one record_error ignores.
        HPDF_ReadFromStream(d.doc, reinterpret_cast<HPDF_BYTE*>(block.data()), &size);
        // Stops a loop that would otherwise never end if the stream yields nothing before the size
        // it reported.
        if (size == 0) {
            throw GcodeError("cannot make the PDF preview: libharu lost the document's end");
        }
        out_(std::string_view(block.data(), size));
        left -= size;
    }
}

void PdfCanvas::line(double x1, double y1, double x2, double y2, std::string_view css_class) {
    const ElementStyle style = document_->styles.style("line", css_class);
    // The segment's bounding box; a vertical or horizontal line has zero width or height, and
    // stroke_reach still lets it reach nearby parts.
    const MmRect box{std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
    document_->on_pages(box, [&](HPDF_Page page, const Placement& place) {
        document_->draw_line(page, place, x1, y1, x2, y2, style);
    });
}

void PdfCanvas::rect(double x, double y, double width, double height, std::string_view css_class) {
    const ElementStyle style = document_->styles.style("rect", css_class);
    document_->on_pages({x, y, width, height}, [&](HPDF_Page page, const Placement& place) {
        document_->draw_rect(page, place, x, y, width, height, style);
    });
}

void PdfCanvas::circle(double cx, double cy, double r, std::string_view css_class) {
    const ElementStyle style = document_->styles.style("circle", css_class);
    // The circle's bounding square.
    document_->on_pages({cx - r, cy - r, 2 * r, 2 * r},
                        [&](HPDF_Page page, const Placement& place) {
                            document_->draw_circle(page, place, cx, cy, r, style);
                        });
}

void PdfCanvas::text(double x, double y, std::string_view content, std::string_view css_class) {
    const ElementStyle style = document_->styles.style("text", css_class);
    const std::string ansi = windows_ansi(content);
    const double width = document_->text_width(ansi, style);
    const double left = style.anchor == TextAnchor::end      ? x - width
                        : style.anchor == TextAnchor::middle ? x - width / 2
                                                             : x;
    // Estimates the text's box from one font size above the baseline to 0.3 of one below it,
    // leaving room for descenders.
    const MmRect box{left, y - style.font_size, width, style.font_size * 1.3};
    document_->on_pages(box, [&](HPDF_Page page, const Placement& place) {
        document_->write_text(page, place, x, y, ansi, style);
    });
}

}  // namespace zelvoth
