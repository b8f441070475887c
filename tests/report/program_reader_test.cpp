#include "program_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ascii_text.h"
#include "gcode_error.h"
#include "gcode_lines.h"

namespace zelvoth {
namespace {

struct Read {
    std::vector<ReadMove> moves;
    std::vector<std::string> k_values;
    std::uint64_t lines = 0;
    std::optional<double> z_shift;
};

// Feeds `chunks` in order, as the generator would stream them.
Read read(const std::vector<std::string>& chunks) {
    Read result;
    ProgramReader reader(
        {[&](const ReadMove& m) { result.moves.push_back(m); },
         [&](const ReadKCommand& k) { result.k_values.emplace_back(k.value_text); }});
    for (const std::string& chunk : chunks) {
        reader.feed(chunk);
    }
    reader.finish();
    result.lines = reader.lines();
    result.z_shift = reader.z_shift();
    return result;
}

TEST(ProgramReader, TracksAbsolutePositionsAndTheShiftOfG92) {
    // The start block's way of applying a Z offset: move to 0.3, call it 0.2.
    const Read r = read(
        {"G28\nG90\nG0 Z0.300 F300\nG92 Z0.200\nG0 X10 Y20 Z0.200 F6000\nG1 X13 Y24 Z0.200 E1.5"});
    ASSERT_EQ(r.moves.size(), 3U);
    EXPECT_FALSE(r.moves[0].start_known);  // out of the homed, unknown position
    EXPECT_FALSE(r.moves[1].start_known);  // X and Y still unknown
    const ReadMove& print = r.moves[2];
    EXPECT_TRUE(print.start_known);
    EXPECT_EQ(print.kind, MoveKind::print);
    EXPECT_NEAR(print.from.z, 0.3, 1e-12);  // machine Z, not the file's 0.200
    EXPECT_NEAR(print.to.x, 13.0, 1e-12);
    EXPECT_NEAR(print.distance, 5.0, 1e-12);
    EXPECT_EQ(print.e_delta, 1.5);
    EXPECT_EQ(print.feed, 6000.0);  // F is modal
    EXPECT_NEAR(*r.z_shift, 0.1, 1e-12);
    EXPECT_EQ(r.lines, 6U);  // the last line has no line feed
}

TEST(ProgramReader, ClassifiesMovesAndFollowsTheModes) {
    const Read r = read({
        "G92 E0\n"
        "G0 X0 Y0 Z1 F600\n"  // from the unknown position
        "G1 X10 Y0 Z1 E2\n"   // print
        "G92 E0\n"
        "G1 E-4.0 F1800.0\n"  // retraction
        "G1 E0 F1800.0\n"     // de-retraction back to 0
        "G0 X10 Y5 Z1\n"      // travel
        "G0 X10 Y5 Z1\n"      // nothing moves
        "G91\n"
        "G0 Z5 F600\n"  // relative lift
        "M83\n"
        "G1 E-1\n"  // relative retraction
        "G90\n"
        "G0 X0 Y0 F9600.0",
    });
    const struct {
        MoveKind kind;
        double e_delta;
        double to_z;
    } expected[] = {
        {MoveKind::travel, 0, 1},   {MoveKind::print, 2, 1},     {MoveKind::filament, -4, 1},
        {MoveKind::filament, 4, 1}, {MoveKind::travel, 0, 1},    {MoveKind::none, 0, 1},
        {MoveKind::z_only, 0, 6},   {MoveKind::filament, -1, 6}, {MoveKind::travel, 0, 6},
    };
    ASSERT_EQ(r.moves.size(), std::size(expected));
    for (std::size_t i = 0; i < r.moves.size(); ++i) {
        EXPECT_EQ(r.moves[i].kind, expected[i].kind) << "move " << i;
        EXPECT_EQ(r.moves[i].e_delta, expected[i].e_delta) << "move " << i;
        EXPECT_EQ(r.moves[i].to.z, expected[i].to_z) << "move " << i;
    }
    EXPECT_EQ(r.moves[6].distance, 5.0);  // the lift: X and Y are not named
    EXPECT_EQ(r.moves.back().line, 14U);
}

TEST(ProgramReader, KCommandsOfEveryFirmwareButNotTheDisplayText) {
    const Read r = read(
        {"M900 K0\nM900 K0.050\nM117 K=0.050\nSET_PRESSURE_ADVANCE ADVANCE=0.100\nM572 D0 S0.150\n"
         "M104 S0\n; M900 K9\n"});
    EXPECT_EQ(r.k_values, (std::vector<std::string>{"0", "0.050", "0.100", "0.150"}));
}

// The K lines the program writes for each firmware read back, in any case.
TEST(ProgramReader, ReadsTheKLinesOfEachFirmwaresProgram) {
    for (const FirmwareEntry& firmware : firmware_table) {
        const std::string lines = set_k_lines(0.05, firmware.choice);
        EXPECT_EQ(read({lines}).k_values, std::vector<std::string>{"0.050"}) << lines;
        EXPECT_EQ(read({ascii_lower(lines)}).k_values, std::vector<std::string>{"0.050"}) << lines;
    }
}

TEST(ProgramReader, LinesSplitAcrossChunksReadWhole) {
    const Read whole = read({"G0 X1 Y2 Z3 F60\nG1 X4 Y6 Z3 E1\n"});
    const Read split = read({"G0 X1 Y", "2 Z3 F6", "0\nG1 X4 Y6", " Z3 E1\n", ""});
    ASSERT_EQ(split.moves.size(), 2U);
    EXPECT_EQ(split.moves[1].distance, whole.moves[1].distance);
    EXPECT_EQ(split.moves[1].e_delta, 1.0);
    EXPECT_EQ(split.lines, 2U);
}

TEST(ProgramReader, AWordThatDoesNotReadNamesItsLine) {
    for (const char* text : {"G28\nG1 X1 Yabc\n", "G28\nM900 K\n", "G28\nG92 E1,5\n"}) {
        try {
            read({text});
            ADD_FAILURE() << text << ": no error";
        } catch (const GcodeError& error) {
            EXPECT_EQ(std::string(error.what()).rfind("line 2: ", 0), 0U) << error.what();
        }
    }
}

}  // namespace
}  // namespace zelvoth
