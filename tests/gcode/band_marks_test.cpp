/*
 * Checks band marks: short extrusions drawn outward from the right face of the outermost perimeter
 * on chosen layers of each K level. band_mark_site decides where a mark starts and whether the
 * wall has room for it. BandMarks, built from a config, then answers for a level counted from 1
 * and a layer counted from 0 whether that layer carries a mark, and how long it is. The program
 * tests walk the marked program beside the plain one and require that only the marks' own blocks
 * differ.
 */
#include "band_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bed_fit.h"
#include "extruder.h"
#include "feed_rate.h"
#include "number_forms.h"
#include "perimeter.h"
#include "program_blocks.h"
#include "support/program_text.h"

namespace zelvoth {
namespace {

// Factory settings with band_marks on; the change runs after that, so a case can alter any field,
// band_marks included.
SettingClass marked(const std::function<void(SettingClass&)>& change = {}) {
    SettingClass config;
    config.band_marks = true;
    if (change) {
        change(config);
    }
    return config;
}

// The site against the outermost perimeter as the program draws it: the
// root sits on its face halfway between the bottom-right corner and the
// speed change at mid-height of the right side, both the same clearance
// away, and far from the seam.
TEST(BandMarkSite, MiddleOfTheSlowLowerHalfOfTheRightSide) {
    // Factory case worked through: line width 0.4 and two perimeters grow the 140 by 70 pattern by
    // 0.8, so the outermost right side is at x 117.5 + 70.4 = 187.9 and the root at 188.1; the
    // bottom corner is at y 117.5 - 35.4 = 82.1, leaving 99.8 - 0.2 - 82.1 = 17.5 below the mark
    // and 117.5 - (99.8 + 0.2) = 17.5 above it.
    const struct {
        const char* name;
        std::function<void(SettingClass&)> change;
        Corner root;
        double clearance;
        bool room;
    } cases[] = {
        {"factory", {}, {188.1, 99.8}, 17.5, true},
        {"single perimeter",
         [](SettingClass& c) { c.double_perimeter = false; },
         {187.7, 100.0},
         17.3,
         true},
        {"Delta", [](SettingClass& c) { c.kinematics = "Delta"; }, {70.6, -17.7}, 17.5, true},
        {"wide line", [](SettingClass& c) { c.def_line_width = 0.6; }, {188.4, 99.7}, 17.5, true},
        {"Y 21",
         [](SettingClass& c) {
             // A shorter pattern shrinks both clearances: 21 + 0.8 puts the corner at y 106.6, so
             // 112.05 - 0.2 - 106.6 = 5.25, which still has room.
             c.size = {140.0, 21.0};
         },
         {188.1, 112.05},
         5.25,
         true},
        {"Y 19",
         [](SettingClass& c) {
             // At 4.75 the table expects no room, so the limit lies between 4.75 and 5.25.
             c.size = {140.0, 19.0};
         },
         {188.1, 112.55},
         4.75,
         false},
        {"Y 19, single",
         [](SettingClass& c) {
             c.size = {140.0, 19.0};
             // One perimeter moves the corner in to x 187.5 and y 108, giving 4.55 and again no
             // room.
             c.double_perimeter = false;
         },
         {187.7, 112.75},
         4.55,
         false},
    };
    for (const auto& c : cases) {
        SettingClass config;
        if (c.change) {
            c.change(config);
        }
        const BandMarkSite site = band_mark_site(config);
        EXPECT_NEAR(site.root.x, c.root.x, 1e-9) << c.name;
        EXPECT_NEAR(site.root.y, c.root.y, 1e-9) << c.name;
        EXPECT_NEAR(site.clearance, c.clearance, 1e-9) << c.name;
        EXPECT_EQ(site.room(), c.room) << c.name;

        // The outermost perimeter is rebuilt here as the program makes it, apart from
        // band_mark_site: the pattern size grown by two line widths when there are two perimeters,
        // centred on the bed.
        const double lw = config.def_line_width;
        const double grow = config.double_perimeter ? 2 * lw : 0.0;
        const Perimeter outermost =
            make_perimeter(bed_shape(config).centre(config.bed_size), config.size[0] + grow,
                           config.size[1] + grow, lw,
                           {config.path_spd_fractions[0], config.path_spd_fractions[1],
                            config.path_spd_fractions[2]});
        // The asserts below stop the case if the move order changes, rather than letting it
        // compare against the wrong points.
        const Corner corner = outermost.moves[6].target;    // bottom-right
        const Corner mid_side = outermost.moves[7].target;  // slow up to here, fast after
        ASSERT_FALSE(outermost.moves[7].fast);
        ASSERT_TRUE(outermost.moves[8].fast);
        // The mark's root lies half a line width out from the perimeter line's centre, on its
        // outer edge.
        EXPECT_NEAR(site.root.x, corner.x + lw / 2, 1e-9) << c.name;
        // Equal clearance below and above, measured from the mark line's edges, puts the root
        // halfway between the corner and the speed change.
        EXPECT_NEAR(site.root.y - lw / 2 - corner.y, site.clearance, 1e-9) << c.name;
        EXPECT_NEAR(mid_side.y - (site.root.y + lw / 2), site.clearance, 1e-9) << c.name;
        // The root must also stay more than 25 mm from the seam.
        EXPECT_GT(std::hypot(site.root.x - outermost.seam.x, site.root.y - outermost.seam.y), 25.0)
            << c.name;
    }
}

// A negative size, a zero or negative line width and a NaN size each leave no room, and then
// BandMarks marks no layers at all.
TEST(BandMarkSite, SizesAndLineWidthMustBePositive) {
    const std::function<void(SettingClass&)> changes[] = {
        [](SettingClass& c) {
            c.size = {-140.0, 70.0};
        },
        [](SettingClass& c) {
            c.size = {140.0, -70.0};
        },
        [](SettingClass& c) { c.def_line_width = 0.0; },
        [](SettingClass& c) { c.def_line_width = -0.4; },
        [](SettingClass& c) {
            c.size = {std::nan(""), 70.0};
        },
    };
    for (const auto& change : changes) {
        const SettingClass config = marked(change);
        EXPECT_FALSE(band_mark_site(config).room());
        EXPECT_EQ(BandMarks(config).layers(), 0U);
    }
}

// Which layers of which level carry a mark, and how long it is.
TEST(BandMarks, FirstLayersOfEveryLevelLongerEveryFifth) {
    // The table reads: the first two layers of each level carry a 3 mm mark, 6 mm on levels 5, 10,
    // 15 and 20; with 3 or fewer layers per level only layer 0 does; no layers, or marks off, give
    // no mark.
    const struct {
        bool on;
        std::int64_t layers_per_k;
        std::uint64_t level;  // from 1
        std::uint64_t layer;  // from 0, within the level
        std::optional<double> length;
    } cases[] = {
        {true, 5, 1, 0, 3.0},           {true, 5, 1, 1, 3.0},
        {true, 5, 1, 2, std::nullopt},  {true, 5, 1, 4, std::nullopt},
        {true, 5, 4, 0, 3.0},           {true, 5, 5, 0, 6.0},
        {true, 5, 5, 1, 6.0},           {true, 5, 6, 0, 3.0},
        {true, 5, 10, 1, 6.0},          {true, 5, 15, 0, 6.0},
        {true, 4, 2, 1, 3.0},           {true, 3, 2, 0, 3.0},
        {true, 3, 2, 1, std::nullopt},  {true, 2, 5, 0, 6.0},
        {true, 2, 5, 1, std::nullopt},  {true, 1, 3, 0, 3.0},
        {true, 1, 20, 0, 6.0},          {true, 0, 1, 0, std::nullopt},
        {false, 5, 1, 0, std::nullopt}, {false, 5, 5, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SettingClass config;
        config.band_marks = c.on;
        config.layers_per_k = c.layers_per_k;
        // Built from the whole config, so the site compared below comes from the same settings.
        const BandMarks marks(config);
        const std::optional<BandMark> mark = marks.at(c.level, c.layer);
        const std::string name = std::to_string(c.layers_per_k) + " layers, level " +
                                 std::to_string(c.level) + ", layer " + std::to_string(c.layer);
        ASSERT_EQ(mark.has_value(), c.length.has_value()) << name;
        if (!mark) {
            continue;
        }
        EXPECT_EQ(mark->length, *c.length) << name;
        // long_mark is set exactly when the length is the long one, 6.0 in this table.
        EXPECT_EQ(mark->long_mark, *c.length == band_mark_long_length) << name;
        EXPECT_EQ(mark->from.x, marks.site().root.x) << name;
        EXPECT_EQ(mark->from.y, marks.site().root.y) << name;
        // Outward, at right angles to the right face.
        EXPECT_EQ(mark->to.x, mark->from.x + mark->length) << name;
        EXPECT_EQ(mark->to.y, mark->from.y) << name;
    }
}

// The lines of one mark as the program writes them after a layer at `z`.
std::vector<std::string> mark_lines(const SettingClass& config, const BandMark& mark,
                                    const std::string& z) {
    // E counts from 0, since the program resets E before the block and again after the mark.
    Extruder extruder(0.0, config);
    const std::string e = fixed_text(extruder.extrude(mark.length), filament_decimals);
    // A 3 mm factory mark gives "G1 X191.100 Y99.800 Z0.400 E0.09978 F1200.0": travel speed for
    // the move in, slow speed for the mark itself.
    const std::string at = " Y" + mm_text(mark.from.y) + " Z" + z;
    std::vector<std::string> lines{"G0 X" + mm_text(mark.from.x) + at + " F" +
                                   feed_rate_text(config.def_speed_travel, "travel")};
    const bool retract = config.retract_at_layer_change;
    if (retract) {
        // The helper's last character is dropped, so the text matches one entry of program_lines.
        lines.push_back(deretraction_line(config).substr(0, deretraction_line(config).size() - 1));
    }
    lines.push_back("G1 X" + mm_text(mark.to.x) + at + " E" + e + " F" +
                    feed_rate_text(config.speed_slow, "slow"));
    lines.push_back("G92 E0");
    if (retract) {
        lines.push_back(retraction_line(config).substr(0, retraction_line(config).size() - 1));
    }
    return lines;
}

// The Z text of a line that has one.
std::string z_of(const std::string& line) {
    // Takes the text after " Z" up to the next space; the line must hold " Z" followed by another
    // field, as the travel lines here do.
    const std::size_t at = line.find(" Z") + 2;
    return line.substr(at, line.find(' ', at) - at);
}

// With marks on, the program is the program without them with the marks'
// lines inserted after the layer ends of the marked layers: every other
// line, E values included, stays exactly as it was.
TEST(BandMarkedProgram, OnlyTheMarksLinesAreAdded) {
    const std::function<void(SettingClass&)> changes[] = {
        [](SettingClass&) {},
        [](SettingClass& c) { c.retract_at_layer_change = false; },
        [](SettingClass& c) { c.double_perimeter = false; },
        [](SettingClass& c) {
            c.double_perimeter = false;
            c.retract_at_layer_change = false;
        },
        [](SettingClass& c) { c.layers_per_k = 1; },
        [](SettingClass& c) { c.layers_per_k = 3; },
        [](SettingClass& c) {
            c.kinematics = "Delta";
            c.firmware = "Klipper";
        },
        [](SettingClass& c) { c.z_offset = 0.3; },
    };
    for (const auto& change : changes) {
        const SettingClass with = marked(change);
        SettingClass without = with;
        without.band_marks = false;
        const auto plain = program_lines(without);
        const auto lines = program_lines(with);
        const BandMarks marks(with);
        ASSERT_GT(marks.layers(), 0U);

        // i walks the marked program and p the plain one; a line equal to the next plain line is
        // shared by both, and any other line must open a mark block.
        std::size_t p = 0;
        std::uint64_t level = 0, layer = 0, blocks = 0, long_blocks = 0;
        std::string layer_z;
        for (std::size_t i = 0; i < lines.size();) {
            if (p < plain.size() && lines[i] == plain[p]) {
                const std::string& l = lines[i];
                // The K commands of the levels, not the start block's K of 0.
                if ((l.rfind("M900 K", 0) == 0 || l.rfind("SET_PRESSURE_ADVANCE", 0) == 0) &&
                    l.find('.') != std::string::npos) {
                    // A new level restarts the layer count and forgets the last Z, so the level's
                    // first travel counts as layer 1.
                    ++level;
                    layer = 0;
                    layer_z.clear();
                } else if (level > 0 && l.rfind("G0 X", 0) == 0 && z_of(l) != layer_z) {
                    layer_z = z_of(l);  // a pattern layer starts with the travel to its Z
                    ++layer;
                }
                ++i;
                ++p;
                continue;
            }
            // An inserted block: a mark right after the end of a marked layer.
            ASSERT_GT(layer, 0U) << "line " << i + 1 << ": " << lines[i];
            // layer counts from 1 here and at() from 0, so this asks about the layer just ended.
            const std::optional<BandMark> mark = marks.at(level, layer - 1);
            ASSERT_TRUE(mark) << "line " << i + 1 << ": " << lines[i];
            const auto expected = mark_lines(with, *mark, layer_z);
            ASSERT_LE(i + expected.size(), lines.size());
            EXPECT_EQ(std::vector<std::string>(
                          lines.begin() + static_cast<std::ptrdiff_t>(i),
                          lines.begin() + static_cast<std::ptrdiff_t>(i + expected.size())),
                      expected)
                << "line " << i + 1;
            // Skips the whole block while p stays put, so the next plain line must come right
            // after the block.
            i += expected.size();
            ++blocks;
            long_blocks += mark->long_mark;
        }
        // Every plain line was found, in order, so the marks removed and reordered nothing.
        EXPECT_EQ(p, plain.size());
        const std::uint64_t levels = level;
        // Every level carries the same number of marks, e.g. 21 levels with 2 marked layers give
        // 42 blocks.
        EXPECT_EQ(blocks, levels * marks.layers());
        // Integer division counts the levels with long marks: with a long mark every fifth level,
        // 21 levels hold 4.
        EXPECT_EQ(long_blocks, levels / band_mark_long_every * marks.layers());
        // program_line_count must count the added lines too.
        EXPECT_EQ(program_line_count(with), lines.size());
    }
}

TEST(BandMarkedProgram, FactoryFirstMarks) {
    const auto lines = program_lines(marked());
    // Each of the 21 levels marks 2 layers with a 5-line block: travel, de-retraction, mark, E
    // reset, retraction.
    EXPECT_EQ(lines.size(), 3104U + 21 * 2 * 5);
    EXPECT_EQ(program_line_count(marked()), lines.size());
    // After the first layer's outer perimeter (lines 131 to 144).
    const std::vector<std::string> first(lines.begin() + 142, lines.begin() + 151);
    EXPECT_EQ(first, (std::vector<std::string>{
                         "G92 E0",
                         "G1 E-4.0 F1800.0",
                         "G0 X188.100 Y99.800 Z0.400 F9600.0",
                         "G1 E0 F1800.0",
                         "G1 X191.100 Y99.800 Z0.400 E0.09978 F1200.0",
                         "G92 E0",
                         "G1 E-4.0 F1800.0",
                         "G0 X117.500 Y152.500 Z0.600 F9600.0",
                         "G1 E0 F1800.0",
                     }));
    // Level 5 starts at pattern layer 21, Z 4.400, with a 6 mm mark.
    const auto long_mark =
        std::find(lines.begin(), lines.end(), "G1 X194.100 Y99.800 Z4.400 E0.19956 F1200.0");
    ASSERT_NE(long_mark, lines.end());
    EXPECT_EQ(*(long_mark - 2), "G0 X188.100 Y99.800 Z4.400 F9600.0");
    // The level's second layer, at Z 4.6, carries the same long mark, exactly once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "G1 X194.100 Y99.800 Z4.600 E0.19956 F1200.0"),
              1);
    // The end block still closes the program, with the park move just before the closing comment.
    EXPECT_EQ(*(lines.end() - 2), "G0 X0 Y0 F9600.0");
}

// Where the wall has no room for a mark, band_marks changes nothing.
TEST(BandMarkedProgram, NoRoomNoMarks) {
    // Y 19 leaves no room, as the site table shows, so the program must come out exactly as it
    // does without marks.
    const SettingClass with = marked([](SettingClass& c) { c.size = {140.0, 19.0}; });
    SettingClass without = with;
    without.band_marks = false;
    EXPECT_EQ(program_text(with), program_text(without));
    EXPECT_EQ(program_line_count(with), program_line_count(without));
}

}  // namespace
}  // namespace zelvoth
