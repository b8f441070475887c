// The live checks, run through writes of the value holders as the user's
// edits and the form fill make them. Each test starts from the factory
// record filled into the form and fully revalidated, as after start-up.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>
#include <vector>

#include "bed_fit.h"
#include "gui_fixture.h"
#include "value_text.h"

namespace zelvoth::test {
namespace {

// Text colours the checks set: black for a value that fits, red for one that does not or cannot be
// judged, green for a computed K, and grey for the prompt to type a height.
constexpr const char* kBlack = "#000000";
constexpr const char* kRed = "#ff0000";
constexpr const char* kGreen = "#007c00";
constexpr const char* kGrey = "#5f5f5f";

class LiveChecks : public FormSuite<true> {
protected:
    // The measured height is cleared first so the K label starts at its prompt. Then the factory
    // record is filled in, and every check is rerun so that each colour and label matches it.
    void prepare() override {
        form().ent_Hmeasured_var.set("");
        form().updateUI(SettingClass());
        form().revalidate_all();
    }
    static std::string height_label() { return text(form().lbl_PatternZsize); }
    static std::string k_label() { return text(form().lbl_K); }
};

// 21 levels of 5 layers at 0.2 mm give the 21.00 mm estimate. The autoleveling type is disabled
// because its check button starts off.
TEST_F(LiveChecks, FactoryRecordIsValidWithTheEstimateAndNoK) {
    EXPECT_EQ(colour(form().ent_PatternXsize), kBlack);
    EXPECT_EQ(colour(form().ent_PatternYsize), kBlack);
    EXPECT_EQ(height_label(), "x 21.00 mm");
    EXPECT_EQ(colour(form().lbl_PatternZsize), kBlack);
    EXPECT_EQ(k_label(), "Type the height you measured");
    EXPECT_EQ(colour(form().lbl_K), kGrey);
    EXPECT_EQ(text(form().lbl_CoolingPerc), "50%");
    EXPECT_EQ(text(form().cmb_AutolevelingType, "-state"), "disabled");
}

// On a 235 bed, 214.9 passes but 215 is already red, so the comparison is strict. A bed or size
// that does not read (empty, "abc", "nan" or "1,5") is red.
TEST_F(LiveChecks, CartesianSizesCompareStrictlyWithTheBed) {
    struct Case {
        const char *x, *y, *bed_x, *bed_y;
        const char *x_colour, *y_colour;
    };
    const Case cases[] = {
        {"214.9", "214.9", "235.0", "235.0", kBlack, kBlack},
        {"215", "215", "235.0", "235.0", kRed, kRed},
        {"140", "70", "", "abc", kRed, kRed},
        {"nan", "70", "235", "nan", kRed, kRed},
        // Within the bed, but no size: the rule of sizes marks them.
        {"-inf", "-1e300", "235", "235", kRed, kRed},
        {"1,5", "", "235", "235", kRed, kRed},
    };
    // The bed is written before the sizes, so the checks run by the size writes see the new bed.
    for (const Case& c : cases) {
        form().ent_BuildVolX_var.set(c.bed_x);
        form().ent_BuildVolY_var.set(c.bed_y);
        form().ent_PatternXsize_var.set(c.x);
        form().ent_PatternYsize_var.set(c.y);
        EXPECT_EQ(colour(form().ent_PatternXsize), c.x_colour) << c.x << " on " << c.bed_x;
        EXPECT_EQ(colour(form().ent_PatternYsize), c.y_colour) << c.y << " on " << c.bed_y;
    }
}

// Choosing Delta disables bed Y and copies bed X into it once; later edits of X are not carried
// over.
TEST_F(LiveChecks, ChoosingDeltaDisablesBedYAndCopiesBedX) {
    form().ent_BuildVolX_var.set("200");
    form().ent_BuildVolY_var.set("180");
    form().cmb_Kinematics_var.set("Delta");
    EXPECT_EQ(text(form().ent_BuildVolY, "-state"), "disabled");
    EXPECT_EQ(form().ent_BuildVolY.call({"get"}), "200");

    form().ent_BuildVolX_var.set("300");  // bed Y stays as it was when Delta was chosen
    EXPECT_EQ(form().ent_BuildVolY_var.get(), "200");

    form().cmb_Kinematics_var.set("Cartesian");  // enables, and copies nothing
    EXPECT_EQ(text(form().ent_BuildVolY, "-state"), "normal");
    EXPECT_EQ(form().ent_BuildVolY_var.get(), "200");
}

// Under Delta the diagonal sqrt(x^2 + y^2) is compared with the limit of 210 used here; for 140 x
// 70 that is 156.52. Writing one size recolours that size, while a too-long diagonal reddens both.
TEST_F(LiveChecks, DeltaComparesThePatternDiagonalWithTheBedDiameter) {
    form().ent_BuildVolX_var.set("235.0");
    form().cmb_Kinematics_var.set("Delta");
    // Every check is rerun so both sizes are judged under Delta before their colours are read.
    form().revalidate_all();
    EXPECT_EQ(colour(form().ent_PatternXsize), kBlack);  // 140 x 70: 156.52 < 210
    EXPECT_EQ(colour(form().ent_PatternYsize), kBlack);

    form().ent_PatternXsize_var.set("160");  // 160 x 70: 174.6, still fits
    form().ent_PatternYsize_var.set("140");  // 212.60: both turn red
    EXPECT_EQ(colour(form().ent_PatternXsize), kRed);
    EXPECT_EQ(colour(form().ent_PatternYsize), kRed);

    form().ent_PatternXsize_var.set("100");  // 172.05 fits: only X is recoloured
    EXPECT_EQ(colour(form().ent_PatternXsize), kBlack);
    EXPECT_EQ(colour(form().ent_PatternYsize), kRed);
    form().ent_PatternYsize_var.set("140");  // editing Y recolours both
    EXPECT_EQ(colour(form().ent_PatternYsize), kBlack);

    form().ent_PatternXsize_var.set("1e200");  // the square overflows: too large
    EXPECT_EQ(colour(form().ent_PatternXsize), kRed);
}

// The window colours each pattern field and the height estimate as the
// summary's fit rules judge the same record. A bed item the record lacks and
// a field whose text does not read both leave a rule without a value, and
// neither fits.
TEST_F(LiveChecks, AgreeWithTheSummarysFitRules) {
    // `change` edits a default record before the fill. When `unread` is set, the form gets the
    // factory fill instead, and that holder is then given a text that does not read.
    struct Case {
        const char* name;
        void (*change)(SettingClass&);
        tk::StringVar Toplevel::*unread = nullptr;  // then holds a text that does not read
    };
    const Case cases[] = {
        {"factory", [](SettingClass&) {}},
        {"X on the limit",
         [](SettingClass& c) {
             c.size = {215.0, 70.0};
         }},
        {"Y over the limit",
         [](SettingClass& c) {
             c.size = {140.0, 216.0};
         }},
        {"X not a number",
         [](SettingClass& c) {
             c.size = {std::numeric_limits<double>::quiet_NaN(), 70.0};
         }},
        {"too tall",
         [](SettingClass& c) {
             c.bed_size = {235.0, 235.0, 30.0};
         }},
        {"a name outside the list counts as Cartesian",
         [](SettingClass& c) {
             c.kinematics = "delta";
             c.size = {215.0, 70.0};
         }},
        {"Delta fits", [](SettingClass& c) { c.kinematics = "Delta"; }},
        {"Delta, diagonal too long",
         [](SettingClass& c) {
             c.kinematics = "Delta";
             c.size = {160.0, 140.0};
         }},
        {"Delta, sides that would fit a rectangle",
         [](SettingClass& c) {
             c.kinematics = "Delta";
             c.size = {150.0, 150.0};
         }},
        {"bed Z does not read",
         [](SettingClass& c) {
             c.bed_size = {235.0, 235.0};
         },
         &Toplevel::ent_BuildVolZ_var},
    };
    // Each fit rule's name maps to the widgets whose colour shows its verdict; the diagonal
    // colours both size fields.
    const std::map<std::string, std::vector<const tk::Widget*>> judged = {
        {"pattern X", {&form().ent_PatternXsize}},
        {"pattern Y", {&form().ent_PatternYsize}},
        {"pattern diagonal", {&form().ent_PatternXsize, &form().ent_PatternYsize}},
        {"height estimate", {&form().lbl_PatternZsize}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SettingClass record;
        c.change(record);
        // The unread case fills the factory record, yet is judged against `record`, whose bed
        // lacks a Z. So neither the form nor the record has a Z value.
        if (c.unread == nullptr) {
            form().updateUI(record);
        } else {
            form().updateUI(SettingClass());
            (form().*c.unread).set("abc");
        }
        form().revalidate_all();
        std::size_t widgets = 0;
        for (const FitRule& rule : window_fit_rules(record)) {
            for (const tk::Widget* widget : judged.at(rule.value_name)) {
                EXPECT_EQ(colour(*widget), rule.fits() ? kBlack : kRed) << rule.value_name;
                ++widgets;
            }
            if (rule.value_name == "height estimate") {
                // The height label must show the rule's value with the rule's own number of
                // decimals.
                EXPECT_EQ(height_label(), "x " + fixed_text(rule.value, rule.decimals) + " mm");
            }
        }
        // Three colours per record: X, Y and the height under Cartesian, or the diagonal's two
        // fields and the height under Delta.
        EXPECT_EQ(widgets, 3U);
    }
}

TEST_F(LiveChecks, HeightEstimateAndItsLimit) {
    struct Case {
        const char *start, *stop, *step, *layers, *layer, *bed_z;
        const char* label;
        const char* colour;
    };
    // The cases put the limit at the bed height less 10, compared strictly. Bed 31 leaves 21,
    // which 21.00 does not stay under, and bed 10 leaves 0, which 0.00 fails; bed 10.000001
    // passes. Layers "5.0" and a layer height that does not read give 0.00, and a bed that does
    // not read is red.
    const Case cases[] = {
        // The wall's height: 21 levels (0 to 0.2 by 0.01) of 5 layers.
        {"0.0", "0.2", "0.01", "5", "0.2", "250", "x 21.00 mm", kBlack},
        {"0.0", "0.2", "0.01", "5", "0.25", "250", "x 26.25 mm", kBlack},
        {"0.2", "0.0", "0.01", "5", "0.2", "10.000001", "x 0.00 mm", kBlack},  // no level
        {"0.0", "0.2", "0.01", "5", "0.2", "31", "x 21.00 mm", kRed},         // strict
        {"0.0", "0.2", "0.0", "5", "0.2", "250", "x 0.00 mm", kBlack},
        {"0.0", "0.2", "-0.0", "5", "0.2", "10", "x 0.00 mm", kRed},
        {"0.0", "0.2", "", "5", "0.2", "10.5", "x 0.00 mm", kBlack},
        {"0.0", "0.2", "0.01", "5.0", "0.2", "250", "x 0.00 mm", kBlack},
        {"0.0", "0.2", "0.01", "5", "abc", "250", "x 0.00 mm", kBlack},
        {"0.0", "0.2", "0.01", "5", "0.2", "", "x 21.00 mm", kRed},
        {"0.0", "0.2", "-0.01", "5", "0.2", "250", "x 0.00 mm", kBlack},
        {"0.0", "inf", "0.01", "5", "0.2", "250", "x inf mm", kRed},
        {"0.0", "0.2", "0.01", "5", "0.2", "nan", "x 21.00 mm", kRed},
        {"0.0", "0.2", "0.01", "5", "0.002", "250", "x 0.21 mm", kBlack},
        // Past a million levels the quotient counts them.
        {"0", "1", "1e-7", "1", "0.001", "250", "x 10000.00 mm", kRed},
    };
    // The bed height is written last, and the label is read only after all six writes.
    for (const Case& c : cases) {
        form().ent_StartK_var.set(c.start);
        form().ent_StopK_var.set(c.stop);
        form().ent_StepK_var.set(c.step);
        form().ent_LayersPerK_var.set(c.layers);
        form().ent_LayerHeight_var.set(c.layer);
        form().ent_BuildVolZ_var.set(c.bed_z);
        EXPECT_EQ(height_label(), c.label) << c.start << ".." << c.stop << " by " << c.step;
        EXPECT_EQ(colour(form().lbl_PatternZsize), c.colour) << c.label << " bed " << c.bed_z;
    }
}

TEST_F(LiveChecks, KFactorAtTheMeasuredHeight) {
    struct Case {
        const char *height, *start, *step, *layers, *layer;
        const char* label;
    };
    // At 5 layers of 0.2 mm each level is 1 mm, so 3.5 mm lies in level 3 and gives 0.0 + 3 x 0.01
    // = 0.03. With start 0.1, step 0.1 and the factory stop of 0.2, the wall has two levels, so a
    // height of 2 is its top and gives the last level's 0.2.
    const Case cases[] = {
        {"3.5", "0.0", "0.01", "5", "0.2", "Calculated K-factor = 0.03"},
        {"10", "0.0", "0.01", "5", "0.2", "Calculated K-factor = 0.1"},
        // Off the wall, and its top, which gives the last level's K.
        {"-2.5", "0.0", "0.01", "5", "0.2", "Off the wall: it runs from 0 to 21.000 mm"},
        {"21.5", "0.0", "0.01", "5", "0.2", "Off the wall: it runs from 0 to 21.000 mm"},
        {"21", "0.0", "0.01", "5", "0.2", "Calculated K-factor = 0.2"},
        {"2", "0.1", "0.1", "5", "0.2", "Calculated K-factor = 0.2"},
        {"3.5", "0.0", "0.01", "5.0", "0.2", "Calculated K-factor = 0.03"},  // 5.0 reads here
        {"1", "0.0625", "0.0", "5", "0.2", "Calculated K-factor = 0.062"},   // half to even
        {"1", "inf", "0.01", "5", "0.2", "Error calculating K-factor"},      // no level
        {"+", "0.0", "0.01", "5", "0.2", "Error calculating K-factor"},
        {".", "0.0", "0.01", "5", "0.2", "Error calculating K-factor"},
        // Nothing typed is no error, whatever the other fields hold.
        {"", "0.0", "0.01", "5", "0.2", "Type the height you measured"},
        {"", "0.0", "x", "5", "0.2", "Type the height you measured"},
        {"3.5", "0.0", "0.01", "5", "0", "Error calculating K-factor"},
        {"3.5", "0.0", "0.01", "-0", "0.2", "Error calculating K-factor"},
        {"inf", "0.0", "0.01", "5", "0.2", "Error calculating K-factor"},
        {"3.5", "0.0", "x", "5", "0.2", "Error calculating K-factor"},
    };
    for (const Case& c : cases) {
        form().ent_StartK_var.set(c.start);
        form().ent_StepK_var.set(c.step);
        form().ent_LayersPerK_var.set(c.layers);
        form().ent_LayerHeight_var.set(c.layer);
        form().ent_Hmeasured_var.set(c.height);
        EXPECT_EQ(k_label(), c.label) << "H " << c.height << ", start " << c.start;
        // The expected colour follows the label's first letter: 'C' (calculated) is green, 'T'
        // (the prompt) is grey, and "Off the wall" or "Error" is red.
        const char* expected_colour = c.label[0] == 'C' ? kGreen : c.label[0] == 'T' ? kGrey : kRed;
        EXPECT_EQ(colour(form().lbl_K), expected_colour) << c.label;
    }
}

// Each write below runs the K check again from the current fields.
TEST_F(LiveChecks, EachKFieldRecomputesK) {
    form().ent_Hmeasured_var.set("3.5");
    ASSERT_EQ(k_label(), "Calculated K-factor = 0.03");
    form().ent_StepK_var.set("0.02");
    EXPECT_EQ(k_label(), "Calculated K-factor = 0.06");
    form().ent_StartK_var.set("0.1");
    EXPECT_EQ(k_label(), "Calculated K-factor = 0.16");
    form().ent_LayersPerK_var.set("1");
    // One layer of 0.2 mm per level makes the wall shorter than 3.5 mm.
    EXPECT_EQ(k_label(), "Off the wall: it runs from 0 to 1.400 mm");
    form().ent_LayerHeight_var.set("0.5");
    // A 0.5 mm layer puts 3.5 mm at level 7, past the wall's top, so the last level's K (0.1 + 6 x
    // 0.02) is shown.
    EXPECT_EQ(k_label(), "Calculated K-factor = 0.22");  // the top: the last level
    form().ent_StopK_var.set("9");                       // a taller wall
    // Stop 9 adds levels, so level 7 now exists: 0.1 + 7 x 0.02 = 0.24.
    EXPECT_EQ(k_label(), "Calculated K-factor = 0.24");
}

TEST_F(LiveChecks, CoolingLabelFollowsTheScalesIntegerPosition) {
    // The label is the scale's whole position times five: 9.9 gives 45% and 10.4 gives 50%.
    // Positions of 25 and -3 show 100% and 0%, the same as the scale's ends.
    const std::pair<double, const char*> cases[] = {{9.9, "45%"},  {20, "100%"}, {0, "0%"},
                                                    {10.4, "50%"}, {25, "100%"}, {-3, "0%"}};
    for (const auto& [position, label] : cases) {
        form().scl_CoolingPerc.call({"set", position});
        EXPECT_EQ(text(form().lbl_CoolingPerc), label) << position;
    }
}

TEST_F(LiveChecks, AutolevelingTypeFollowsTheCheckButtonsCommand) {
    // `invoke` toggles the variable and runs the button's command, which sets the combobox's
    // state.
    form().chk_UseAutoleveling.call({"invoke"});
    EXPECT_TRUE(form().chk_UseAutoleveling_var.get());
    EXPECT_EQ(text(form().cmb_AutolevelingType, "-state"), "readonly");
    form().chk_UseAutoleveling.call({"invoke"});
    EXPECT_EQ(text(form().cmb_AutolevelingType, "-state"), "disabled");

    // Writing the variable from code changes no state until every check is rerun, as the next two
    // lines show.
    form().chk_UseAutoleveling_var.set(true);  // a code write runs no command
    EXPECT_EQ(text(form().cmb_AutolevelingType, "-state"), "disabled");
    form().revalidate_all();
    EXPECT_EQ(text(form().cmb_AutolevelingType, "-state"), "readonly");
}

TEST_F(LiveChecks, UserEditsOfAnEntryRunItsChecks) {
    // These edits go through the entry's own commands, which also write its value holder, so the
    // holder's checks run as they do for typing.
    form().ent_PatternXsize.call({"delete", 0, "end"});
    form().ent_PatternXsize.call({"insert", "end", "300"});
    EXPECT_EQ(colour(form().ent_PatternXsize), kRed);
    // With the factory fields, 10 mm is level 10, which gives 0.1.
    form().ent_Hmeasured.call({"insert", "end", "10"});
    EXPECT_EQ(k_label(), "Calculated K-factor = 0.1");
}

}  // namespace
}  // namespace zelvoth::test
