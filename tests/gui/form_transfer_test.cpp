// Filling the form from a record and reading it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <type_traits>

#include "form_transfer.h"
#include "gui_fixture.h"

namespace zelvoth::test {
namespace {

// The two error types are unrelated, so a handler for one never catches the other. The tests below
// catch exactly the type they expect to be thrown.
static_assert(!std::is_base_of_v<FormIndexError, FormReadError>);
static_assert(!std::is_base_of_v<FormReadError, FormIndexError>);

// The suite shares one form with its live checks attached. prepare refills it with the factory
// record before each test, so text typed by an earlier test cannot leak into the next.
class FormTransfer : public FormSuite<true> {
protected:
    void prepare() override { form().updateUI(SettingClass()); }
    // Reads the combobox's -values option through the interpreter and splits it into item texts,
    // so the choices can be compared in order.
    static std::vector<std::string> values(const tk::Widget& combobox) {
        return item_texts(combobox.result_of({"cget", "-values"}));
    }
    // Every entry that shows a field of the record: all but the K row's.
    static std::vector<const tk::Widget*> record_entries() {
        // The measured-height entry is left out because it is read by rules of its own, which are
        // tested further down.
        std::vector<const tk::Widget*> entries = form().entries();
        entries.erase(std::find(entries.begin(), entries.end(), &form().ent_Hmeasured));
        return entries;
    }
    // Keeps what follows the last dot of the Tk path, so ".w.ent_SlowSpeed" gives "ent_SlowSpeed",
    // the key used by the expected maps.
    static std::string name_of(const tk::Widget& widget) {
        return widget.path.substr(widget.path.rfind('.') + 1);
    }
    // Writes `text` into the value holder of `entry`.
    static void set_holder(const tk::Widget& entry, const std::string& text) {
        // Sets the Tcl variable named by the entry's -textvariable directly instead of typing into
        // the entry. This lets texts into the holder that typing would refuse.
        entry.interp->call({"set", entry.cget("-textvariable"), text});
    }
    // updatesettings throws FormReadError at the first field whose text does not read.
    static SettingClass read_back() {
        SettingClass config;
        updatesettings(config, form());
        return config;
    }
};

TEST_F(FormTransfer, FactoryRecordFillsTheFormAndReadsBackEqual) {
    // These are the texts the entries show. Real fields show a trailing ".0" even for whole
    // numbers, while integer fields such as layers per K and temperatures show none.
    const std::map<std::string, std::string> expected = {
        {"ent_SlowSpeed", "20.0"},  {"ent_FastSpeed", "100.0"},      {"ent_StartK", "0.0"},
        {"ent_StopK", "0.2"},       {"ent_StepK", "0.01"},           {"ent_LayersPerK", "5"},
        {"ent_Zoffset", "0.0"},     {"ent_PatternXsize", "140.0"},   {"ent_PatternYsize", "70.0"},
        {"ent_RetractDist", "4.0"}, {"ent_RetractSpeed", "30.0"},    {"ent_BuildVolX", "235.0"},
        {"ent_BuildVolY", "235.0"}, {"ent_BuildVolZ", "250.0"},      {"ent_NozzleTemp", "210"},
        {"ent_BedTemp", "60"},      {"ent_SpdFr1", "0.2"},           {"ent_SpdFr2", "0.6"},
        {"ent_SpdFr3", "0.2"},      {"ent_FilamentDia", "1.75"},     {"ent_LineWidth", "0.4"},
        {"ent_LayerHeight", "0.2"}, {"ent_FirstLayerSpeed", "40.0"}, {"ent_TravelSpeed", "160.0"}};
    const std::vector<const tk::Widget*> entries = record_entries();
    // Checking the count first means an entry with no expected text fails the test instead of
    // going unchecked.
    ASSERT_EQ(entries.size(), expected.size());
    for (const tk::Widget* entry : entries) {
        const auto value = expected.find(name_of(*entry));
        ASSERT_NE(value, expected.end()) << entry->path;
        EXPECT_EQ(entry->call({"get"}), value->second) << entry->path;
    }

    EXPECT_TRUE(form().chk_RetractAtLayerChange_var.get());
    EXPECT_TRUE(form().chk_TwoPerimeters_var.get());
    EXPECT_FALSE(form().chk_UseAutoleveling_var.get());
    EXPECT_EQ(form().cmb_AutolevelingType.call({"get"}), "G29");
    EXPECT_EQ(values(form().cmb_AutolevelingType), (std::vector<std::string>{"G29", "M83"}));
    // With autoleveling off, its type box is disabled. The firmware box is readonly, so a value
    // can be picked from the list but not typed.
    EXPECT_EQ(text(form().cmb_AutolevelingType, "-state"), "disabled");
    EXPECT_EQ(form().cmb_Firmware.call({"get"}), "Marlin");
    EXPECT_EQ(values(form().cmb_Firmware),
              (std::vector<std::string>{"Marlin", "Klipper", "RepRapFirmware"}));
    EXPECT_EQ(text(form().cmb_Firmware, "-state"), "readonly");
    EXPECT_EQ(form().cmb_Kinematics.call({"get"}), "Cartesian");
    EXPECT_EQ(values(form().cmb_Kinematics), (std::vector<std::string>{"Cartesian", "Delta"}));
    EXPECT_EQ(text(form().ent_BuildVolY, "-state"), "normal");
    EXPECT_EQ(text(form().lbl_CoolingPerc), "50%");
    // The scale holds the cooling percentage divided by five, so the factory 50% sits at position
    // 10.
    EXPECT_EQ(form().scl_CoolingPerc.result_of({"get"}).real(), 10.0);
    EXPECT_EQ(text(form().lbl_K), "Type the height you measured");
    EXPECT_EQ(colour(form().lbl_K), "#5f5f5f");

    // Filling the form and reading it back leaves the factory record unchanged under
    // SettingClass's operator==.
    EXPECT_TRUE(read_back() == SettingClass());
}

// Negative zero, a subnormal, 1e16, 0.1 + 0.2 (which is not exactly 0.3) and minus infinity must
// all read back equal. This only works if the form shows each value with enough digits to survive
// the text round trip.
TEST_F(FormTransfer, UnusualRecordRoundTripsExceptCooling) {
    SettingClass record;
    record.speed_slow = -0.0;
    record.speed_fast = 1e-05;
    record.k_start = 0.1 + 0.2;
    record.k_end = 1e16;
    record.layers_per_k = -7;
    // Only the first two size items have entries, so reading yields two items and the expected
    // record drops the third.
    record.size = {1.0 / 3.0, 5e-324, 99.0};  // the third item has no widget
    record.temperature = {0, -40};
    record.retract_at_layer_change = false;
    record.use_ABL = true;
    record.ABL_type = "M83";
    record.firmware = "Klipper";
    record.def_speed_travel = -std::numeric_limits<double>::infinity();
    record.def_cooling = 47;
    form().updateUI(record);
    EXPECT_EQ(text(form().cmb_AutolevelingType, "-state"), "readonly");
    // Filling floors 47 to a multiple of five, so the label shows 45% and the read gives 45.
    EXPECT_EQ(text(form().lbl_CoolingPerc), "45%");

    SettingClass expected = record;
    expected.size.pop_back();
    expected.def_cooling = 45;
    const SettingClass got = read_back();
    EXPECT_TRUE(got == expected);
    // operator== cannot tell -0.0 from 0.0, so the sign is checked on its own.
    EXPECT_TRUE(std::signbit(got.speed_slow));
}

// The scale position is the stored value over five, clipped to 0..20: 52 gives 10.4, 150 gives 20
// and -5 gives 0. The label and the read then floor to fives, so 52 gives 50% and 3 gives 0%.
TEST_F(FormTransfer, CoolingIsClippedAndRoundedDownToFives) {
    const struct {
        std::int64_t stored;
        double position;
        const char* label;
        std::int64_t read;
    } cases[] = {
        {52, 10.4, "50%", 50}, {150, 20.0, "100%", 100}, {-5, 0.0, "0%", 0}, {3, 0.6, "0%", 0}};
    for (const auto& c : cases) {
        SettingClass record;
        record.def_cooling = c.stored;
        form().updateUI(record);
        EXPECT_DOUBLE_EQ(form().scl_CoolingPerc.result_of({"get"}).real().value_or(-1.0),
                         c.position)
            << c.stored;
        EXPECT_EQ(text(form().lbl_CoolingPerc), c.label) << c.stored;
        EXPECT_EQ(read_back().def_cooling, c.read) << c.stored;
    }
}

TEST_F(FormTransfer, CoolingReadTakesTheScalesIntegerPart) {
    for (const auto& [position, cooling] :
         {std::pair{13.7, 65}, {20.0, 100}, {0.0, 0}, {19.99, 95}}) {
        form().scl_CoolingPerc.call({"set", position});
        EXPECT_EQ(read_back().def_cooling, cooling) << position;
    }
}

// On Delta the bed Y entry is disabled and shows bed X. Because reading takes what the entry
// shows, Y comes back as 180 instead of the record's 200.
TEST_F(FormTransfer, DeltaRecordEndsWithBedYDisabledShowingBedX) {
    SettingClass record;
    record.kinematics = "Delta";
    record.bed_size = {180.0, 200.0, 300.0};
    form().updateUI(record);
    EXPECT_EQ(text(form().ent_BuildVolY, "-state"), "disabled");
    EXPECT_EQ(form().ent_BuildVolY.call({"get"}), "180.0");
    const SettingClass got = read_back();
    EXPECT_EQ(got.bed_size, (RealTuple{180.0, 180.0, 300.0}));  // the disabled field is read
    EXPECT_EQ(got.kinematics, "Delta");

    // The record's bed Y is written back into the holder, so the 180 shown for Delta does not
    // linger.
    form().updateUI(SettingClass());  // Cartesian again: enabled, stored bed Y kept
    EXPECT_EQ(text(form().ent_BuildVolY, "-state"), "normal");
    EXPECT_EQ(form().ent_BuildVolY_var.get(), "235.0");
}

TEST_F(FormTransfer, ShortSizeStopsTheFillRightAfterPatternX) {
    // Each entry is marked with its own name, so any entry the failed fill did not reach can be
    // recognised afterwards.
    for (const tk::Widget* entry : record_entries()) {
        set_holder(*entry, "old " + name_of(*entry));
    }
    SettingClass record;
    record.size = {120.0};
    record.speed_slow = 11.0;
    // The fill writes entries in order and throws at size[1]. Slow speed, Z offset and pattern X
    // are already written, while pattern Y and every entry after it keep their marks.
    try {
        form().updateUI(record);
        FAIL() << "no FormIndexError";
    } catch (const FormIndexError& e) {
        EXPECT_EQ(e.field(), "size");
        EXPECT_EQ(e.index(), 1u);
    }
    EXPECT_EQ(form().ent_SlowSpeed_var.get(), "11.0");
    EXPECT_EQ(form().ent_Zoffset_var.get(), "0.0");
    EXPECT_EQ(form().ent_PatternXsize_var.get(), "120.0");
    EXPECT_EQ(form().ent_PatternYsize_var.get(), "old ent_PatternYsize");
    EXPECT_EQ(form().ent_RetractDist_var.get(), "old ent_RetractDist");
    EXPECT_EQ(form().ent_TravelSpeed_var.get(), "old ent_TravelSpeed");
}

// check_fills_form walks the same tuples as the fill but touches no widget. For each shortened
// tuple both must report the same field, index and message.
TEST_F(FormTransfer, EveryShortTupleIsAnIndexFailureAtItsFirstMissingItemFoundAlsoByTheCheck) {
    const struct {
        const char* field;
        void (*shorten)(SettingClass&);
        std::size_t missing;
    } cases[] = {
        {"size", [](SettingClass& c) { c.size.clear(); }, 0},
        {"retract", [](SettingClass& c) { c.retract.pop_back(); }, 1},
        {"bed_size", [](SettingClass& c) { c.bed_size.pop_back(); }, 2},
        {"temperature", [](SettingClass& c) { c.temperature.pop_back(); }, 1},
        {"path_spd_fractions", [](SettingClass& c) { c.path_spd_fractions.resize(1); }, 1},
    };
    // Each case shortens one tuple of the factory record by the least that makes it too short. For
    // example, retract loses its last item, so index 1 is missing, and bed_size loses its third,
    // so index 2 is missing.
    for (const auto& c : cases) {
        SettingClass record;
        c.shorten(record);
        std::string checked;
        try {
            check_fills_form(record);
            ADD_FAILURE() << c.field << ": the check finds no FormIndexError";
        } catch (const FormIndexError& e) {
            checked = e.what();
        }
        try {
            form().updateUI(record);
            ADD_FAILURE() << c.field << ": no FormIndexError";
        } catch (const FormIndexError& e) {
            EXPECT_EQ(e.field(), c.field);
            EXPECT_EQ(e.index(), c.missing) << c.field;
            // The check, which touches no form, finds the very same fault.
            EXPECT_EQ(checked, e.what());
        }
    }

    // Items beyond what the form shows are accepted; only a tuple that is too short fails.
    SettingClass longer;
    longer.size.push_back(5.0);
    longer.bed_size.push_back(5.0);
    EXPECT_NO_THROW(check_fills_form(longer));
    EXPECT_NO_THROW(check_fills_form(SettingClass()));
}

// An empty holder reads as zero for both real and integer fields. A single space is a read
// failure, and the error names the widget, the record field and the text.
TEST_F(FormTransfer, EmptyEntriesReadAsZeroButBlanksFail) {
    for (const tk::Widget* entry : record_entries()) {
        set_holder(*entry, "");
    }
    const SettingClass got = read_back();
    EXPECT_EQ(got.speed_slow, 0.0);
    EXPECT_EQ(got.layers_per_k, 0);
    EXPECT_EQ(got.size, (RealTuple{0.0, 0.0}));
    EXPECT_EQ(got.temperature, (IntTuple{0, 0}));
    EXPECT_EQ(got.def_speed_travel, 0.0);

    form().ent_SlowSpeed_var.set(" ");
    try {
        read_back();
        FAIL() << "no FormReadError";
    } catch (const FormReadError& e) {
        EXPECT_EQ(e.widget(), "ent_SlowSpeed");
        EXPECT_EQ(e.field(), "speed_slow");
        EXPECT_EQ(e.text(), " ");
    }
}

// Accepted texts include surrounding spaces, an exponent, a leading dot and underscores between
// digits. Refused texts include a decimal comma, trailing letters, inner spaces and hexadecimal.
TEST_F(FormTransfer, NumberTextsFollowTheReadingRules) {
    const std::pair<const char*, double> good[] = {
        {" 20 ", 20.0}, {"1e1", 10.0}, {".5", 0.5}, {"1_000", 1000.0}};
    for (const auto& [input, value] : good) {
        form().ent_LineWidth_var.set(input);
        EXPECT_EQ(read_back().def_line_width, value) << input;
    }
    for (const char* bad : {"0,4", "12abc", "1 2", "0x10"}) {
        form().ent_LineWidth_var.set(bad);
        EXPECT_THROW(read_back(), FormReadError) << bad;
    }
}

// Each case sets some earlier fields to non-factory values, then puts bad text into one entry.
// This shows the read stops at the bad field and leaves later record fields untouched.
TEST_F(FormTransfer, BadTextStopsTheReadAtItsField) {
    struct Case {
        tk::StringVar* holder;
        const char* text;
        const char* widget;
    };
    const Case cases[] = {
        {&form().ent_LayersPerK_var, "5.0", "ent_LayersPerK"},
        {&form().ent_PatternYsize_var, "7O", "ent_PatternYsize"},
        {&form().ent_BedTemp_var, "60.5", "ent_BedTemp"},
        {&form().ent_TravelSpeed_var, "fast", "ent_TravelSpeed"},
    };
    for (const Case& c : cases) {
        form().updateUI(SettingClass());
        form().ent_SlowSpeed_var.set("21");
        form().ent_StepK_var.set("0.02");
        form().ent_PatternXsize_var.set("150");
        form().ent_Zoffset_var.set("0.1");
        form().ent_FirstLayerSpeed_var.set("30");
        c.holder->set(c.text);

        // The record starts with sentinel values (99 and three-item tuples) that the form never
        // holds, so a field the read did not reach can be recognised.
        SettingClass config;
        config.layers_per_k = 99;
        config.size = {1.0, 2.0, 3.0};
        config.temperature = {1, 2, 3};
        try {
            updatesettings(config, form());
            ADD_FAILURE() << c.widget << ": no FormReadError";
            // The partial-read checks below only make sense after the expected throw, so they are
            // skipped when it does not happen.
            continue;
        } catch (const FormReadError& e) {
            EXPECT_EQ(e.widget(), c.widget);
            EXPECT_EQ(e.text(), c.text);
            EXPECT_NE(std::string(e.what()).find(c.widget), std::string::npos);
        }
        // Fields before the bad one hold the form's values, the rest are untouched.
        const std::string widget = c.widget;
        EXPECT_EQ(config.speed_slow, 21.0);
        EXPECT_EQ(config.k_step, 0.02);
        // A tuple is stored only once all its items read. A failure at pattern Y therefore leaves
        // size as {1, 2, 3}, and a failure at travel speed still keeps the temperatures and the
        // first-layer speed of 30, because both are read before it.
        EXPECT_EQ(config.layers_per_k, widget == "ent_LayersPerK" ? 99 : 5);
        EXPECT_EQ(config.z_offset, widget == "ent_LayersPerK" ? 0.0 : 0.1) << widget;
        const bool size_read = widget != "ent_LayersPerK" && widget != "ent_PatternYsize";
        EXPECT_EQ(config.size, size_read ? RealTuple({150.0, 70.0}) : RealTuple({1.0, 2.0, 3.0}))
            << widget;
        const bool temperature_read = widget == "ent_TravelSpeed";
        EXPECT_EQ(config.temperature, temperature_read ? IntTuple({210, 60}) : IntTuple({1, 2, 3}))
            << widget;
        EXPECT_EQ(config.def_speed_print, widget == "ent_TravelSpeed" ? 30.0 : 40.0) << widget;
        // Travel speed is the factory 160 in every case, whether it was read or left untouched.
        EXPECT_EQ(config.def_speed_travel, 160.0) << widget;
    }
}

// A number that does not read, is negative or is infinite clears the earlier 3.0, just as an empty
// field does. Unlike the other entries, this one accepts a decimal comma, so "4,5" gives 4.5.
TEST_F(FormTransfer, MeasuredHeightIsKeptOnlyWhenTheFieldHoldsOne) {
    const struct {
        const char* field;
        std::optional<double> kept;
    } cases[] = {
        {"7.5", 7.5},          {" 5 ", 5.0},          {"0", 0.0},
        {"", std::nullopt},    {"abc", std::nullopt}, {"-1", std::nullopt},
        {"inf", std::nullopt}, {"4,5", 4.5},
    };
    for (const auto& c : cases) {
        SettingClass config;
        config.measured_height = 3.0;  // an earlier result goes with the field's
        form().ent_Hmeasured_var.set(c.field);
        updatesettings(config, form());
        EXPECT_EQ(config.measured_height, c.kept) << '"' << c.field << '"';
    }
}

// Filling shows a set height as its number and an unset height as an empty field, so a stale value
// never stays visible.
TEST_F(FormTransfer, MeasuredHeightFillsTheFieldOrEmptiesIt) {
    SettingClass config;
    config.measured_height = 7.5;
    form().updateUI(config);
    EXPECT_EQ(form().ent_Hmeasured_var.get(), "7.5");
    config.measured_height.reset();
    form().updateUI(config);
    EXPECT_EQ(form().ent_Hmeasured_var.get(), "");
}

}  // namespace
}  // namespace zelvoth::test
