/*
 * Tests how names map to firmware and kinematics choices. A name must match exactly, including
 * case and whitespace. Any other text, the empty one included, maps to the first choice, Marlin or
 * Cartesian. The second test checks that every entry of the config's option lists leads back to
 * that same text through its table.
 */
#include "machine_choices.h"

#include <gtest/gtest.h>

#include "settings.h"

namespace zelvoth {
namespace {

// Lower case, trailing spaces and newlines all fall back to the first choice and raise no error.
TEST(MachineChoices, NamesMatchExactlyAndOtherTextsCountAsTheFirst) {
    const struct {
        const char* text;
        Firmware firmware;
    } firmwares[] = {
        {"Marlin", Firmware::Marlin},
        {"Klipper", Firmware::Klipper},
        {"RepRapFirmware", Firmware::RepRapFirmware},
        {"klipper", Firmware::Marlin},
        {"Klipper ", Firmware::Marlin},
        {"", Firmware::Marlin},
    };
    for (const auto& c : firmwares) {
        EXPECT_EQ(firmware_named(c.text), c.firmware) << '"' << c.text << '"';
    }
    const struct {
        const char* text;
        Kinematics kinematics;
    } kinematics[] = {
        {"Cartesian", Kinematics::Cartesian}, {"Delta", Kinematics::Delta},
        {"delta", Kinematics::Cartesian},     {"Delta\n", Kinematics::Cartesian},
        {"", Kinematics::Cartesian},
    };
    for (const auto& c : kinematics) {
        EXPECT_EQ(kinematics_named(c.text), c.kinematics) << '"' << c.text << '"';
    }
}

// Every entry of the record's option lists names its own choice.
TEST(MachineChoices, OptionListsNameEveryChoiceOnce) {
    const SettingClass config;
    // For each entry, the name is looked up and the choice's text read back. The two must be the
    // same string, so each entry maps to its own choice and none falls back to the first.
    for (const std::string& text : config.firmware_list) {
        EXPECT_STREQ(choice_text(firmware_table, firmware_named(text)), text.c_str());
    }
    for (const std::string& text : config.kinematics_list) {
        EXPECT_STREQ(choice_text(kinematics_table, kinematics_named(text)), text.c_str());
    }
    for (const std::string& text : config.ABL_type_list) {
        EXPECT_STREQ(choice_text(abl_type_table, choice_named(abl_type_table, text)), text.c_str());
    }
}

}  // namespace
}  // namespace zelvoth
