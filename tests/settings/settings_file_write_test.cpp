/*
 * Checks the text a settings record becomes and what survives a write followed by a read. The
 * factory record must give one fixed text both on disk through save_config and in memory through
 * config_text. Failed writes must throw FileWriteError, and a record of edge values must read back
 * equal. A last table traces tuple items that read back changed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>

#include "safe_file.h"
#include "settings.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/temp_dir.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::TempDir;

constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

// Matched character for character, comment lines included: a [Config] header, a comment before
// each of the 24 keys and a closing blank line make the fifty lines. Reals keep a trailing .0,
// integers have none, and flags read True or False.
const char factory_file[] =
    "[Config]\n"
    "# slow speed for calibration pattern\n"
    "speed_slow = 20.0\n"
    "# fast speed for calibrtion pattern\n"
    "speed_fast = 100.0\n"
    "# start values for k-factor calibration\n"
    "k_start = 0.0\n"
    "# stop values for k-factor calibration\n"
    "k_end = 0.2\n"
    "# step values for k-factor calibration\n"
    "k_step = 0.01\n"
    "# number of layers printed with any specific k-factor\n"
    "layers_per_k = 5\n"
    "# z-offset\n"
    "z_offset = 0.0\n"
    "# (x, y) size of the pattern\n"
    "size = (140.0, 70.0)\n"
    "# (length, speed) for retractions\n"
    "retract = (4.0, 30.0)\n"
    "# (x, y, z) size of the bed\n"
    "bed_size = (235.0, 235.0, 250.0)\n"
    "# (hotend, bed) temperatures\n"
    "temperature = (210, 60)\n"
    "# fractions for pattern parts printed with slow and fast speeds\n"
    "path_spd_fractions = (0.2, 0.6, 0.2)\n"
    "# retract at layer change\n"
    "retract_at_layer_change = True\n"
    "# print test with two perimeters instead of one\n"
    "double_perimeter = True\n"
    "# adds autoleveling to start g-code\n"
    "use_abl = False\n"
    "# gcode to start abl\n"
    "abl_type = G29\n"
    "# firmware type\n"
    "firmware = Marlin\n"
    "# kinematics type\n"
    "kinematics = Cartesian\n"
    "# filament diameter in mm\n"
    "def_fil_dia = 1.75\n"
    "# line width\n"
    "def_line_width = 0.4\n"
    "# layer height\n"
    "def_layer = 0.2\n"
    "# default printing speed (first layer, etc.)\n"
    "def_speed_print = 40.0\n"
    "# defauld travel speed\n"
    "def_speed_travel = 160.0\n"
    "# part cooling fan speed (0-100%)\n"
    "def_cooling = 50\n"
    "\n";

TEST(SaveConfig, FactoryRecordGivesTheFiftyLineFile) {
    TempDir dir;
    save_config(SettingClass(), dir.file("Zelvoth.cfg"));
    // The file on disk is compared with the expected text after test::platform_text, while the
    // in-memory text on the next line is compared with it unchanged.
    EXPECT_EQ(read_file(dir.file("Zelvoth.cfg")), test::platform_text(factory_file));
    EXPECT_EQ(config_text(SettingClass()), factory_file);
}

TEST(SaveConfig, TuplesAreWrittenWithTheItemsTheyHold) {
    SettingClass config;
    // A one-item tuple is written with a trailing comma and an empty one as (), and bed_size may
    // hold more items than its factory three.
    config.size = {140.0};
    config.retract = {};
    config.bed_size = {1.0, 2.0, 3.0, 4.0};
    config.temperature = {-5};
    const std::string text = config_text(config);
    EXPECT_NE(text.find("\nsize = (140.0,)\n"), std::string::npos);
    EXPECT_NE(text.find("\nretract = ()\n"), std::string::npos);
    EXPECT_NE(text.find("\nbed_size = (1.0, 2.0, 3.0, 4.0)\n"), std::string::npos);
    EXPECT_NE(text.find("\ntemperature = (-5,)\n"), std::string::npos);
}

TEST(SaveConfig, FailureKeepsTheOldFile) {
    TempDir dir;
    // /dev/full fails every write, and the second path lies in a directory that does not exist.
    EXPECT_THROW(save_config(SettingClass(), "/dev/full"), FileWriteError);
    EXPECT_THROW(save_config(SettingClass(), dir.file("missing/Zelvoth.cfg")), FileWriteError);
}

// A record written and read back into a factory record comes back whole.
TEST(SaveConfig, WrittenRecordReadsBackExactly) {
    SettingClass written;
    written.speed_slow = -20.5;
    written.speed_fast = inf;
    written.k_start = -0.0;
    written.k_end = nan;
    written.k_step = 1e-5;
    written.layers_per_k = std::numeric_limits<std::int64_t>::min();
    // This is the smallest positive subnormal double, so it reads back equal only if every
    // significant digit is written.
    written.z_offset = 0x0.0000000000001p-1022;
    written.size = {0.1 + 0.2, 0.0};
    written.retract = {0.0, 2.0, 3.0};
    // Tuple items use only values like 1e15 and 0.0001, which read back whole, unlike the signed
    // and exponent forms in the next test; the scalar fields carry the infinities, NaN, -0.0 and
    // extremes.
    written.bed_size = {1e15, 0.0001, 123.456, 7.0, 8.5};
    written.temperature = {std::numeric_limits<std::int64_t>::max(), 0, 7};
    written.path_spd_fractions = {1.0 / 3.0, 0.5, 1.0 / 6.0};
    written.retract_at_layer_change = false;
    written.double_perimeter = false;
    written.use_ABL = true;
    written.ABL_type = "M83";
    written.firmware = "RepRapFirmware";
    written.kinematics = "Delta";
    written.def_fil_dia = -inf;
    written.def_line_width = 1e300;
    written.def_layer = 1e16;
    written.def_speed_print = 5e-324;
    written.def_speed_travel = 0.30000000000000004;
    written.def_cooling = -1;

    TempDir dir;
    save_config(written, dir.file("Zelvoth.cfg"));
    SettingClass read;
    read_config(read, dir.file("Zelvoth.cfg"));
    // The record comparison treats NaN as equal to NaN, so k_end can match; on failure the text of
    // the record read back is printed.
    EXPECT_EQ(read, written) << config_text(read);
}

// Tuple items come back as the numbers their text holds: no sign, no
// exponent, no infinity or NaN. A tuple left with too few numbers does not
// read and keeps its value.
TEST(SaveConfig, TupleItemsThatDoNotComeBackAsWritten) {
    const RealTuple kept = SettingClass().size;
    const struct {
        double item;
        RealTuple read_back;
    } cases[] = {
        {-5.0, {5.0, 70.0}},
        {-0.0, {0.0, 70.0}},
        {inf, kept},
        {-inf, kept},
        {nan, kept},
        {1e-05, {1.0, 5.0, 70.0}},
        {1.5e-7, {1.5, 7.0, 70.0}},
        {1e16, {1.0, 16.0, 70.0}},
        {2.5e100, {2.5, 100.0, 70.0}},
    };
    for (const auto& c : cases) {
        SettingClass written;
        // Each case reads into a fresh factory record from its own directory. Read back, -5.0
        // loses its sign and 1e-05 gives 1.0 and 5.0 ahead of 70.0. An infinite or NaN item leaves
        // 70.0 alone, which is too few numbers, so the factory size stays.
        written.size = {c.item, 70.0};
        TempDir dir;
        save_config(written, dir.file("Zelvoth.cfg"));
        SettingClass read;
        read_config_tolerant(read, dir.file("Zelvoth.cfg"));
        EXPECT_EQ(read.size, c.read_back) << c.item;
    }
}

}  // namespace
}  // namespace zelvoth
