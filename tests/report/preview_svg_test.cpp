#include "preview_svg.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "band_marks.h"
#include "gcode_error.h"

namespace zelvoth {
namespace {

std::string preview_of(const SettingClass& config) {
    std::string svg;
    write_preview(config, walk_program(config), [&svg](std::string_view text) { svg += text; });
    return svg;
}

// Every match of `pattern`'s first group, in order.
std::vector<std::string> captures(const std::string& text, const std::string& pattern) {
    const std::regex re(pattern);
    std::vector<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator();
         ++it) {
        found.push_back((*it)[1]);
    }
    return found;
}

// The group of class `css_class`, from its start tag to its end tag.
std::string group(const std::string& svg, const std::string& css_class) {
    const std::size_t start = svg.find("<g class=\"" + css_class + "\"");
    if (start == std::string::npos) {
        return "";
    }
    return svg.substr(start, svg.find("</g>", start) - start);
}

#ifdef _WIN32
// No xmllint on Windows; the Linux build checks the same SVG text.
#define EXPECT_WELL_FORMED(svg) static_cast<void>(svg)
#else
// xmllint's verdict on `svg`, in a file of the test's own since ctest runs
// tests side by side; skips the test when xmllint is not installed.
#define EXPECT_WELL_FORMED(svg)                                                                  \
    do {                                                                                         \
        if (std::system("xmllint --version > /dev/null 2>&1") != 0)                              \
            GTEST_SKIP() << "xmllint missing";                                                   \
        const std::string path = testing::TempDir() + "zelvoth-preview-" +                       \
                                 testing::UnitTest::GetInstance()->current_test_info()->name() + \
                                 ".svg";                                                         \
        std::ofstream(path, std::ios::binary) << (svg);                                          \
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "'").c_str()), 0) << (svg);          \
        std::remove(path.c_str());                                                               \
    } while (false)
#endif

TEST(XmlEscape, ReplacesTheFiveSpecialCharacters) {
    EXPECT_EQ(xml_escape("a<b>&\"c'"), "a&lt;b&gt;&amp;&quot;c&apos;");
    EXPECT_EQ(xml_escape("K 0.050"), "K 0.050");
    EXPECT_EQ(xml_escape("&amp;"), "&amp;amp;");
}

TEST(Preview, FactoryPageIsTrueScaleWithOneLabelledBandPerKLevel) {
    const std::string svg = preview_of(SettingClass{});
    EXPECT_WELL_FORMED(svg);
    EXPECT_EQ(preview_of(SettingClass{}), svg);  // deterministic

    // Width and height in mm, and a view box of the same numbers: 1 unit = 1 mm.
    const std::smatch size = [&] {
        std::smatch m;
        std::regex_search(
            svg, m,
            std::regex(
                R"re(width="([0-9.]+)mm" height="([0-9.]+)mm" viewBox="0 0 ([0-9.]+) ([0-9.]+)")re"));
        return m;
    }();
    ASSERT_EQ(size.size(), 5U);
    EXPECT_EQ(size[1], size[3]);
    EXPECT_EQ(size[2], size[4]);

    std::vector<std::string> expected_k;
    for (int hundredths = 0; hundredths <= 20; ++hundredths) {
        char k[8];
        std::snprintf(k, sizeof k, "0.%03d", hundredths * 10);
        expected_k.push_back(k);
    }
    EXPECT_EQ(captures(svg, R"re(<g class="k-band" data-k="([^"]*)">)re"), expected_k);

    // Each band: a rectangle as tall as its five layers and as wide as the
    // wall's beads, and its label.
    const std::string second = svg.substr(svg.find("data-k=\"0.010\""));
    EXPECT_NE(second.find("width=\"141.200\" height=\"1.000\""), std::string::npos);
    EXPECT_NE(second.find(">K 0.010   Z 1.200 to 2.200 mm</text>"), std::string::npos);

    // The ruler up to 22 mm: a tick every mm and a number every 5 mm.
    const std::string ruler = group(svg, "ruler");
    EXPECT_EQ(captures(ruler, R"re((<line ))re").size(), 1U + 23U);
    EXPECT_EQ(captures(ruler, R"re(class="ruler-label">([0-9]+)<)re"),
              (std::vector<std::string>{"0", "5", "10", "15", "20"}));

    const std::string legend = group(svg, "legend");
    EXPECT_NE(legend.find("slow: F1200.0 (20.0 mm/s)"), std::string::npos);
    EXPECT_NE(legend.find("fast: F6000.0 (100.0 mm/s)"), std::string::npos);
    // The first pattern layer: 11 slow or fast lines per perimeter, two
    // travels each ending at a seam mark.
    const std::string plan = group(svg, "plan-speeds");
    EXPECT_EQ(captures(plan, R"re(class="(slow|fast) print")re").size(), 22U);
    EXPECT_EQ(captures(plan, R"re(class="(seam)")re").size(), 2U);
}

struct Box {
    double x, y, width, height;
};

std::vector<Box> shapes(const std::string& svg, const std::string& element,
                        const std::string& css_class) {
    // A line's x1, y1, x2, y2 land in x, y, width, height.
    const std::string n = R"re("(-?[0-9.]+)")re";
    const std::string pattern = element == "line"
                                    ? "<line x1=" + n + " y1=" + n + " x2=" + n + " y2=" + n
                                    : "<rect x=" + n + " y=" + n + " width=" + n + " height=" + n;
    const std::regex re(pattern + " class=\"" + css_class + "\"");
    std::vector<Box> found;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
         ++it) {
        found.push_back(
            {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return found;
}

// The marks the program prints are drawn where it prints them: in the plan
// over the mark's bead read back from the G-code, out of the outer
// perimeter's right side midway up its lower half; in the side view as a
// tick out of the wall's right face at the bottom of every band.
TEST(Preview, BandMarksWhereTheProgramPrintsThem) {
    SettingClass config;
    config.band_marks = true;
    const std::string svg = preview_of(config);
    EXPECT_WELL_FORMED(svg);

    const std::string plan = group(svg, "plan-speeds");
    const std::vector<Box> mark = shapes(plan, "line", "mark print");  // x1 y1 x2 y2
    ASSERT_EQ(mark.size(), 1U);
    const Box& m = mark[0];
    EXPECT_NEAR(m.width - m.x, band_mark_length, 1e-9);  // x2 - x1, outward
    EXPECT_EQ(m.height, m.y);                            // at right angles to the side
    bool over_its_bead = false;
    Box right_side{-1e9, 0, 0, 0};
    for (const Box& slow : shapes(plan, "line", "slow print")) {
        over_its_bead = over_its_bead || (slow.x == m.x && slow.y == m.y && slow.width == m.width &&
                                          slow.height == m.height);
        if (slow.x == slow.width && slow.x > right_side.x) {
            right_side = slow;  // the outer perimeter's slow stretch up the right side
        }
    }
    EXPECT_TRUE(over_its_bead);
    EXPECT_NEAR(m.x, right_side.x + config.def_line_width / 2, 1e-9);
    EXPECT_NEAR(m.y, (right_side.y + right_side.height) / 2, 1e-9);
    EXPECT_EQ(captures(plan, R"re(class="(seam)")re").size(), 2U);  // none at the mark
    EXPECT_NE(group(svg, "legend").find("band mark"), std::string::npos);

    // One tick per band, two layers tall, 3 mm and the half bead long, 6 mm
    // at every fifth level.
    std::size_t bands = 0;
    for (std::size_t at = svg.find("<g class=\"k-band\""); at != std::string::npos;
         at = svg.find("<g class=\"k-band\"", at + 1), ++bands) {
        const std::string band = svg.substr(at, svg.find("</g>", at) - at);
        std::vector<Box> wall = shapes(band, "rect", bands % 2 ? "band-odd" : "band-even");
        const std::vector<Box> tick = shapes(band, "rect", "band-mark");
        ASSERT_EQ(wall.size(), 1U);
        ASSERT_EQ(tick.size(), 1U);
        EXPECT_NEAR(wall[0].width, 141.2, 1e-9);  // the bands still span the wall alone
        EXPECT_NEAR(tick[0].x, wall[0].x + wall[0].width, 1e-9);
        EXPECT_NEAR(tick[0].y + tick[0].height, wall[0].y + wall[0].height, 1e-9);
        EXPECT_NEAR(tick[0].height, 0.4, 1e-9);
        const double length = (bands + 1) % 5 == 0 ? band_mark_long_length : band_mark_length;
        EXPECT_NEAR(tick[0].width, length + config.def_line_width / 2, 1e-9) << "band " << bands;
    }
    EXPECT_EQ(bands, 21U);
    EXPECT_EQ(preview_of(SettingClass{}).find("mark"), std::string::npos);
}

TEST(Preview, TextFromTheRecordIsEscaped) {
    SettingClass config;
    config.firmware = "Marlin</text><script>alert(1)</script>&";
    const std::string svg = preview_of(config);
    EXPECT_WELL_FORMED(svg);
    EXPECT_EQ(svg.find("<script>"), std::string::npos);
    EXPECT_NE(svg.find("Marlin&lt;/text&gt;&lt;script&gt;alert(1)&lt;/script&gt;&amp;"),
              std::string::npos);
}

TEST(Preview, PrintsWithoutBandsStillMakeAPage) {
    SettingClass no_layers;
    no_layers.layers_per_k = 0;
    SettingClass no_levels;
    no_levels.k_start = 0.3;
    for (const SettingClass& config : {no_layers, no_levels}) {
        const std::string svg = preview_of(config);
        EXPECT_WELL_FORMED(svg);
        EXPECT_EQ(svg.find("k-band"), std::string::npos);
        EXPECT_NE(svg.find("First pattern layer: none"), std::string::npos);
        EXPECT_NE(svg.find("Base layer at Z 0.200 mm"), std::string::npos);
    }
}

// Its program holds coordinates that are not finite, so there is none to
// draw.
TEST(Preview, AnEndlessSizeFailsBeforeWriting) {
    SettingClass config;
    config.size = {std::numeric_limits<double>::infinity(), 70.0};
    EXPECT_THROW(walk_program(config), GcodeError);
}

TEST(Preview, TheCaptionSaysWhenTheUsersGcodeIsLeftOut) {
    SettingClass config;
    EXPECT_EQ(preview_of(config).find("Your "), std::string::npos);
    config.start_gcode = "PRINT_START\nG1 X0 Y0 Z0.3 E30 F600";
    const std::string svg = preview_of(config);
    EXPECT_WELL_FORMED(svg);
    EXPECT_NE(svg.find(">Your start_gcode (2 lines) go into the G-code as given; they are not "
                       "drawn here.</text>"),
              std::string::npos);
}

}  // namespace
}  // namespace zelvoth
