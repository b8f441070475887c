// The picture of the wall in Reading the print: the printable preview's
// side view at a screen's scale, the measured height's line, and a layout
// that keeps to the room it is given.
#include "wall_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include "preview_svg.h"
#include "reading_the_print.h"

namespace zelvoth {
namespace {

// A room of a screen with 10 px lines and 6 px characters.
PictureRoom room(double width = 600, double most_height = 300) {
    return {width, most_height, 10.0, [](std::string_view text) { return 6.0 * text.size(); }};
}

WallPicture picture_of(const SettingClass& config, std::string_view height = "",
                       const PictureRoom& in = room()) {
    const ReadingWalk walk = walk_for_reading(config);
    return lay_out_wall_picture(walk.drawing, measured_height_line(config, walk, height), in);
}

std::vector<PictureRect> rects(const WallPicture& picture, std::initializer_list<Paint> paints) {
    std::vector<PictureRect> found;
    for (const PictureRect& r : picture.rects) {
        for (Paint p : paints) {
            if (r.paint == p) {
                found.push_back(r);
            }
        }
    }
    return found;
}

double bed_y(const WallPicture& picture) {
    for (const PictureLine& l : picture.lines) {
        if (l.paint == Paint::bed) {
            return l.y0;
        }
    }
    ADD_FAILURE() << "no bed line";
    return 0.0;
}

// The rectangles of class `css_class` in the SVG: x, y, width, height in mm.
std::vector<std::vector<double>> svg_rects(const std::string& svg, const std::string& css_class) {
    const std::string n = R"re("(-?[0-9.]+)")re";
    const std::regex re("<rect x=" + n + " y=" + n + " width=" + n + " height=" + n + " class=\"" +
                        css_class + "\"");
    std::vector<std::vector<double>> found;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), re); it != std::sregex_iterator();
         ++it) {
        found.push_back(
            {std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]), std::stod((*it)[4])});
    }
    return found;
}

// The picture and the printable preview draw the same wall: band for band
// and mark for mark, the same sizes and the same offsets, at their scales.
TEST(WallPicture, DrawsThePreviewsSideViewToScale) {
    SettingClass marked;
    marked.band_marks = true;
    SettingClass other;
    other.k_start = 0.1;
    other.k_end = 0.4;
    other.k_step = 0.05;
    other.layers_per_k = 3;
    other.def_layer = 0.3;
    other.size = {60.0, 40.0};
    const struct {
        const char* name;
        SettingClass config;
    } cases[] = {{"factory", SettingClass{}}, {"band marks", marked}, {"other", other}};
    for (const auto& c : cases) {
        std::string svg;
        write_preview(c.config, walk_program(c.config),
                      [&svg](std::string_view text) { svg += text; });
        const WallPicture picture = picture_of(c.config);
        ASSERT_GT(picture.scale, 0.0) << c.name;
        const double s = picture.scale;

        std::vector<std::vector<double>> svg_bands;
        for (const auto& r : svg_rects(svg, "band-(even|odd)")) {
            svg_bands.push_back(r);
        }
        const std::vector<PictureRect> bands = rects(picture, {Paint::band_even, Paint::band_odd});
        ASSERT_EQ(bands.size(), svg_bands.size()) << c.name;
        ASSERT_FALSE(bands.empty()) << c.name;
        const std::vector<std::vector<double>> svg_marks = svg_rects(svg, "band-mark");
        const std::vector<PictureRect> marks = rects(picture, {Paint::mark});
        ASSERT_EQ(marks.size(), svg_marks.size()) << c.name;
        // Offsets are taken from the first band's lower left corner.
        const double x0 = bands[0].x0;
        const double y0 = bands[0].y1;
        const double svg_x0 = svg_bands[0][0];
        const double svg_y0 = svg_bands[0][1] + svg_bands[0][3];
        auto same = [&](const PictureRect& r, const std::vector<double>& v, const char* what) {
            EXPECT_NEAR((r.x0 - x0) / s, v[0] - svg_x0, 2e-3) << c.name << " " << what;
            EXPECT_NEAR((y0 - r.y1) / s, svg_y0 - (v[1] + v[3]), 2e-3) << c.name << " " << what;
            EXPECT_NEAR((r.x1 - r.x0) / s, v[2], 2e-3) << c.name << " " << what;
            EXPECT_NEAR((r.y1 - r.y0) / s, v[3], 2e-3) << c.name << " " << what;
        };
        for (std::size_t i = 0; i < bands.size(); ++i) {
            same(bands[i], svg_bands[i], "band");
        }
        for (std::size_t i = 0; i < marks.size(); ++i) {
            same(marks[i], svg_marks[i], "mark");
        }
        // The base layer stands on the bed, the first band on the base layer.
        const std::vector<PictureRect> base = rects(picture, {Paint::base});
        ASSERT_EQ(base.size(), 1U) << c.name;
        EXPECT_DOUBLE_EQ(base[0].y1, bed_y(picture)) << c.name;
        EXPECT_NEAR(base[0].y0, y0, 1e-9) << c.name;
    }
    EXPECT_EQ(rects(picture_of(SettingClass{}), {Paint::mark}).size(), 0U);
}

// Whatever the wall, the picture keeps to its room, and the texts beside
// the wall stand at least a line apart, the height's label included.
TEST(WallPicture, KeepsToItsRoomWithLabelsALineApart) {
    SettingClass tall;
    tall.k_end = 1.5;
    SettingClass tiny;
    tiny.size = {10.0, 10.0};
    tiny.k_end = 0.02;
    SettingClass many;
    many.k_end = 1.0;
    many.k_step = 0.001;
    many.layers_per_k = 1;
    const struct {
        const char* name;
        SettingClass config;
        const char* height;
        PictureRoom in;
    } cases[] = {
        {"factory", SettingClass{}, "7.5", room()},
        {"factory, narrow", SettingClass{}, "7.5", room(400, 300)},
        {"tall wall, low room", tall, "100", room(600, 120)},
        {"tiny wall", tiny, "", room()},
        {"more levels than bands", many, "150", room()},
    };
    for (const auto& c : cases) {
        const WallPicture picture = picture_of(c.config, c.height, c.in);
        EXPECT_LE(picture.height, c.in.most_height) << c.name;
        EXPECT_LE(picture.width, c.in.width) << c.name;
        for (const PictureRect& r : picture.rects) {
            EXPECT_GE(r.x0, 0.0) << c.name;
            EXPECT_LE(r.x1, picture.width) << c.name;
            EXPECT_GE(r.y0, 0.0) << c.name;
            EXPECT_LE(r.y1, picture.height) << c.name;
        }
        std::vector<const PictureText*> beside;
        for (const PictureText& t : picture.texts) {
            EXPECT_LE(t.x + c.in.text_width(t.text), picture.width) << c.name << " " << t.text;
            EXPECT_GE(t.y - c.in.line_height / 2, 0.0) << c.name << " " << t.text;
            EXPECT_LE(t.y + c.in.line_height / 2, picture.height) << c.name << " " << t.text;
            if (t.text.rfind("To scale", 0) != 0) {
                beside.push_back(&t);
            }
        }
        EXPECT_GE(beside.size(), 2U) << c.name << " " << picture.texts.size();
        for (std::size_t i = 0; i < beside.size(); ++i) {
            for (std::size_t j = i + 1; j < beside.size(); ++j) {
                EXPECT_GE(std::fabs(beside[i]->y - beside[j]->y), c.in.line_height)
                    << c.name << ": " << beside[i]->text << " / " << beside[j]->text;
            }
        }
    }
}

// The measured height's line stands at that height above the base layer
// with the calculator's K, the top the last level's; a height that gives
// no K on the wall draws none.
TEST(WallPicture, TheMeasuredHeightsLine) {
    const struct {
        const char* height;
        const char* label;  // nullptr: no line
    } cases[] = {
        {"7.5", "7.5 mm: K 0.07"}, {" 0 ", "0.0 mm: K 0.0"},
        {"21", "21.0 mm: K 0.2"},  {"", nullptr},
        {"abc", nullptr},          {"30", nullptr},
        {"-2.5", nullptr},
    };
    const SettingClass config;
    const ProgramFigures figures = walk_program(config);
    for (const auto& c : cases) {
        const WallPicture picture = picture_of(config, c.height);
        std::vector<PictureLine> lines;
        for (const PictureLine& l : picture.lines) {
            if (l.paint == Paint::height) {
                lines.push_back(l);
            }
        }
        if (!c.label) {
            EXPECT_TRUE(lines.empty()) << c.height;
            continue;
        }
        ASSERT_EQ(lines.size(), 1U) << c.height;
        const double height = std::stod(c.height);
        EXPECT_NEAR(lines[0].y0, bed_y(picture) - (figures.base_z + height) * picture.scale, 1e-9)
            << c.height;
        bool labelled = false;
        for (const PictureText& t : picture.texts) {
            labelled = labelled || (t.text == c.label && t.paint == Paint::height);
        }
        EXPECT_TRUE(labelled) << c.height;
    }
}

// Levels beyond those drawn one by one make one band up to the wall's top.
TEST(WallPicture, LevelsBeyondTheDrawnOnesMakeOneBand) {
    SettingClass many;
    many.k_end = 1.0;
    many.k_step = 0.001;
    many.layers_per_k = 1;
    const ProgramFigures figures = walk_program(many);
    ASSERT_GT(figures.levels_with_layers, picture_most_levels);
    const WallPicture picture = picture_of(many, "", room(600, 2000));
    EXPECT_EQ(rects(picture, {Paint::band_even, Paint::band_odd}).size(), picture_most_levels);
    const std::vector<PictureRect> more = rects(picture, {Paint::band_more});
    ASSERT_EQ(more.size(), 1U);
    EXPECT_NEAR(more[0].y0, bed_y(picture) - figures.top_z * picture.scale, 1e-9);
    const std::string label =
        "+ " + std::to_string(figures.levels_with_layers - picture_most_levels) + " more levels";
    bool labelled = false;
    for (const PictureText& t : picture.texts) {
        labelled = labelled || t.text == label;
    }
    EXPECT_TRUE(labelled) << label;
}

}  // namespace
}  // namespace zelvoth
