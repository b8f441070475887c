// The form's record as the commands read it (read_form) and the Save
// command's file: what the form refuses, and that whatever it saves reads
// back as the same record.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <variant>

#include "commands.h"
#include "form_fields.h"
#include "form_transfer.h"
#include "gui.h"
#include "gui_fixture.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

// The commands read the shared form, which each test fills afresh.
class Commands : public FormSuite<true> {
protected:
    void prepare() override {
        form().ent_Hmeasured_var.set("");
        form().updateUI(SettingClass());
    }
    TempDir dir_;
    const std::string settings_path_ = dir_.file("Zelvoth.cfg");
    std::ostringstream console_;
};

TEST_F(Commands, SaveWritesTheFormToTheSettingsFile) {
    form().ent_FastSpeed_var.set("120");
    form().cmb_Firmware_var.set("Klipper");

    const FormReading reading = read_form(SettingClass(), form());
    ASSERT_TRUE(reading.record);
    app::write_settings(*reading.record, settings_path_, console_);

    SettingClass expected;
    expected.speed_fast = 120.0;
    expected.firmware = "Klipper";
    EXPECT_EQ(*reading.record, expected);
    EXPECT_EQ(read_file(settings_path_), platform_text(config_text(expected)));
    EXPECT_EQ(console_.str(), "Configuration saved\n");
}

// The form shows the twenty-four fields and the measured height; the other
// extras the record holds are kept with them.
TEST_F(Commands, TheRecordKeepsTheExtrasTheFormDoesNotShow) {
    form().ent_FastSpeed_var.set("120");
    SettingClass current;
    current.acceleration = 2500.0;
    current.end_gcode = "END_PRINT\n; done";
    current.unknown_extras = {{"future", "x"}};

    const FormReading reading = read_form(current, form());

    SettingClass expected = current;
    expected.speed_fast = 120.0;
    ASSERT_TRUE(reading.record);
    EXPECT_EQ(*reading.record, expected);
}

// Each fault names its field by its form label and the text as typed;
// every field is read, so all of them are named, in the form's order.
TEST_F(Commands, TheFormRefusesWhatTheFileCannotHold) {
    const std::string lost =
        " cannot be saved: the settings file holds only digits with an "
        "optional point there";
    struct Case {
        tk::StringVar Toplevel::*field;
        const char* text;
        std::vector<std::string> faults;  // none: the form gives a record
    };
    const Case cases[] = {
        {&Toplevel::ent_RetractDist_var, "-4", {"Retraction distance: \"-4\"" + lost}},
        {&Toplevel::ent_RetractDist_var, "-0", {"Retraction distance: \"-0\"" + lost}},
        {&Toplevel::ent_NozzleTemp_var, "-5", {"Nozzle temperature: \"-5\"" + lost}},
        // Written by code, as a settings file's value is: no key to filter.
        {&Toplevel::ent_PatternXsize_var, "nan", {"Size of the pattern X: \"nan\"" + lost}},
        {&Toplevel::ent_BuildVolZ_var, "inf", {"Build volume Z: \"inf\"" + lost}},
        {&Toplevel::ent_SpdFr2_var,
         "0.00001",
         {"Fractions for pattern paths (second): \"0.00001\"" + lost}},
        {&Toplevel::ent_SlowSpeed_var, ".", {"Slow speed: \".\" is not a number"}},
        {&Toplevel::ent_LayersPerK_var,
         "5.0",
         {"Number of layers printed with any specific K-factor: \"5.0\" is not a whole number"}},
        // A value that is no tuple's item reads back with its sign.
        {&Toplevel::ent_Zoffset_var, "-0.3", {}},
        {&Toplevel::ent_StartK_var, "-.5", {}},
    };
    for (const Case& c : cases) {
        prepare();
        (form().*c.field).set(c.text);
        const FormReading reading = read_form(SettingClass(), form());
        std::vector<std::string> messages;
        for (const FormFault& fault : reading.faults) {
            messages.push_back(fault.message);
        }
        EXPECT_EQ(messages, c.faults) << c.text;
        EXPECT_EQ(reading.record.has_value(), c.faults.empty()) << c.text;
    }

    prepare();
    form().ent_StopK_var.set("+");
    form().ent_RetractSpeed_var.set("-30");
    const FormReading both = read_form(SettingClass(), form());
    ASSERT_EQ(both.faults.size(), 2u);
    EXPECT_EQ(both.faults[0].widget, "ent_StopK");
    EXPECT_EQ(both.faults[1].widget, "ent_RetractSpeed");
    EXPECT_EQ(FormRefusal(both.faults).what(),
              "To K: \"+\" is not a number\nRetraction speed: \"-30\"" + lost);
}

// A text that the key filter lets a person type into an entry: a plain
// number (a whole one when `whole`), or when `wild` one with a sign, one
// that the file would write with an exponent, or a partial one.
std::string typed_text(std::mt19937& random, bool whole, bool wild) {
    const auto pick = [&random](int n) {
        return std::uniform_int_distribution<int>(0, n - 1)(random);
    };
    const auto digits = [&](int most) {
        std::string text;
        for (int i = 0, n = 1 + pick(most); i < n; ++i) {
            text += static_cast<char>('0' + pick(10));
        }
        return text;
    };
    if (!wild) {
        return whole || pick(2) ? digits(4) : digits(3) + "." + digits(4);
    }
    std::string text;
    switch (pick(10)) {
        case 0:
            return pick(2) ? "" : std::string(1, ".-+"[pick(3)]);
        case 1:
            text = "0.0000" + digits(3);  // small enough for an exponent
            break;
        case 2:
            text = digits(3) + std::string(15 + pick(10), '0');  // large enough for one
            break;
        case 3:
            text = digits(3) + ".";
            break;
        default:
            text = pick(2) ? digits(4) : digits(3) + "." + digits(4);
    }
    switch (pick(6)) {
        case 0:
            return "-" + text;
        case 1:
            return "+" + text;
        default:
            return text;
    }
}

// Random form contents, fixed seed: whatever the form gives as its record,
// Save writes a file that reads back as that very record; whatever it does
// not, it names.
TEST_F(Commands, WhatSaveWritesReadsBackAsTheRecord) {
    std::mt19937 random(20261217);
    int saved = 0;
    int refused = 0;
    for (int round = 0; round < 300; ++round) {
        prepare();
        // The share of fields given a wild text: none, a few, many.
        const double wildness = std::array<double, 3>{0.0, 0.05, 0.3}[round % 3];
        std::bernoulli_distribution wild(wildness);
        for (const FormField& field : form_fields()) {
            for (const FormWidget& widget : field.widgets) {
                if (widget.name == std::string("ent_Hmeasured")) {
                    continue;
                }
                if (const auto* text = std::get_if<tk::StringVar Toplevel::*>(&widget.holder)) {
                    if (const auto* choice = std::get_if<ChoiceKind>(&field.setting.kind)) {
                        const auto& options = choice->factory_options;
                        (form().**text).set(options[random() % options.size()]);
                        continue;
                    }
                    const bool whole = std::holds_alternative<IntegerKind>(field.setting.kind) ||
                                       std::holds_alternative<IntTupleKind>(field.setting.kind);
                    std::string typed = typed_text(random, whole, wild(random));
                    ASSERT_TRUE(gui::validate(typed)) << typed;
                    (form().**text).set(typed);
                } else if (const auto* flag =
                               std::get_if<tk::BooleanVar Toplevel::*>(&widget.holder)) {
                    (form().**flag).set(random() % 2 == 0);
                } else if (std::holds_alternative<tk::IntVar Toplevel::*>(widget.holder)) {
                    (form().*widget.widget).call({"set", static_cast<int>(random() % 21)});
                }
            }
        }
        const FormReading reading = read_form(SettingClass(), form());
        if (!reading.record) {
            ++refused;
            EXPECT_FALSE(reading.faults.empty());
            continue;
        }
        ++saved;
        app::write_settings(*reading.record, settings_path_, console_);
        SettingClass back;
        read_config(back, settings_path_);
        ASSERT_EQ(config_text(back), config_text(*reading.record)) << "round " << round;
        EXPECT_EQ(back, *reading.record) << "round " << round;
    }
    // Both outcomes are tried many times.
    EXPECT_GT(saved, 30);
    EXPECT_GT(refused, 30);
}

}  // namespace
}  // namespace zelvoth::test
