/*
 * Checks the fixed parts of a settings record and how records compare. The first test pins the
 * three option lists and the order of config_keys, which is the order the keys take in the written
 * file. The second runs a table of paired changes to two factory records and checks both == and !=
 * against the expected result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "settings.h"
#include "settings_file.h"

namespace zelvoth {
namespace {

constexpr double nan = std::numeric_limits<double>::quiet_NaN();

TEST(SettingClass, OptionListsAndKeys) {
    const SettingClass config;
    // The option lists are members of each record and take part in its equality, as the option
    // list case below shows.
    EXPECT_EQ(config.ABL_type_list, (std::vector<std::string>{"G29", "M83"}));
    EXPECT_EQ(config.firmware_list,
              (std::vector<std::string>{"Marlin", "Klipper", "RepRapFirmware"}));
    EXPECT_EQ(config.kinematics_list, (std::vector<std::string>{"Cartesian", "Delta"}));
    // Keys are the lower-case names used in the file, so the members use_ABL and ABL_type appear
    // here as use_abl and abl_type.
    EXPECT_EQ(config_keys(), (std::vector<std::string>{"speed_slow",
                                                       "speed_fast",
                                                       "k_start",
                                                       "k_end",
                                                       "k_step",
                                                       "layers_per_k",
                                                       "z_offset",
                                                       "size",
                                                       "retract",
                                                       "bed_size",
                                                       "temperature",
                                                       "path_spd_fractions",
                                                       "retract_at_layer_change",
                                                       "double_perimeter",
                                                       "use_abl",
                                                       "abl_type",
                                                       "firmware",
                                                       "kinematics",
                                                       "def_fil_dia",
                                                       "def_line_width",
                                                       "def_layer",
                                                       "def_speed_print",
                                                       "def_speed_travel",
                                                       "def_cooling"}));
}

// Each change makes a record that must compare equal (or unequal) to one
// changed in the same way from the factory record.
TEST(SettingClass, EqualityTreatsNanAsEqualAndSignedZerosAsDifferent) {
    // Each case names itself, changes the left and right records, and says whether they must
    // compare equal. The cases show that a NaN matches a NaN whatever its sign, while -0.0 differs
    // from 0.0, both in scalars and in tuple items. Different tuple lengths, a changed choice, a
    // shortened option list or a changed last field, def_cooling, each make the records unequal.
    const struct {
        const char* what;
        std::function<void(SettingClass&)> left;
        std::function<void(SettingClass&)> right;
        bool equal;
    } cases[] = {
        {"factory records", [](SettingClass&) {}, [](SettingClass&) {}, true},
        {"NaN and NaN", [](SettingClass& c) { c.k_start = nan; },
         [](SettingClass& c) { c.k_start = -nan; }, true},
        {"NaN and a number", [](SettingClass& c) { c.k_start = nan; }, [](SettingClass&) {}, false},
        {"-0.0 and 0.0", [](SettingClass& c) { c.z_offset = -0.0; }, [](SettingClass&) {}, false},
        {"NaN tuple items", [](SettingClass& c) { c.size = {nan}; },
         [](SettingClass& c) { c.size = {nan}; }, true},
        {"-0.0 tuple item", [](SettingClass& c) { c.retract[0] = -0.0; },
         [](SettingClass& c) { c.retract[0] = 0.0; }, false},
        {"tuple lengths", [](SettingClass& c) { c.bed_size.pop_back(); }, [](SettingClass&) {},
         false},
        {"integer tuple", [](SettingClass& c) { c.temperature = {210}; }, [](SettingClass&) {},
         false},
        {"last field", [](SettingClass& c) { c.def_cooling = 55; }, [](SettingClass&) {}, false},
        {"choice", [](SettingClass& c) { c.firmware = "Klipper"; }, [](SettingClass&) {}, false},
        {"option list", [](SettingClass& c) { c.kinematics_list.pop_back(); }, [](SettingClass&) {},
         false},
        {"flag", [](SettingClass& c) { c.use_ABL = true; }, [](SettingClass&) {}, false},
    };
    for (const auto& c : cases) {
        // Both records start as factory records, so only the case's own changes can make them
        // differ.
        SettingClass left;
        SettingClass right;
        c.left(left);
        c.right(right);
        EXPECT_EQ(left == right, c.equal) << c.what;
        // != is checked with the operands swapped, so it must agree with == in both orders.
        EXPECT_EQ(right != left, !c.equal) << c.what;
    }
}

}  // namespace
}  // namespace zelvoth
