/*
 * Checks frange and the K levels a program writes. frange yields start, start + step and so on, as
 * a running sum, while each value stays below stop. The levels are read back from the program's
 * M900 K lines, which program_lines supplies.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frange.h"
#include "support/program_text.h"

namespace zelvoth {
namespace {

std::vector<double> values(const frange& series) {
    std::vector<double> out;
    for (double v : series) {
        out.push_back(v);
    }
    return out;
}

TEST(Frange, RunningSumBelowStop) {
    const auto tenths = values(frange(0.0, 1.1, 0.1));
    ASSERT_EQ(tenths.size(), 12U);
    // Each value is the sum of the previous steps, so rounding error builds up and this value is
    // not the literal 0.3.
    EXPECT_EQ(tenths[3], 0x1.3333333333334p-2);      // 0.30000000000000004, not 0.3
    // Because the running sum stays just under 1.1, that value is included, which gives 12 values
    // instead of 11.
    EXPECT_EQ(tenths.back(), 0x1.1999999999999p+0);  // 1.0999999999999999 < 1.1

    EXPECT_EQ(values(frange(0.0, 0.21000000000000002, 0.01)).size(), 21U);
    // A stop equal to or below the start yields nothing.
    EXPECT_TRUE(values(frange(0.5, 0.5, 0.1)).empty());
    EXPECT_TRUE(values(frange(0.6, 0.5, 0.1)).empty());
    // The next sum, 0.25, is not below 0.24, so only the start is yielded.
    EXPECT_EQ(values(frange(0.2, 0.24, 0.05)), std::vector<double>{0.2});
}

// The K values the program writes, in order, read from its K commands.
std::vector<std::string> k_texts(const SettingClass& config) {
    std::vector<std::string> out;
    for (const std::string& l : program_lines(config)) {
        // Only lines starting with "M900 K" count, and the bare "M900 K0" line is skipped;
        // substr(6) drops the "M900 K" prefix.
        if (l.rfind("M900 K", 0) == 0 && l != "M900 K0") {
            out.push_back(l.substr(6));
        }
    }
    return out;
}

// Every case matches frange from k_start up to k_end + k_step. For example, 0 to 1 by 0.1 reaches
// 1.100 and has 12 levels, while a negative step or an end below the start gives none.
TEST(KSeries, LevelsOfTheProgram) {
    const struct {
        double k_start, k_end, k_step;
        std::size_t levels;
        const char* first;
        const char* last;
    } cases[] = {
        {0.0, 0.2, 0.01, 21, "0.000", "0.200"}, {0.0, 1.0, 0.1, 12, "0.000", "1.100"},
        {0.0, 0.5, 0.05, 12, "0.000", "0.550"}, {0.2, 0.1, 0.05, 0, "", ""},
        {0.2, 0.19, 0.05, 1, "0.200", "0.200"}, {0.2, 0.0, -0.01, 0, "", ""},
        {0.0, 0.0, 0.01, 1, "0.000", "0.000"},  {-0.1, 0.1, 0.1, 3, "-0.100", "0.100"},
        {0.0, 1.0, 1e300, 1, "0.000", "0.000"},
    };
    for (const auto& c : cases) {
        SettingClass config;
        config.k_start = c.k_start;
        config.k_end = c.k_end;
        config.k_step = c.k_step;
        config.layers_per_k = 0;
        const auto ks = k_texts(config);
        ASSERT_EQ(ks.size(), c.levels) << c.k_start << ".." << c.k_end << " by " << c.k_step;
        if (c.levels == 0) {
            continue;
        }
        EXPECT_EQ(ks.front(), c.first);
        EXPECT_EQ(ks.back(), c.last);
    }
}

// The stop is 0.0012, so there are six levels 0 to 0.001 at steps of 0.0002. At three decimals,
// 0.0002 and 0.0004 print as 0.000, and 0.0006 and 0.0008 print as 0.001.
TEST(KSeries, StepsBelowTheLastDecimalRepeatAKValue) {
    SettingClass config;
    config.k_start = 0.0;
    config.k_end = 0.001;
    config.k_step = 0.0002;
    config.layers_per_k = 0;
    EXPECT_EQ(k_texts(config),
              (std::vector<std::string>{"0.000", "0.000", "0.000", "0.001", "0.001", "0.001"}));
}

TEST(KSeries, NoLevelLeavesStartBaseRetractionAndEnd) {
    SettingClass config;
    config.k_start = 0.2;
    config.k_end = 0.1;
    config.k_step = 0.05;
    const auto lines = program_lines(config);
    // 12 + 100 lines come before the two retraction lines at indexes 112 and 113, and M104 S0 at
    // index 114 starts the last 8 lines.
    ASSERT_EQ(lines.size(), 12 + 100 + 2 + 8U);
    EXPECT_EQ(lines[112], "G92 E0");
    EXPECT_EQ(lines[113], "G1 E-4.0 F1800.0");
    EXPECT_EQ(lines[114], "M104 S0");
    EXPECT_EQ(lines.back(),
              ";Left set on the printer: K 0. Set the K you choose with the lines Zelvoth gives "
              "for it.");
}

}  // namespace
}  // namespace zelvoth
