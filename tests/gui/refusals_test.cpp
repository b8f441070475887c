// Values that break a setting's rule, each refused in two words: the
// command line's (the key, the value as the settings file writes it) and
// the window's (the label, the value as typed), the window's in its status
// line with the field marked red.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form_fields.h"
#include "form_refusals.h"
#include "gui_fixture.h"
#include "setting_rules.h"
#include "setting_table.h"
#include "setting_values.h"
#include "settings_file.h"
#include "value_text.h"

namespace zelvoth::test {
namespace {

// The marked field's foreground is expected to be this colour; after the reset at the end of the
// test it is black instead.
constexpr const char* kRed = "#ff0000";

// A text typed into the field of `key`'s item `item` (-1: no tuple).
struct Typed {
    // This is a key as the settings file and command line spell it, and form_fields matches
    // against it.
    const char* key;
    int item;
    const char* text;
};

// The typed texts are applied in order. key_message is the first fault's text in settings-file
// words, and form_message is the status line the same values produce on the form.
struct RefusalCase {
    std::vector<Typed> typed;
    const char* key_message;
    const char* form_message;
};

// This is a linear search over the form's fields by key. A key with no field throws, so a misspelt
// case fails loudly instead of checking nothing.
const FormField& field_of(const char* key) {
    for (const FormField& field : form_fields()) {
        if (std::string(field.setting.key) == key) {
            return field;
        }
    }
    throw std::logic_error(std::string("no field for ") + key);
}

tk::StringVar& holder_of(Toplevel& form, const Typed& typed) {
    // An item of -1 maps to the field's first widget. std::get throws if the widget's holder is
    // not a StringVar member.
    const FormWidget& widget = field_of(typed.key).widgets.at(typed.item < 0 ? 0 : typed.item);
    return form.*std::get<tk::StringVar Toplevel::*>(widget.holder);
}

// The record the typed texts make: a number as --set reads it, an item in
// its place in the factory tuple (a settings file may hold any number there).
SettingClass set_record(const std::vector<Typed>& typed) {
    // The record starts from the defaults, so each case breaks only what it types. The other
    // values quoted in the messages (line width 0.4, layer 0.2, filament 1.75, k_end 0.2, k_step
    // 0.01) are those defaults.
    SettingClass config;
    for (const Typed& t : typed) {
        const SettingRow& row = setting_row(t.key);
        // A tuple item is written straight into its slot of the tuple rather than through
        // set_config_value. This is how a settings file can hold a value that a single --set would
        // not produce.
        if (const auto* reals = std::get_if<RealTupleKind>(&row.kind); reals && t.item >= 0) {
            (config.*reals->value).at(t.item) = *read_real(t.text);
        } else if (const auto* ints = std::get_if<IntTupleKind>(&row.kind); ints && t.item >= 0) {
            (config.*ints->value).at(t.item) = *read_integer(t.text);
        } else {
            // Scalar keys, and tuple keys given with item -1, go through the same strict parse
            // that --set uses.
            set_config_value(config, t.key, t.text, /*strict=*/true);
        }
    }
    return config;
}

// The key message prints the number as the settings file writes it, while the form message keeps
// the typed text. For example, "0.00001" becomes 1e-05, "0" becomes 0.0 and "1e308" becomes
// 1e+308. In the 1e-17 case, 1.0 + 1e-17 rounds back to 1.0 in a double, so the step never
// advances the series. For the fractions, 0.49 + 0.5 + 0.49 = 1.48.
const RefusalCase cases[] = {
    {{{"speed_fast", -1, "0"}},
     "speed_fast is 0.0 mm/s: a feed rate must be from 0.1 to 10000 mm/s",
     "Fast speed is 0 mm/s: a feed rate must be from 0.1 to 10000 mm/s"},
    {{{"speed_slow", -1, "1e-05"}},
     "speed_slow is 1e-05 mm/s: a feed rate must be from 0.1 to 10000 mm/s",
     "Slow speed is 1e-05 mm/s: a feed rate must be from 0.1 to 10000 mm/s"},
    {{{"def_speed_travel", -1, "1e308"}},
     "def_speed_travel is 1e+308 mm/s: a feed rate must be from 0.1 to 10000 mm/s",
     "Travel speed is 1e308 mm/s: a feed rate must be from 0.1 to 10000 mm/s"},
    {{{"def_speed_print", -1, "inf"}},
     "def_speed_print is inf mm/s: a feed rate must be from 0.1 to 10000 mm/s",
     "First layer speed is inf mm/s: a feed rate must be from 0.1 to 10000 mm/s"},
    {{{"retract", 1, "0"}},
     "retract (speed) is 0.0 mm/s: a feed rate must be from 0.1 to 10000 mm/s",
     "Retraction speed is 0 mm/s: a feed rate must be from 0.1 to 10000 mm/s"},
    {{{"retract", 0, "-4"}},
     "retract (length) is -4.0 mm: a retraction length must be 0 or more",
     "Retraction distance is -4 mm: a retraction length must be 0 or more"},
    {{{"def_line_width", -1, "nan"}},
     "def_line_width is nan mm: a line width must be 0.01 or more",
     "Line width is nan mm: a line width must be 0.01 or more"},
    {{{"def_layer", -1, "0"}},
     "def_layer is 0.0 mm: a layer height must be 0.01 or more",
     "Layer height is 0 mm: a layer height must be 0.01 or more"},
    {{{"def_layer", -1, "1e-05"}},
     "def_layer is 1e-05 mm: a layer height must be 0.01 or more",
     "Layer height is 1e-05 mm: a layer height must be 0.01 or more"},
    {{{"def_fil_dia", -1, "0.0"}},
     "def_fil_dia is 0.0 mm: a filament diameter must be above 0 and at most 10 mm",
     "Filament diameter is 0.0 mm: a filament diameter must be above 0 and at most 10 mm"},
    {{{"def_fil_dia", -1, "1e308"}},
     "def_fil_dia is 1e+308 mm: a filament diameter must be above 0 and at most 10 mm",
     "Filament diameter is 1e308 mm: a filament diameter must be above 0 and at most 10 mm"},
    {{{"def_fil_dia", -1, "0.00001"}},
     "def_fil_dia 1e-05 mm is below def_line_width 0.4 mm: the filament must be at least as "
     "thick as the line is wide",
     "Filament diameter 0.00001 mm is below Line width 0.4 mm: the filament must be at least as "
     "thick as the line is wide"},
    {{{"def_line_width", -1, "2"}},
     "def_fil_dia 1.75 mm is below def_line_width 2.0 mm: the filament must be at least as "
     "thick as the line is wide",
     "Filament diameter 1.75 mm is below Line width 2 mm: the filament must be at least as "
     "thick as the line is wide"},
    {{{"def_layer", -1, "0.5"}},
     "def_layer 0.5 mm is above def_line_width 0.4 mm: a line cannot be taller than it is wide",
     "Layer height 0.5 mm is above Line width 0.4 mm: a line cannot be taller than it is wide"},
    {{{"def_line_width", -1, "0.1"}},
     "def_layer 0.2 mm is above def_line_width 0.1 mm: a line cannot be taller than it is wide",
     "Layer height 0.2 mm is above Line width 0.1 mm: a line cannot be taller than it is wide"},
    {{{"def_line_width", -1, "5e-324"}},
     "def_line_width is 5e-324 mm: a line width must be 0.01 or more",
     "Line width is 5e-324 mm: a line width must be 0.01 or more"},
    {{{"size", 0, "0"}},
     "size (X) is 0.0 mm: a size must be above 0 mm",
     "Size of the pattern (X) is 0 mm: a size must be above 0 mm"},
    {{{"bed_size", 2, "-250"}},
     "bed_size (Z) is -250.0 mm: a size must be above 0 mm",
     "Build volume (Z) is -250 mm: a size must be above 0 mm"},
    {{{"z_offset", -1, "inf"}},
     "z_offset is inf mm: a Z offset must be a finite number",
     "Z offset is inf mm: a Z offset must be a finite number"},
    {{{"z_offset", -1, "-0.3"}},
     "def_layer 0.2 mm + z_offset -0.3 mm puts the first layer's nozzle at or below the bed: "
     "the sum must be above 0 mm",
     "Layer height 0.2 mm + Z offset -0.3 mm puts the first layer's nozzle at or below the bed: "
     "the sum must be above 0 mm"},
    {{{"temperature", 1, "-5"}},
     "temperature (bed) is -5 \xC2\xB0"
     "C: a temperature must be 0 or more",
     "Bed temperature is -5 \xC2\xB0"
     "C: a temperature must be 0 or more"},
    {{{"path_spd_fractions", 0, "-0.1"}},
     "path_spd_fractions (left) is -0.1: a fraction must be 0 or more",
     "Fractions for pattern paths (left) is -0.1: a fraction must be 0 or more"},
    {{{"path_spd_fractions", 0, "0.49"},
      {"path_spd_fractions", 1, "0.5"},
      {"path_spd_fractions", 2, "0.49"}},
     "path_spd_fractions 0.49 + 0.5 + 0.49 add up to more than 1: the paths share one side of "
     "the pattern",
     "Fractions for pattern paths 0.49 + 0.5 + 0.49 add up to more than 1: the paths share one "
     "side of the pattern"},
    {{{"k_start", -1, "0.30"}},
     "k_start 0.3 is not below k_end 0.2 + k_step 0.01: the K series has no level",
     "From K 0.30 is not below to K 0.2 + change by 0.01: the K series has no level"},
    {{{"k_start", -1, "-0.1"}},
     "k_start is -0.1 s: a K-factor must be 0 or more",
     "From K is -0.1 s: a K-factor must be 0 or more"},
    {{{"k_step", -1, "nan"}},
     "k_step is nan s: a K-factor must be a finite number",
     "Change by is nan s: a K-factor must be a finite number"},
    {{{"k_step", -1, "0"}},
     "k_step 0.0 never takes the K series from k_start 0.0 past k_end 0.2: the series would "
     "never end",
     "Change by 0 never takes the K series from From K 0.0 past to K 0.2: the series would "
     "never end"},
    {{{"k_start", -1, "1"}, {"k_end", -1, "2"}, {"k_step", -1, "1e-17"}},
     "k_step 1e-17 never takes the K series from k_start 1.0 past k_end 2.0: the series would "
     "never end",
     "Change by 1e-17 never takes the K series from From K 1 past to K 2: the series would "
     "never end"},
    {{{"layers_per_k", -1, "0"}},
     "layers_per_k is 0 layers: a K level's layer count must be 1 or more",
     "Number of layers printed with any specific K-factor is 0 layers: a K level's layer count "
     "must be 1 or more"},
};

// reset fills the form from a default record and runs every field's check, which clears the status
// line and any red mark left by the previous case.
class Refusals : public FormSuite<true> {
protected:
    void prepare() override { reset(); }
    static void reset() {
        form().updateUI(SettingClass());
        form().revalidate_all();
    }
};

TEST_F(Refusals, EachBadValueIsRefusedByKeyAndByLabel) {
    // Each case is checked twice: first through the settings rules by key, then by typing the same
    // texts into the form.
    for (const RefusalCase& c : cases) {
        const SettingClass config = set_record(c.typed);
        const std::vector<SettingFault> faults = setting_faults(config);
        ASSERT_FALSE(faults.empty()) << c.key_message;
        // Only the first fault is compared, so each case must make its own rule the first one
        // broken.
        EXPECT_EQ(fault_text(faults.front(), key_words(config)), c.key_message);

        reset();
        EXPECT_EQ(text(form().lbl_Status), "") << c.key_message;
        for (const Typed& t : c.typed) {
            // Each set goes through the variable, so the form's checks run as if the user had
            // typed the text.
            holder_of(form(), t).set(t.text);
        }
        EXPECT_EQ(text(form().lbl_Status), c.form_message);
        // When a case types into several fields, the last one typed is the field expected to be
        // marked.
        const Typed& last = c.typed.back();
        const FormWidget& widget = field_of(last.key).widgets.at(last.item < 0 ? 0 : last.item);
        EXPECT_EQ(colour(form().*widget.widget), kRed) << c.form_message;
    }
    // Mended, the form clears the refusal it showed and the marks.
    reset();
    EXPECT_EQ(text(form().lbl_Status), "");
    EXPECT_EQ(colour(form().ent_FastSpeed), "#000000");
}

TEST(LabelNames, EndingsAndNotesAreLeftOut) {
    // name_of_label drops a trailing colon or " =" and a parenthesised note, and leaves a bare
    // label unchanged.
    EXPECT_EQ(name_of_label("Size of the pattern (XxYxZ):"), "Size of the pattern");
    EXPECT_EQ(name_of_label("From K ="), "From K");
    EXPECT_EQ(name_of_label("Build volume:"), "Build volume");
    EXPECT_EQ(name_of_label("Line width"), "Line width");
}

}  // namespace
}  // namespace zelvoth::test
