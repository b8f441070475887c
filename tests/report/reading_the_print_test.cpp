/*
 * Checks the text that reading_the_print builds from a config and a typed height. Table rows are
 * read back with sscanf and compared with the levels walk_program reports, and each row's heights
 * are turned back into a K through k_at_measured_height. The band-mark notes, the section for the
 * measured height, the settings left after the print, the notes for settings that make no program,
 * and the cap on long tables are each checked against fixed sentences. flat and
 * expect_window_lines keep the checks independent of where paragraphs wrap, while still holding
 * every line to the window's width.
 */
#include "reading_the_print.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "k_factor_report.h"
#include "machine_choices.h"
#include "program_figures.h"

namespace zelvoth {
namespace {

// The text with its line breaks as blanks, so that a check does not depend
// on where a paragraph wraps.
std::string flat(std::string text) {
    // The text is taken by value, so the caller's string keeps its line feeds. The expected parts
    // go through flat as well, so a part written with "\n" matches however the paragraph wraps.
    for (char& c : text) {
        if (c == '\n') {
            c = ' ';
        }
    }
    return text;
}

// std::getline drops the line feed, so the 78-character limit counts only the visible characters
// of each line.
void expect_window_lines(const std::string& text, const std::string& name) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_LE(line.size(), 78U) << name << ": " << line;
        EXPECT_EQ(line.find('\t'), std::string::npos) << name << ": " << line;
    }
}

struct TableRow {
    unsigned long number;
    std::string k;
    double from;
    double to;
};

// The rows of the table of levels, read back from the text.
std::vector<TableRow> table_rows(const std::string& text) {
    std::vector<TableRow> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        unsigned long number = 0;
        // %63s leaves room for the terminator in k. A line counts as a row only when all four
        // conversions succeed: "      1  0.000        0.000 to    1.000" gives 1, "0.000", 0.0 and
        // 1.0. A row whose heights show "-" stops short of four and is not counted.
        char k[64] = {};
        double from = 0.0;
        double to = 0.0;
        if (std::sscanf(line.c_str(), " %lu %63s %lf to %lf", &number, k, &from, &to) == 4) {
            rows.push_back({number, k, from, to});
        }
    }
    return rows;
}

// Each row is the program's own level, and the K calculator turns the
// row's heights, its lower end included, into the row's K.
TEST(ReadingThePrint, TableRowsAreTheProgramsLevelsAtTheCalculatorsHeights) {
    // Three layers of 0.3 mm make each level 0.9 mm high, so the eighth level, with K 0.450, runs
    // from 7 x 0.9 = 6.3 to 7.2 mm. With the factory settings each level is 1 mm high, so level 21
    // runs from 20 to 21.
    SettingClass other;
    other.k_start = 0.1;
    other.k_end = 0.4;
    other.k_step = 0.05;
    other.layers_per_k = 3;
    other.def_layer = 0.3;
    const struct {
        const char* name;
        SettingClass config;
        const char* first_row;
        const char* last_row;
    } cases[] = {
        {"factory", SettingClass{}, "      1  0.000        0.000 to    1.000\n",
         "     21  0.200       20.000 to   21.000\n\n"},
        {"other", other, "      1  0.100        0.000 to    0.900\n",
         "      8  0.450        6.300 to    7.200\n\n"},
    };
    for (const auto& c : cases) {
        std::vector<KLevel> levels;
        // The program's own levels are the reference that the table rows must match one by one.
        walk_program(c.config, [&](const KLevel& level) { levels.push_back(level); });
        const std::string text = reading_the_print(c.config, "");
        EXPECT_NE(text.find(c.first_row), std::string::npos) << c.name << "\n" << text;
        EXPECT_NE(text.find(c.last_row), std::string::npos) << c.name << "\n" << text;
        // Neither case has enough levels to reach the cap, so no "more levels" line may appear.
        EXPECT_EQ(text.find("more level"), std::string::npos) << c.name;

        const std::vector<TableRow> rows = table_rows(text);
        ASSERT_EQ(rows.size(), levels.size()) << c.name;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].number, levels[i].number) << c.name;
            EXPECT_EQ(rows[i].k, levels[i].k_text) << c.name;
            // Both the lower end and the midpoint of each row must give the row's K. For factory
            // row 1 these are 0 and 0.5 mm. std::to_string writes them with six decimals, for
            // example "0.500000".
            for (double height : {rows[i].from, (rows[i].from + rows[i].to) / 2}) {
                const KAtHeight k = k_at_measured_height(c.config, std::to_string(height));
                ASSERT_TRUE(k.k) << c.name << " " << height;
                EXPECT_NEAR(*k.k, std::stod(rows[i].k), 1e-12) << c.name << " " << height;
            }
        }
    }
}

TEST(ReadingThePrint, BandMarks) {
    SettingClass on;
    on.band_marks = true;
    // Three layers per level leave room for one marked layer, while the factory's five layers give
    // two. The Y of 8 mm leaves a mark only 2 mm from the corner, short of the 5 mm it needs.
    SettingClass one_layer = on;
    one_layer.layers_per_k = 3;
    SettingClass narrow = on;
    narrow.size = {140.0, 8.0};
    SettingClass no_layers = on;
    no_layers.layers_per_k = 0;
    // A K series that runs down has no levels, so no layers either.
    SettingClass no_levels = on;
    // k_start 0.3 is above the factory k_end of 0.2, so the series runs down and has no levels.
    no_levels.k_start = 0.3;
    // A size of one item makes no program: the text must not read its Y.
    SettingClass short_size = on;
    short_size.size = {140.0};
    const struct {
        const char* name;
        SettingClass config;
        std::vector<std::string> present;
        std::vector<std::string> absent;
    } cases[] = {
        {"off",
         SettingClass{},
         {"Band marks are off. Calibration > Band marks adds them to the next print.\n"},
         {"spur"}},
        {"on",
         on,
         {"Short spurs of 3.0 mm", "a longer one of 6.0 mm at levels 5, 10, 15 and so on.",
          "Count the spurs from the bottom",
          "Marks can be missing when the wall is too small for them.",
          "With these settings each level's spur stands on its first 2 layers."},
         {"Band marks are off"}},
        {"one marked layer", one_layer, {"stands on its first layer."}, {}},
        {"no room",
         narrow,
         {"With these settings the wall has no marks: its right side is too short, a mark "
          "would stand only 2.000 mm from the corner and from the speed change, less than the "
          "5.000 mm it needs."},
         {}},
        {"no layers", no_layers, {"the wall has no marks: the wall has no layers."}, {}},
        {"no levels", no_levels, {"the wall has no marks: the wall has no layers."}, {}},
        {"no program", short_size, {"Short spurs of 3.0 mm"}, {"With these settings"}},
    };
    for (const auto& c : cases) {
        // Absent parts hold no line feed, so they are looked up in the flattened text as written.
        const std::string text = flat(reading_the_print(c.config, ""));
        for (const std::string& part : c.present) {
            EXPECT_NE(text.find(flat(part)), std::string::npos) << c.name << ": " << part;
        }
        for (const std::string& part : c.absent) {
            EXPECT_EQ(text.find(part), std::string::npos) << c.name << ": " << part;
        }
    }
}

TEST(ReadingThePrint, KOfTheMeasuredHeight) {
    SettingClass klipper;
    klipper.firmware = "Klipper";
    SettingClass no_layers;
    no_layers.layers_per_k = 0;
    SettingClass no_program;
    no_program.def_fil_dia = 0.0;
    // Every case expects this heading followed by its ending at the very end of the text, so the
    // section for the measured height is the last one.
    const std::string section = "The K of your measured height\n";
    // Factory levels are 1 mm high and step K by 0.01: 10.5 mm falls in level 11 (10 to 11 mm),
    // which gives K 0.1. Likewise 3.5 mm falls in level 4, which gives 0.03.
    const struct {
        const char* name;
        SettingClass config;
        std::string height;
        std::string ending;
    } cases[] = {
        {"empty", SettingClass{}, "", "Type the measured height into the height field first.\n"},
        {"blank", SettingClass{}, " \t", "Type the measured height into the height field first.\n"},
        {"reads", SettingClass{}, "10.5", k_factor_report(0.1, Firmware::Marlin)},
        {"Klipper", klipper, "3.5", k_factor_report(0.03, Firmware::Klipper)},
        {"bottom of the wall", SettingClass{}, "0", k_factor_report(0.0, Firmware::Marlin)},
        {"not a number", SettingClass{}, "1.2.3",
         "Error calculating K-factor: the height \"1.2.3\" does not read as a number\n"},
        // White space in the quoted text does not reach the window as a tab.
        {"tab", SettingClass{}, "1\t2",
         "Error calculating K-factor: the height \"1 2\" does not read as a number\n"},
        {"no calculator", no_layers, "3",
         "Error calculating K-factor: def_layer x layers_per_k is 0\n"},
        {"above the wall", SettingClass{}, "30",
         "Error calculating K-factor: the height 30.0 mm is above the wall, whose\n"
         "heights run from 0 to 21.000 mm above the base layer\n"},
        {"below the wall", SettingClass{}, "-2.5",
         "Error calculating K-factor: the height -2.5 mm is below the wall, whose\n"
         "heights run from 0 to 21.000 mm above the base layer\n"},
        {"no program", no_program, "3",
         "Error calculating K-factor: these settings make no wall: division by zero: the\n"
         "filament diameter (def_fil_dia) 0.0 gives no cross-section to extrude through\n"},
    };
    for (const auto& c : cases) {
        const std::string text = reading_the_print(c.config, c.height);
        const std::string expected = section + c.ending;
        // Checking the size first keeps the unsigned subtraction below from wrapping, which would
        // make substr throw.
        ASSERT_GE(text.size(), expected.size()) << c.name;
        EXPECT_EQ(text.substr(text.size() - expected.size()), expected) << c.name << "\n" << text;
        // Error texts must also wrap to the window's width and carry no tab.
        expect_window_lines(text, c.name);
    }
}

// What the print leaves set, before the lines that set the K chosen.
TEST(ReadingThePrint, AfterThePrint) {
    SettingClass accelerated;
    accelerated.acceleration = 1500.0;
    SettingClass empty_series;
    empty_series.k_start = 0.3;
    SettingClass no_program;
    no_program.def_fil_dia = 0.0;
    const struct {
        const char* name;
        SettingClass config;
        const char* says;  // "" for no section
    } cases[] = {
        {"factory", SettingClass{},
         "After the print\nThe print ends with this left set on the printer: K 0.200 (the last "
         "level's). The lines below, for the K of your measured height, set the K you choose."
         "\n\nThe K of your measured height\n"},
        {"acceleration", accelerated,
         "on the printer: K 0.200 (the last level's), acceleration 1500 mm/s2. The lines"},
        {"no K level", empty_series, "on the printer: K 0. The lines"},
        {"no program", no_program, ""},
    };
    for (const auto& c : cases) {
        const std::string text = flat(reading_the_print(c.config, ""));
        // An empty says has a first character of '\0', which marks the cases where no "After the
        // print" section may appear at all.
        if (*c.says) {
            EXPECT_NE(text.find(flat(c.says)), std::string::npos) << c.name << "\n" << text;
        } else {
            EXPECT_EQ(text.find("After the print"), std::string::npos) << c.name;
        }
    }
}

TEST(ReadingThePrint, TableOfSettingsThatMakeNoProgram) {
    SettingClass no_diameter;
    no_diameter.def_fil_dia = 0.0;
    SettingClass endless;
    // A K step of 0 never reaches k_end, so the series never ends and no program or table is made.
    endless.k_step = 0.0;
    SettingClass empty_series;
    empty_series.k_start = 0.3;
    SettingClass no_layers;
    no_layers.layers_per_k = 0;
    const struct {
        const char* name;
        SettingClass config;
        const char* says;
    } cases[] = {
        {"no filament diameter", no_diameter,
         "These settings make no program, so there is no table: division by zero: the "
         "filament diameter (def_fil_dia) 0.0"},
        {"endless series", endless,
         "These settings make no program, so there is no table: the K series never ends"},
        {"empty series", empty_series, "These settings print no levels of K.\n"},
        {"levels without layers", no_layers,
         "the window turns no height into a level's K, so the heights show \"-\"."},
    };
    for (const auto& c : cases) {
        const std::string text = reading_the_print(c.config, "");
        EXPECT_NE(flat(text).find(flat(c.says)), std::string::npos) << c.name << "\n" << text;
        expect_window_lines(text, c.name);
    }
    // Without layers, a row still shows the level's number and K. Level 4 has K 0.030, and the row
    // carries a single "-" for its heights.
    EXPECT_NE(reading_the_print(no_layers, "").find("      4  0.030            -\n"),
              std::string::npos);
}

// A program of hundreds of levels gives the first rows and a line for the rest.
TEST(ReadingThePrint, ManyLevelsAreCapped) {
    // A K series from 0 to 0.5 in steps of 0.001 gives hundreds of levels of one layer each. The
    // ASSERT_GT below makes sure at least two levels are left past the cap, matching the plural
    // "more levels" in the expected line.
    SettingClass many;
    many.k_end = 0.5;
    many.k_step = 0.001;
    many.layers_per_k = 1;
    const ProgramFigures figures = walk_program(many);
    ASSERT_GT(figures.k_levels, reading_table_most_rows + 1);
    const std::string text = reading_the_print(many, "");
    const std::vector<TableRow> rows = table_rows(text);
    // The "    ... N more levels" line starts with dots, not a number, so sscanf does not read it
    // as a row. Only the capped rows are counted.
    ASSERT_EQ(rows.size(), reading_table_most_rows);
    EXPECT_EQ(rows.back().number, reading_table_most_rows);
    const std::string rest = "    ... " +
                             std::to_string(figures.k_levels - reading_table_most_rows) +
                             " more levels, up to level " + std::to_string(figures.k_levels) +
                             " with K " + figures.last_k + "\n";
    EXPECT_NE(text.find(rest), std::string::npos) << rest;
    expect_window_lines(text, "many");
}

}  // namespace
}  // namespace zelvoth
