#include "program_figures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extruder.h"
#include "support/program_text.h"
#include "value_text.h"

namespace zelvoth {
namespace {

struct Walk {
    ProgramFigures figures;
    std::vector<KLevel> levels;
};

Walk walk(const SettingClass& config) {
    Walk w;
    w.figures = walk_program(config, [&w](const KLevel& level) { w.levels.push_back(level); });
    return w;
}

// The filament of a program read off its text: every perimeter and the base
// layer end with "G92 E0", and the extruding line before it holds the
// filament fed since the last reset.
double filament_from_text(const SettingClass& config) {
    const std::vector<std::string> lines = program_lines(config);
    double total = 0.0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] != "G92 E0" || lines[i - 1].rfind("G1 X", 0) != 0) {
            continue;
        }
        const std::string& previous = lines[i - 1];
        const std::size_t e = previous.find(" E") + 2;
        total += *read_real(previous.substr(e, previous.find(' ', e) - e));
    }
    return total;
}

TEST(ProgramFigures, FactoryLevelsLayersAndHeights) {
    const Walk w = walk(SettingClass{});
    ASSERT_EQ(w.levels.size(), 21U);
    const KLevel& first = w.levels.front();
    EXPECT_EQ(first.number, 1U);
    EXPECT_EQ(first.k_text, "0.000");
    EXPECT_EQ(first.first_layer, 1U);
    EXPECT_EQ(first.last_layer, 5U);
    EXPECT_NEAR(first.bottom_z, 0.2, 1e-9);  // the top of the base layer
    EXPECT_NEAR(first.top_z, 1.2, 1e-9);
    const KLevel& last = w.levels.back();
    EXPECT_EQ(last.k_text, "0.200");
    EXPECT_EQ(last.first_layer, 101U);
    EXPECT_EQ(last.last_layer, 105U);
    EXPECT_NEAR(last.top_z, 21.2, 1e-9);

    const ProgramFigures& f = w.figures;
    EXPECT_EQ(f.lines, 3104U);
    EXPECT_EQ(f.k_levels, 21U);
    EXPECT_EQ(f.levels_with_layers, 21U);
    EXPECT_EQ(f.first_k, "0.000");
    EXPECT_EQ(f.last_k, "0.200");
    EXPECT_EQ(f.pattern_layers, 105U);
    EXPECT_NEAR(f.base_z, 0.2, 1e-12);
    EXPECT_NEAR(f.top_z, 21.2, 1e-9);
    EXPECT_NEAR(*f.z_shift, 0.0, 1e-12);
    EXPECT_NEAR(f.filament_mm, filament_from_text(SettingClass{}), 1e-6);
}

TEST(ProgramFigures, FactoryTimesFromPathLengthsAndFeedRates) {
    const ProgramFigures f = walk_program(SettingClass{});
    // Base: twenty loops of 2 x (210 + 4 i x 0.4) mm, i = -10..9, at 40 mm/s.
    const double base = (20 * 420.0 - 10 * 3.2) / 40;
    // A layer: inner perimeter 209.8 mm slow, 210 mm fast; outer 211.4 mm
    // slow, 211.6 mm fast; slow 20 mm/s, fast 100 mm/s.
    const double layer = 209.8 / 20 + 210 / 100.0 + 211.4 / 20 + 211.6 / 100;
    EXPECT_NEAR(f.seconds.print, base + 105 * layer, 1e-6);
    // 106 retractions and 105 de-retractions of 4 mm at 30 mm/s.
    EXPECT_NEAR(f.seconds.filament, 211 * 4 / 30.0, 1e-9);
    // The lift to Z 2 (1.8 mm) and the final 5 mm lift, at 10 mm/s.
    EXPECT_NEAR(f.seconds.z_only, 0.68, 1e-9);
    EXPECT_GT(f.seconds.travel, 0.0);
    EXPECT_EQ(f.untimed_moves, 2U);  // the first Z move and the first travel
    EXPECT_FALSE(f.bad_feed_line);
}

TEST(ProgramFigures, ZOffsetRaisesEveryBandOnTheMachine) {
    SettingClass config;
    config.z_offset = 0.1;
    const Walk w = walk(config);
    EXPECT_NEAR(*w.figures.z_shift, 0.1, 1e-9);
    EXPECT_NEAR(w.figures.base_z, 0.3, 1e-9);
    EXPECT_NEAR(w.levels.front().bottom_z, 0.3, 1e-9);
    EXPECT_NEAR(w.levels.front().top_z, 1.3, 1e-9);
    EXPECT_NEAR(w.figures.top_z, 21.3, 1e-9);
}

TEST(ProgramFigures, LevelsWithoutLayersAndAnEmptySeries) {
    SettingClass no_layers;
    no_layers.layers_per_k = 0;
    const Walk a = walk(no_layers);
    ASSERT_EQ(a.levels.size(), 21U);
    EXPECT_FALSE(a.levels[3].has_layers());
    EXPECT_EQ(a.figures.levels_with_layers, 0U);
    EXPECT_EQ(a.figures.pattern_layers, 0U);
    EXPECT_TRUE(a.figures.has_base_layer);
    EXPECT_TRUE(a.figures.first_pattern_layer.moves.empty());

    SettingClass empty_series;
    empty_series.k_start = 0.2;
    empty_series.k_end = 0.1;
    empty_series.k_step = 0.05;
    const Walk b = walk(empty_series);
    EXPECT_TRUE(b.levels.empty());
    EXPECT_EQ(b.figures.k_levels, 0U);                   // the start block's M900 K0 is no level
    EXPECT_EQ(b.figures.base_layer.moves.size(), 101U);  // its 100 lines and the retraction
}

TEST(ProgramFigures, FootprintsAndDrawnLayers) {
    SettingClass delta;
    delta.kinematics = "Delta";
    const ProgramFigures f = walk_program(delta);
    // The base layer's outermost loop is nine line widths outside the
    // pattern; its bead reaches half a line width further.
    EXPECT_NEAR(f.base_footprint.min_x, -73.8, 1e-9);
    EXPECT_NEAR(f.base_footprint.max_x, 73.8, 1e-9);
    EXPECT_NEAR(f.base_footprint.max_y, 38.8, 1e-9);
    // The outer perimeter runs one line width outside the pattern.
    EXPECT_NEAR(f.wall_footprint.max_x, 70.6, 1e-9);
    EXPECT_NEAR(f.wall_footprint.min_y, -35.6, 1e-9);

    const LayerMoves& layer = f.first_pattern_layer;
    EXPECT_NEAR(layer.z, 0.4, 1e-12);
    // Travel to the inner seam, de-retraction, 11 moves, travel to the outer
    // seam, 11 moves, retraction.
    ASSERT_EQ(layer.moves.size(), 26U);
    EXPECT_EQ(layer.moves.front().kind, MoveKind::travel);
    EXPECT_NEAR(layer.moves.front().to.x, 0.0, 1e-12);
    EXPECT_NEAR(layer.moves.front().to.y, 35.0, 1e-12);
    EXPECT_EQ(layer.moves.back().kind, MoveKind::filament);
    EXPECT_FALSE(layer.cut_short);
}

// The marks are read back like any other line: their filament, their time
// and their reach count in the figures.
TEST(ProgramFigures, BandMarksCountInFilamentTimeAndFootprint) {
    SettingClass with;
    with.band_marks = true;
    const ProgramFigures plain = walk_program(SettingClass{});
    const ProgramFigures f = walk_program(with);
    EXPECT_EQ(f.lines, plain.lines + 21 * 2 * 5);
    EXPECT_EQ(f.pattern_layers, plain.pattern_layers);
    EXPECT_NEAR(f.filament_mm, filament_from_text(with), 1e-6);
    // Two layers of marks per level: 3 mm on 17 levels, 6 mm on levels 5,
    // 10, 15 and 20, at the slow 20 mm/s; each with its own de-retraction
    // and retraction of 4 mm at 30 mm/s.
    const double drawn = 17 * 2 * 3.0 + 4 * 2 * 6.0;
    EXPECT_NEAR(f.filament_mm - plain.filament_mm, Extruder(0.0, with).extrude(drawn), 1e-4);
    EXPECT_NEAR(f.seconds.print - plain.seconds.print, drawn / 20, 1e-6);
    EXPECT_NEAR(f.seconds.filament - plain.seconds.filament, 42 * 2 * 4 / 30.0, 1e-9);
    // The long marks reach 6 mm and half a bead beyond the outer face at X 188.1.
    EXPECT_NEAR(f.wall_footprint.max_x, 194.3, 1e-9);
    EXPECT_NEAR(f.wall_footprint.min_x, plain.wall_footprint.min_x, 1e-12);
    EXPECT_NEAR(f.base_footprint.max_x, plain.base_footprint.max_x, 1e-12);

    const std::vector<ReadMove>& moves = f.first_pattern_layer.moves;
    // The plain layer's 26 moves, then travel, de-retraction, mark, retraction.
    ASSERT_EQ(moves.size(), 30U);
    EXPECT_EQ(moves[26].kind, MoveKind::travel);
    const ReadMove& mark = moves[28];
    EXPECT_EQ(mark.kind, MoveKind::print);
    EXPECT_NEAR(mark.from.x, 188.1, 1e-9);
    EXPECT_NEAR(mark.to.x, 191.1, 1e-9);
    EXPECT_NEAR(mark.to.y, 99.8, 1e-9);
    EXPECT_NEAR(mark.to.z, 0.4, 1e-9);
    EXPECT_EQ(moves[29].kind, MoveKind::filament);
}

}  // namespace
}  // namespace zelvoth
