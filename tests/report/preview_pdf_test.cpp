/*
 * Checks the paper preview: how a drawing is split over sheets with overlapping edges and
 * alignment marks, how the style sheet resolves the SVG's styles, and what the written PDF looks
 * like to poppler's command-line tools. The PDF tests write a program's preview into a temporary
 * directory, run pdfinfo, pdftoppm or pdftotext on it and read their output back, and they skip
 * when a tool is absent. It also checks the default paper taken from the locale and the choice of
 * PDF or SVG from a file name's ending.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "page_tiles.h"
#include "paper.h"
#include "preview_file.h"
#include "preview_svg.h"
#include "style_sheet.h"
#include "support/temp_dir.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::TempDir;

TEST(PageLayout, FewestSheetsThatCoverTheDrawingWithOverlapsAndMarksOnBoth) {
    const SheetSize a4 = paper_entry(Paper::a4).size;
    const SheetSize letter = paper_entry(Paper::letter).size;
    const struct {
        double width, height;
        SheetSize paper;
        bool landscape;
        std::size_t rows, columns;
    } cases[] = {
        {100.0, 50.0, a4, false, 1, 1},    // fits whole
        {190.0, 261.0, a4, false, 1, 1},   // fills the frame exactly
        {250.0, 150.0, a4, true, 1, 1},    // fits only across
        {420.28, 255.2, a4, false, 1, 3},  // the factory preview
        {420.28, 255.2, letter, true, 2, 2}, {60.0, 700.0, a4, false, 3, 1},  // a tall wall
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        const PageLayout layout = lay_out_pages(c.width, c.height, c.paper);
        // A sheet counts as landscape when it is wider than tall.
        EXPECT_EQ(layout.sheet.width > layout.sheet.height, c.landscape);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.columns, c.columns);
        // ASSERT rather than EXPECT, since the loops below index parts by row and column.
        ASSERT_EQ(layout.parts.size(), c.rows * c.columns);
        // Each seam between two neighbours carries two marks: a 1 x 3 layout has 2 seams and 4
        // marks, a 2 x 2 layout has 4 seams and 8 marks, and a single sheet has none.
        EXPECT_EQ(layout.marks.size(), 2 * (c.rows * (c.columns - 1) + c.columns * (c.rows - 1)));
        // Every part fits its frame, and the last ones reach the drawing's end.
        for (const MmRect& part : layout.parts) {
            EXPECT_LE(part.width, layout.frame.width);
            EXPECT_LE(part.height, layout.frame.height);
        }
        // Parts run row by row, so the last one is the bottom-right part and must end exactly at
        // the drawing's width and height.
        EXPECT_DOUBLE_EQ(layout.parts.back().x + layout.parts.back().width, c.width);
        EXPECT_DOUBLE_EQ(layout.parts.back().y + layout.parts.back().height, c.height);
        // Neighbours share a strip of part_overlap.
        for (std::size_t i = 0; i < layout.parts.size(); ++i) {
            const MmRect& part = layout.parts[i];
            // A part with i % columns above zero is not in the first column, so its left neighbour
            // is the previous part.
            if (i % layout.columns > 0) {
                const MmRect& left = layout.parts[i - 1];
                EXPECT_DOUBLE_EQ(left.x + left.width - part.x, part_overlap);
            }
            // From the second row on, the part above lies one whole row back in the list.
            if (i >= layout.columns) {
                const MmRect& above = layout.parts[i - layout.columns];
                EXPECT_DOUBLE_EQ(above.y + above.height - part.y, part_overlap);
            }
        }
        // Each mark lies whole on exactly two parts, so both pages show it.
        const double r = alignment_mark_radius;
        for (const MmPoint& mark : layout.marks) {
            const auto holding =
                std::count_if(layout.parts.begin(), layout.parts.end(), [&](const MmRect& p) {
                    // A part holds a mark only if the mark's whole circle of radius r lies inside
                    // it, so a count of exactly 2 puts each mark inside one shared strip and keeps
                    // it off any third part.
                    return mark.x - r >= p.x && mark.x + r <= p.x + p.width && mark.y - r >= p.y &&
                           mark.y + r <= p.y + p.height;
                });
            EXPECT_EQ(holding, 2) << mark.x << ", " << mark.y;
        }
    }
}

// The rules mix element and class selectors so that class over element and later over earlier can
// both be seen. "note" takes #555555 over the text rule's #222222, giving red 0x55 / 255, about
// 0.333. "ruler-label" sets no size, so it keeps 3 from the text rule. "fast print" joins the
// width from .print, the round cap from the first .fast and red 1.0 from the second.
TEST(StyleSheet, ClassesOverElementsLaterRulesOverEarlierOnes) {
    const StyleSheet sheet(
        "text { fill: #222222; font-size: 3px; }\n"
        ".note { font-size: 2.6px; fill: #555555; }\n"
        ".print { stroke-width: 0.4px; }\n"
        ".travel { stroke: #555555; stroke-width: 0.3px; stroke-dasharray: 1.5 1; fill: none; }\n"
        ".fast { stroke: #e8590c; stroke-linecap: round; }\n"
        ".ruler-label { text-anchor: end; font-weight: bold; }\n"
        ".fast { stroke: #ff0000; }\n");
    const ElementStyle note = sheet.style("text", "note");
    EXPECT_DOUBLE_EQ(note.font_size, 2.6);
    EXPECT_NEAR(note.fill->red, 0x55 / 255.0, 1e-12);
    const ElementStyle label = sheet.style("text", "ruler-label");
    EXPECT_DOUBLE_EQ(label.font_size, 3.0);
    EXPECT_EQ(label.anchor, TextAnchor::end);
    EXPECT_TRUE(label.bold);
    const ElementStyle fast = sheet.style("line", "fast print");
    EXPECT_DOUBLE_EQ(fast.stroke_width, 0.4);
    EXPECT_TRUE(fast.round_cap);
    EXPECT_DOUBLE_EQ(fast.stroke->red, 1.0);  // the later .fast rule
    const ElementStyle travel = sheet.style("line", "travel");
    EXPECT_FALSE(travel.fill.has_value());
    EXPECT_EQ(travel.dashes, (std::vector<double>{1.5, 1.0}));
    const ElementStyle plain = sheet.style("rect", "unknown");  // SVG's defaults
    EXPECT_FALSE(plain.stroke.has_value());
    EXPECT_DOUBLE_EQ(plain.fill->green, 0.0);
}

// poppler's tools read the PDF as a reader does; without them the tests
// that need them are skipped.
bool have_poppler() {
    // std::system returns 0 only when the shell ran the command and it exited successfully, and
    // both tools are needed.
    return std::system("pdfinfo -v > /dev/null 2>&1") == 0 &&
           std::system("pdftoppm -v > /dev/null 2>&1") == 0;
}

std::string run_for_output(const TempDir& dir, const std::string& command) {
    const std::string out = dir.file("out.txt");
    // A failing exit is recorded, but the file is still read. Every call reuses out.txt in the
    // same directory.
    EXPECT_EQ(std::system((command + " > '" + out + "'").c_str()), 0) << command;
    return read_file(out);
}

std::string write_pdf(const TempDir& dir, const SettingClass& config, Paper paper) {
    // The name is fixed, so a second call with the same directory replaces the earlier PDF.
    const std::string path = dir.file("preview.pdf");
    write_preview_file(config, walk_program(config), path, paper);
    return path;
}

// The longest run of black pixels in any row of a binary PGM (P5) image.
std::size_t longest_black_run(const std::string& pgm) {
    std::smatch header;
    // The header is P5, then the width, the height, a maximum of 255 and one whitespace byte. Its
    // length is where the pixels start.
    EXPECT_TRUE(std::regex_search(pgm, header, std::regex(R"(^P5\s+(\d+)\s+(\d+)\s+255\s)")));
    const std::size_t width = std::stoul(header[1]);
    const std::size_t height = std::stoul(header[2]);
    const std::size_t start = static_cast<std::size_t>(header.length(0));
    // The pixels are one byte each, with no padding, so the file must be exactly the header plus
    // width times height.
    EXPECT_EQ(pgm.size(), start + width * height);
    std::size_t longest = 0;
    for (std::size_t row = 0; row < height; ++row) {
        std::size_t run = 0;
        for (std::size_t x = 0; x < width; ++x) {
            // The drawing's darkest colour, #222222, stays above this.
            run = static_cast<unsigned char>(pgm[start + row * width + x]) < 16 ? run + 1 : 0;
            longest = std::max(longest, run);
        }
    }
    return longest;
}

// The factory preview on each paper: its pages and their size as poppler
// reads them, and on every page a scale bar of 100 mm at 254 dpi (10
// pixels a millimetre), to within half a millimetre.
TEST(PdfPreview, PagesOfThePaperWithATrueScaleBarOnEach) {
    if (!have_poppler()) {
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftoppm) missing";
    }
    const struct {
        Paper paper;
        int pages;
        // The size is a regular expression, so its dots and brackets are escaped.
        const char* size;  // as a pattern
    } cases[] = {
        {Paper::a4, 3, R"(595\.276 x 841\.89 pts \(A4\))"},
        {Paper::letter, 4, R"(792 x 612 pts \(letter\))"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(paper_entry(c.paper).name);
        TempDir dir;
        const std::string pdf = write_pdf(dir, SettingClass{}, c.paper);
        // The page range makes pdfinfo print a size line for each page, up to 99.
        const std::string info = run_for_output(dir, "pdfinfo -f 1 -l 99 '" + pdf + "'");
        // The padding spaces match pdfinfo's own column layout. A4 gives 3 pages and letter gives
        // 4, matching the 1 x 3 and 2 x 2 layouts above.
        EXPECT_NE(info.find("Pages:           " + std::to_string(c.pages) + "\n"),
                  std::string::npos)
            << info;
        for (int page = 1; page <= c.pages; ++page) {
            const std::regex line("Page +" + std::to_string(page) + " size: +" + c.size);
            EXPECT_TRUE(std::regex_search(info, line)) << "page " << page << "\n" << info;

            const std::string image = dir.file("page");
            // At 254 dpi a millimetre is 10 pixels, since an inch is 25.4 mm. Anti-aliasing is off
            // so that the bar's edges stay pure black. -gray makes a P5 image, and -singlefile
            // writes image + ".pgm" with no page number.
            ASSERT_EQ(std::system(("pdftoppm -r 254 -gray -aa no -aaVector no -singlefile -f " +
                                   std::to_string(page) + " -l " + std::to_string(page) + " '" +
                                   pdf + "' '" + image + "'")
                                      .c_str()),
                      0);
            const std::size_t bar = longest_black_run(read_file(image + ".pgm"));
            // 100 mm is 1000 pixels, and 5 pixels of slack is the half millimetre.
            EXPECT_NEAR(static_cast<double>(bar), 1000.0, 5.0) << "page " << page;
            // The measured length goes into the test's XML report for each paper and page.
            RecordProperty(std::string(paper_entry(c.paper).name) + "_page_" +
                               std::to_string(page) + "_bar_pixels",
                           std::to_string(bar));
        }
    }
}

// Band marks asked for but with no room on a small wall: both formats say why.
TEST(PdfPreview, SaysWhyBandMarksAskedForAreMissing) {
    SettingClass config;
    config.band_marks = true;
    config.size = {30.0, 8.0};
    const std::string reason =
        "No band marks: its right side is too short, a mark would stand only 2.000 mm from the "
        "corner and from the speed change, less than the 5.000 mm it needs.";
    std::string svg;
    write_preview(config, walk_program(config), [&svg](std::string_view text) { svg += text; });
    // The whole reason must appear as the text of one element, so any change to its wording or
    // number formatting fails here.
    EXPECT_NE(svg.find(">" + reason + "</text>"), std::string::npos);
    config.band_marks = false;
    std::string unasked;
    write_preview(config, walk_program(config),
                  [&unasked](std::string_view text) { unasked += text; });
    // When band marks are not asked for, the missing marks are not mentioned.
    EXPECT_EQ(unasked.find("No band marks"), std::string::npos);

    // The SVG checks above have already run when this skip happens.
    if (std::system("pdftotext -v > /dev/null 2>&1") != 0) {
        GTEST_SKIP() << "poppler-utils (pdftotext) missing";
    }
    config.band_marks = true;
    TempDir dir;
    const std::string pdf = write_pdf(dir, config, Paper::a4);
    // "-" sends the text to standard output. Only the start of the reason is matched.
    EXPECT_NE(run_for_output(dir, "pdftotext -layout '" + pdf + "' -").find("No band marks: its"),
              std::string::npos);
}

#ifndef _WIN32
// The locale's paper, as LC_PAPER names it: glibc's C locale has A4, en_US
// has Letter (made here with localedef, since a machine may have only C),
// and a locale that does not exist gives A4.
TEST(DefaultPaper, FollowsTheLocale) {
    TempDir dir;
    const std::string made = dir.file("en_US.UTF-8");
    // localedef builds the en_US locale inside the temporary directory, and LOCPATH below points
    // the locale lookup there.
    if (std::system(("localedef -i en_US -f UTF-8 '" + made + "' > /dev/null 2>&1").c_str()) != 0) {
        GTEST_SKIP() << "localedef or its en_US source missing";
    }
    // LC_ALL would outrank LC_PAPER, so it is saved, cleared and put back at the end.
    const std::string lc_all = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    ::unsetenv("LC_ALL");
    ::setenv("LOCPATH", dir.path().c_str(), 1);
    for (const auto& [name, paper] :
         {std::pair{"C", Paper::a4}, std::pair{"en_US.UTF-8", Paper::letter},
          std::pair{"xx_NOWHERE.UTF-8", Paper::a4}}) {
        ::setenv("LC_PAPER", name, 1);
        // The papers are compared by their names.
        EXPECT_EQ(std::string(paper_entry(default_paper()).name), paper_entry(paper).name) << name;
    }
    ::unsetenv("LC_PAPER");
    ::unsetenv("LOCPATH");
    // An LC_ALL that was unset or empty stays unset.
    if (!lc_all.empty()) {
        ::setenv("LC_ALL", lc_all.c_str(), 1);
    }
}
#endif

TEST(PreviewFile, ANameEndingInPdfMakesAPdfAndInSvgAnSvg) {
    const std::optional<PreviewFormat> none;
    for (const auto& [name, format] :
         {std::pair{"a.pdf", std::optional{PreviewFormat::pdf}},
          std::pair{"A.PDF", std::optional{PreviewFormat::pdf}},
          std::pair{"a.svg", std::optional{PreviewFormat::svg}},
          std::pair{"a.SVG", std::optional{PreviewFormat::svg}},
          std::pair{"a.pdf.svg", std::optional{PreviewFormat::svg}}, std::pair{"pdf", none},
          std::pair{".pdf", none}, std::pair{"p.png", none}, std::pair{"p", none}}) {
        // Only the last extension counts, in any case. A name with nothing before the dot, or with
        // no extension, gives no format.
        EXPECT_EQ(preview_format_of(name), format) << name;
    }
}

}  // namespace
}  // namespace zelvoth
