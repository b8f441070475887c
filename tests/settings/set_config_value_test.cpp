/*
 * Pins the rules by which set_config_value sets one field of a SettingClass record from a key and
 * a text value, leniently or strictly. Each case starts from a factory record, applies one value,
 * and compares the whole record with a factory record changed by the case's lambda, so a change to
 * any other field also shows. A refused value must throw ConfigReadError and leave the record as
 * it was, and an unknown key throws std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "machine_choices.h"
#include "settings.h"
#include "settings_file.h"

namespace zelvoth {
namespace {

struct SetCase {
    const char* key;
    const char* value;
    bool strict;
    // Whether the call must return rather than throw ConfigReadError; a refused case keeps the
    // default change, which does nothing.
    bool accepted;
    // For an accepted value: how the record changes (a refused one changes nothing).
    std::function<void(SettingClass&)> change = [](SettingClass&) {};
};

TEST(SetConfigValue, LenientAndStrictRules) {
    // Strictly the key is trimmed and matched in any case, underscores inside a number are dropped
    // so " 2_5.5 " gives 25.5, an integer field takes no point, and a flag of these fields takes
    // only true or false in any case, refusing yes. Leniently a flag reads true when its word
    // holds "true" in any case, which makes "untrue" true and "yes" false.
    const SetCase cases[] = {
        {"speed_slow", "25", false, true, [](SettingClass& c) { c.speed_slow = 25.0; }},
        {" SPEED_slow\t", " 2_5.5 ", true, true, [](SettingClass& c) { c.speed_slow = 25.5; }},
        {"speed_slow", "abc", false, false},
        {"layers_per_k", "7", true, true, [](SettingClass& c) { c.layers_per_k = 7; }},
        {"layers_per_k", "7.0", false, false},
        {"size", "100x50", false, true,
         [](SettingClass& c) {
             c.size = {100.0, 50.0};
         }},
        {"size", "-100x50", false, true,
         [](SettingClass& c) {
             // A tuple number never takes a sign, so leniently "-100x50" gives 100 and 50, while
             // strictly "-100,50" is refused.
             c.size = {100.0, 50.0};
         }},
        {"size", "100x50", true, false},
        // Strictly a tuple holds as many numbers as its factory value, each
        // one that the settings file reads back as the same number.
        {"size", "100,50", true, true,
         [](SettingClass& c) {
             // Strictly items are split by commas, optionally inside one pair of parentheses with
             // spaces around them, so "100x50" is refused; forms such as 1e2, .5 and 5. are
             // refused too.
             c.size = {100.0, 50.0};
         }},
        {"size", "( 100 , 50.5 )", true, true,
         [](SettingClass& c) {
             c.size = {100.0, 50.5};
         }},
        {"size", "100", true, false},
        {"size", "100,50,3", true, false},
        {"size", "100,50,", true, false},
        {"size", "()", true, false},
        {"size", "(100,50", true, false},
        {"size", "-100,50", true, false},
        {"size", "1e2,50", true, false},
        {"size", ".5,50", true, false},
        {"size", "5.,50", true, false},
        {"bed_size", "200,200,180", true, true,
         [](SettingClass& c) {
             c.bed_size = {200.0, 200.0, 180.0};
         }},
        {"bed_size", "200,200", true, false},
        {"path_spd_fractions", "(0.1, 0.8, 0.1)", true, true,
         [](SettingClass& c) {
             c.path_spd_fractions = {0.1, 0.8, 0.1};
         }},
        {"temperature", "215", true, false},
        {"temperature", "215.0, 60", true, false},
        {"temperature", "(215, 70)", true, true,
         [](SettingClass& c) {
             // Strictly one number, or a point in an item, is refused for this whole-number tuple,
             // and leniently 210.5 is refused as well.
             c.temperature = {215, 70};
         }},
        {"temperature", "(210.5, 60)", false, false},
        {"use_ABL", "untrue", false, true, [](SettingClass& c) { c.use_ABL = true; }},
        {"use_abl", "untrue", true, false},
        {"retract_at_layer_change", "yes", false, true,
         [](SettingClass& c) { c.retract_at_layer_change = false; }},
        {"use_abl", "yes", true, false},
        {"use_abl", "TRUE", true, true, [](SettingClass& c) { c.use_ABL = true; }},
        {"double_perimeter", "fAlSe", true, true,
         [](SettingClass& c) { c.double_perimeter = false; }},
        {"kinematics", " Delta ", true, true, [](SettingClass& c) { c.kinematics = "Delta"; }},
    };
    for (const SetCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value + (c.strict ? " (strict)" : ""));
        SettingClass config;
        // Copied before the call, so after a refusal the final check proves that nothing changed.
        SettingClass expected = config;
        try {
            set_config_value(config, c.key, c.value, c.strict);
            EXPECT_TRUE(c.accepted);
            c.change(expected);
        } catch (const ConfigReadError& e) {
            EXPECT_FALSE(c.accepted) << e.what();
        }
        // Printing config_text on a mismatch shows the whole record as the settings file would
        // hold it.
        EXPECT_EQ(config, expected) << config_text(config);
    }
}

// The key is passed in mixed case; the error must carry its lowercase form, an empty path since no
// file is read, and a message quoting the refused value.
TEST(SetConfigValue, ErrorNamesTheKeyInLowerCase) {
    SettingClass config;
    try {
        set_config_value(config, "Use_ABL", "maybe", true);
        FAIL();
    } catch (const ConfigReadError& e) {
        EXPECT_EQ(e.key(), "use_abl");
        EXPECT_EQ(e.path(), "");
        EXPECT_NE(std::string(e.what()).find("maybe"), std::string::npos) << e.what();
    }
}

// An unknown key, the empty one included, throws std::invalid_argument rather than ConfigReadError
// and leaves the record at its factory values.
TEST(SetConfigValue, UnknownKeyIsAnInvalidArgument) {
    SettingClass config;
    EXPECT_THROW(set_config_value(config, "speed", "1", false), std::invalid_argument);
    EXPECT_THROW(set_config_value(config, "", "1", false), std::invalid_argument);
    EXPECT_EQ(config, SettingClass());
}

}  // namespace
}  // namespace zelvoth
