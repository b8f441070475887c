/*
 * Checks the calibration program that creategcode writes for the factory settings, first by fixed
 * lines at known places, then in other forms. The chunks handed to the sink must join to
 * program_text, and the in-memory GcodeProgram must hold the same text and a name built from the
 * settings. A Delta must centre the pattern on the origin, and ten thousand K levels must stream
 * through in small chunks. The factory layout is a 12-line start block and a 20-loop base layer.
 * Then come 21 K levels of 5 pattern layers, each layer drawn as two perimeters, and an end block.
 */
#include "calibration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/program_text.h"

namespace zelvoth {
namespace {

struct NumberedLine {
    std::size_t number;
    const char* text;
};

// Checks only the listed lines, each through line(), and names the number of any that differs.
void expect_lines(const std::vector<std::string>& lines,
                  std::initializer_list<NumberedLine> expected) {
    for (const auto& l : expected) {
        EXPECT_EQ(line(lines, l.number), l.text) << "line " << l.number;
    }
}

TEST(FactoryProgram, LineCountAndEnd) {
    const std::string text = program_text(SettingClass{});
    const auto lines = program_lines(SettingClass{});
    // 3104 = 12 start lines + 100 base lines + an E reset and retraction + 21 levels of 142 lines
    // + 8 end lines.
    EXPECT_EQ(lines.size(), 3104U);
    EXPECT_EQ(program_line_count(SettingClass{}), 3104U);
    // The last line is a comment naming the K that the last level leaves set.
    EXPECT_EQ(lines.back(),
              ";Left set on the printer: K 0.200 (the last level's). Set the K you choose with "
              "the lines Zelvoth gives for it.");
    // A firmware that reads the file as a printer does drops a last line
    // without a line feed.
    EXPECT_EQ(text.back(), '\n');
}

TEST(FactoryProgram, StartBlockAndFirstLoop) {
    expect_lines(program_lines(SettingClass{}),
                 {
                     {1, ";Generated with Zelvoth v1.0.4 (Zelvoth developers, 29.06.2021)"},
                     {2, "M190 S60"},
                     {3, "M109 S210"},
                     {4, "G28"},
                     {5, "G90"},
                     {6, "M82"},
                     {7, "M900 K0"},
                     {8, "G92 E0"},
                     {9, "G0 Z0.200 F300"},
                     {10, "G92 Z0.200"},
                     {11, "G0 Z2 F600"},
                     {12, "M106 S127"},
                     {13, "G0 X183.500 Y86.500 Z0.200 F9600.0"},
                     {14, "G1 X51.500 Y86.500 Z0.200 E4.39034 F2400.0"},
                     {15, "G1 X51.500 Y148.500 Z0.200 E6.45247 F2400.0"},
                     {16, "G1 X183.500 Y148.500 Z0.200 E10.84280 F2400.0"},
                     {17, "G1 X183.500 Y86.500 Z0.200 E12.90493 F2400.0"},
                     {18, "G0 X183.900 Y86.100 Z0.200 F9600.0"},
                 });
}

// Between base and pattern come an E reset and retraction, the first level's K lines, a travel up
// to Z 0.4 and a de-retraction; the inner perimeter alternates slow F1200 and fast F6000 runs,
// then the outer one starts 0.4 further out with no retraction between.
TEST(FactoryProgram, EndOfBaseLayerAndFirstPatternLayer) {
    expect_lines(program_lines(SettingClass{}),
                 {
                     // The last of the twenty loops, nine line widths outside the pattern.
                     {108, "G0 X191.100 Y78.900 Z0.200 F9600.0"},
                     {109, "G1 X43.900 Y78.900 Z0.200 E268.28955 F2400.0"},
                     {110, "G1 X43.900 Y156.100 Z0.200 E270.85724 F2400.0"},
                     {111, "G1 X191.100 Y156.100 Z0.200 E275.75313 F2400.0"},
                     {112, "G1 X191.100 Y78.900 Z0.200 E278.32081 F2400.0"},
                     {113, "G92 E0"},
                     {114, "G1 E-4.0 F1800.0"},
                     {115, "M900 K0.000"},
                     {116, "M117 K=0.000"},
                     {117, "G0 X117.500 Y152.500 Z0.400 F9600.0"},
                     {118, "G1 E0 F1800.0"},
                     {119, "G1 X75.500 Y152.500 Z0.400 E1.39693 F1200.0"},
                     {120, "G1 X47.500 Y152.500 Z0.400 E2.32821 F6000.0"},
                     {121, "G1 X47.500 Y117.500 Z0.400 E3.49231 F6000.0"},
                     {122, "G1 X47.500 Y82.500 Z0.400 E4.65642 F1200.0"},
                     {123, "G1 X75.500 Y82.500 Z0.400 E5.58770 F1200.0"},
                     {124, "G1 X159.500 Y82.500 Z0.400 E8.38155 F6000.0"},
                     {125, "G1 X187.500 Y82.500 Z0.400 E9.31284 F1200.0"},
                     {126, "G1 X187.500 Y117.500 Z0.400 E10.47694 F1200.0"},
                     {127, "G1 X187.500 Y152.500 Z0.400 E11.64105 F6000.0"},
                     {128, "G1 X159.500 Y152.500 Z0.400 E12.57233 F6000.0"},
                     {129, "G1 X117.700 Y152.500 Z0.400 E13.96260 F1200.0"},
                     {130, "G92 E0"},
                     {131, "G0 X117.500 Y152.900 Z0.400 F9600.0"},
                     {132, "G1 X75.260 Y152.900 Z0.400 E1.40491 F1200.0"},
                     {142, "G1 X117.700 Y152.900 Z0.400 E14.06904 F1200.0"},
                     {143, "G92 E0"},
                     {144, "G1 E-4.0 F1800.0"},
                     {145, "G0 X117.500 Y152.500 Z0.600 F9600.0"},
                     {146, "G1 E0 F1800.0"},
                     {147, "G1 X75.500 Y152.500 Z0.600 E1.39693 F1200.0"},
                 });
}

TEST(FactoryProgram, LastKLevelAndEndBlock) {
    const auto lines = program_lines(SettingClass{});
    // 21 levels of 2 K lines and 5 layers of 28 lines each, from line 115.
    expect_lines(lines, {
                            {2955, "M900 K0.200"},
                            {2956, "M117 K=0.200"},
                            {3069, "G0 X117.500 Y152.500 Z21.200 F9600.0"},
                            {3096, "G1 E-4.0 F1800.0"},
                            {3097, "M104 S0"},
                            {3098, "M140 S0"},
                            {3099, "M107"},
                            {3100, "G91"},
                            {3101, "G0 Z5 F600"},
                            {3102, "G90"},
                            {3103, "G0 X0 Y0 F9600.0"},
                            {3104,
                             ";Left set on the printer: K 0.200 (the last level's). Set the K "
                             "you choose with the lines Zelvoth gives for it."},
                        });
}

TEST(FactoryProgram, ChunksFollowTheProgramOrder) {
    std::vector<std::string> chunks;
    creategcode(SettingClass{}, [&chunks](std::string_view chunk) { chunks.emplace_back(chunk); });
    // Start block, 100 base lines, "G92 E0" and the retraction, 21 levels of
    // a K command and 5 layers of two 15-chunk perimeters, the end block.
    ASSERT_EQ(chunks.size(), 1 + 100 + 2 + 21 * (1 + 5 * 30) + 1U);
    EXPECT_EQ(chunks[0].substr(0, 16), ";Generated with ");
    EXPECT_EQ(chunks[1], "G0 X183.500 Y86.500 Z0.200 F9600.0\n");
    EXPECT_EQ(chunks[101], "G92 E0\n");
    EXPECT_EQ(chunks[102], "G1 E-4.0 F1800.0\n");
    // A level's two K lines arrive as one chunk.
    EXPECT_EQ(chunks[103], "M900 K0.000\nM117 K=0.000\n");
    EXPECT_EQ(chunks[105], "G1 E0 F1800.0\n");
    EXPECT_EQ(chunks[103 + 15], "");      // no retraction after the inner perimeter
    EXPECT_EQ(chunks[103 + 15 + 2], "");  // no de-retraction before the outer one
    EXPECT_EQ(chunks.back().substr(0, 8), "M104 S0\n");
    std::string joined;
    // Every non-empty chunk ends in a line feed, so no line is split across chunks, and the chunks
    // joined in order must equal program_text.
    for (std::size_t i = 0; i < chunks.size(); ++i) {
        if (!chunks[i].empty()) {
            EXPECT_EQ(chunks[i].back(), '\n') << "chunk " << i;
        }
        joined += chunks[i];
    }
    EXPECT_EQ(joined, program_text(SettingClass{}));
}

// The program the window keeps before saving: the same text, in a few
// blocks, and the suggested name.
TEST(FactoryProgram, InMemoryProgramHoldsTheTextAndTheName) {
    const GcodeProgram program = build_gcode_program(SettingClass{});
    // The name holds the factory K start, end and step (0.0, 0.2, 0.01) and the start block's
    // hotend and bed temperatures, 210 and 60.
    EXPECT_EQ(program.filename, "KF_0.0-0.2-0.01_H210-B60.gcode");
    std::string joined;
    for (const std::string& block : program.text.blocks()) {
        joined += block;
    }
    EXPECT_EQ(joined, program_text(SettingClass{}));
    EXPECT_EQ(program.text.size(), joined.size());
    EXPECT_EQ(program.text.blocks().size(), 1U);  // far smaller than a block
}

// On a Delta the pattern centre is the origin: the first loop's 183.5, 86.5 less the bed centre
// 117.5 gives 66, -31.
TEST(FactoryProgram, DeltaCentresThePatternOnTheOrigin) {
    SettingClass config;
    config.kinematics = "Delta";
    config.bed_size = {};  // not read on a Delta
    const auto lines = program_lines(config);
    expect_lines(lines, {
                            {13, "G0 X66.000 Y-31.000 Z0.200 F9600.0"},
                            {117, "G0 X0.000 Y35.000 Z0.400 F9600.0"},
                            {120, "G1 X-70.000 Y35.000 Z0.400 E2.32821 F6000.0"},
                            {122, "G1 X-70.000 Y-35.000 Z0.400 E4.65642 F1200.0"},
                            {125, "G1 X70.000 Y-35.000 Z0.400 E9.31284 F1200.0"},
                            {127, "G1 X70.000 Y35.000 Z0.400 E11.64105 F6000.0"},
                            {129, "G1 X0.200 Y35.000 Z0.400 E13.96260 F1200.0"},
                        });
    // Only coordinates move; the line count stays at 3104.
    EXPECT_EQ(lines.size(), 3104U);
}

// Ten thousand K levels stream through in small chunks: the sink never holds
// more than a few lines at a time.
TEST(LargeProgram, TenThousandKLevels) {
    SettingClass config;
    config.k_end = 1.0;
    config.k_step = 0.0001;
    // Each chunk only adds to counts, so the checks hold without keeping the program in memory.
    std::uint64_t line_feeds = 0, bytes = 0, k_levels = 0;
    std::size_t largest_chunk = 0;
    std::string last_k;
    creategcode(config, [&](std::string_view chunk) {
        for (char c : chunk) {
            line_feeds += c == '\n';
        }
        bytes += chunk.size();
        largest_chunk = std::max(largest_chunk, chunk.size());
        // The length test skips the start block's "M900 K0\n", which is exactly 8 characters; each
        // level's K chunk is longer.
        if (chunk.rfind("M900 K", 0) == 0 && chunk.size() > 8) {
            ++k_levels;
            // The K text runs from after "M900 K" up to the chunk's first line feed.
            last_k = chunk.substr(6, chunk.find('\n') - 6);
        }
    });
    EXPECT_EQ(k_levels, 10002U);  // the running sum's last value is 1.00009999... < 1.0001
    // The last level's K is written to three decimals, as "1.000".
    EXPECT_EQ(last_k, "1.000");
    EXPECT_EQ(line_feeds, 1420406U);
    EXPECT_EQ(program_line_count(config), 1420406U);  // every line ends in a line feed
    EXPECT_EQ(bytes, 58583670U);
    // No chunk reaches 1024 bytes, however long the program grows.
    EXPECT_LT(largest_chunk, 1024U);
}

}  // namespace
}  // namespace zelvoth
