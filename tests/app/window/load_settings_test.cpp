// Start-up's read of the settings file: every setting that reads is kept,
// the rest are named and marked, and a file that exists is never written.
// The same files through the strict reader of zelvoth-gcode.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <sstream>
#include <variant>

#include "form_colours.h"
#include "form_fields.h"
#include "gui_fixture.h"
#include "read_fault_mark.h"
#include "safe_file.h"
#include "settings.h"
#include "settings_file.h"
#include "startup.h"
#include "support/platform_text.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

// A hand-kept file: Klipper on a 300 mm bed, PETG at 240/80, with a kept
// height and an acceleration.
SettingClass user_record() {
    // Starts from the factory record, so every field not set below keeps its factory value;
    // speed_fast, for one, stays at the 100.0 that the fallback notes name, which is why the
    // inline-comment cases expect user_record() unchanged.
    SettingClass c;
    c.firmware = "Klipper";
    c.bed_size = {300.0, 300.0, 300.0};
    c.temperature = {240, 80};
    c.retract = {0.8, 35.0};
    c.def_layer = 0.25;
    c.measured_height = 9.5;
    c.acceleration = 3000.0;
    return c;
}

// Builds a case's expected record: the hand-kept record with one setting put back to its factory
// value, as the loader does for a setting that does not read, e.g. retract reset to
// SettingClass().retract, which the notes give as (4.0, 30.0).
SettingClass user_with(void (*change)(SettingClass&)) {
    SettingClass c = user_record();
    change(c);
    return c;
}

// Every case file is this text with one exact line replaced or removed, so the line numbers in the
// expected notes (5, 21, 35, 53) count lines of the text config_text writes for user_record().
const std::string user_file = config_text(user_record());
// Put before a whole file in the two cases named for a byte order mark: once to show the file
// reads as without it, once to show a setting that fails after it is still reported.
const std::string bom = "\xEF\xBB\xBF";
// Gives speed_fast a trailing ";" comment; the loader takes the whole value "120 ; my fast", which
// is not a number, so only that setting falls back.
const std::string fast_with_comment =
    replaced(user_file, "speed_fast = 100.0", "speed_fast = 120 ; my fast");

// Shared tail of both box messages: after some_settings when part of the file reads, after the
// factory-settings sentence when none of it does.
const std::string kept_until_saved = "the file stays as it is until you save.";
const std::string some_settings =
    "Some settings of Zelvoth.cfg do not read. The form shows their factory values, marked in "
    "red; " +
    kept_until_saved;

// One parameter of the suite: a file to write and every outcome expected from it, from the loaded
// record through the notes, the message box and the marked widgets to the strict reader's verdict.
struct FaultyFile {
    // Also becomes the test's name, through the naming lambda of the instantiation.
    const char* name;
    std::string file;
    SettingClass record;                 // what the form is filled from
    std::vector<std::string> marked;     // the widgets shown in red
    // Empty means nothing may reach the notes stream; otherwise the stream must hold the path
    // followed by this text, which is why each text starts with ": ".
    std::string notes;                   // each line after the path
    app::ReadBox box;                    // the message box
    // nullopt means read_config must accept the file and fill the same record, and the console
    // must say "Configuration loaded"; the [Extras] case shows that notes and a box can still come
    // with that.
    std::optional<std::string> refusal;  // zelvoth-gcode's, after 'Settings file "<path>": '
};

// gtest prints a parameter through PrintTo in failure output; printing only the name keeps the
// whole file text out of it.
void PrintTo(const FaultyFile& c, std::ostream* os) {
    *os << c.name;
}

// A default ReadBox for cases whose read shows no box; its title, message and detail are what
// read_box must return then.
const app::ReadBox no_box{};

// Most cases cost one setting: the record holds that setting at its factory value, its widgets are
// marked and the strict reader refuses. A broken key line instead costs the whole file, leaving
// SettingClass() and no marks, and an [Extras] value that does not read is kept as written with no
// refusal.
const FaultyFile faulty_files[] = {
    {"AnInlineCommentCostsOnlyItsSetting",
     fast_with_comment,
     user_record(),
     {"ent_FastSpeed"},
     ": line 5: speed_fast: \"120 ; my fast\" is not a number; using 100.0\n",
     {"Settings not read", some_settings,
      "Line 5: speed_fast: \"120 ; my fast\" is not a number; using 100.0"},
     "line 5: speed_fast: \"120 ; my fast\" is not a number"},
    {"AMissingKeyCostsOnlyItsSetting",
     replaced(user_file, "# (length, speed) for retractions\nretract = (0.8, 35.0)\n", ""),
     user_with([](SettingClass& c) { c.retract = SettingClass().retract; }),
     {"ent_RetractDist", "ent_RetractSpeed"},
     ": retract: missing from [Config]; using (4.0, 30.0)\n",
     {"Settings not read", some_settings, "retract: missing from [Config]; using (4.0, 30.0)"},
     "retract: missing from [Config]"},
    {"ABedWithTwoNumbersCostsOnlyTheBed",
     replaced(user_file, "bed_size = (300.0, 300.0, 300.0)", "bed_size = (300.0, 300.0)"),
     user_with([](SettingClass& c) { c.bed_size = SettingClass().bed_size; }),
     {"ent_BuildVolX", "ent_BuildVolY", "ent_BuildVolZ"},
     ": line 21: bed_size: \"(300.0, 300.0)\" holds 2 of the 3 numbers it needs; using (235.0, "
     "235.0, 250.0)\n",
     {"Settings not read", some_settings,
      "Line 21: bed_size: \"(300.0, 300.0)\" holds 2 of the 3 numbers it needs; using (235.0, "
      "235.0, 250.0)"},
     "line 21: bed_size: \"(300.0, 300.0)\" holds 2 of the 3 numbers it needs"},
    {"AByteOrderMarkIsPassedOver", bom + user_file, user_record(), {}, "", no_box, std::nullopt},
    {"AByteOrderMarkHidesNoFault",
     bom + fast_with_comment,
     user_record(),
     {"ent_FastSpeed"},
     ": line 5: speed_fast: \"120 ; my fast\" is not a number; using 100.0\n",
     {"Settings not read", some_settings,
      "Line 5: speed_fast: \"120 ; my fast\" is not a number; using 100.0"},
     "line 5: speed_fast: \"120 ; my fast\" is not a number"},
    {"AChoiceInAnotherCaseReads",
     replaced(user_file, "firmware = Klipper", "firmware = klipper"),
     user_record(),
     {},
     "",
     no_box,
     std::nullopt},
    {"AnUnknownChoiceIsNamedNotTakenForMarlin",
     replaced(user_file, "firmware = Klipper", "firmware = Klipperr"),
     user_with([](SettingClass& c) { c.firmware = SettingClass().firmware; }),
     {"cmb_Firmware"},
     ": line 35: firmware: \"Klipperr\" is not one of Marlin, Klipper, RepRapFirmware; using "
     "Marlin\n",
     {"Settings not read", some_settings,
      "Line 35: firmware: \"Klipperr\" is not one of Marlin, Klipper, RepRapFirmware; using "
      "Marlin"},
     "line 35: firmware: \"Klipperr\" is not one of Marlin, Klipper, RepRapFirmware"},
    {"ABrokenStructureLeavesTheFactorySettings",
     replaced(user_file, "speed_slow = 20.0", "speed_slow 20"),
     SettingClass(),
     {},
     ": line 3: a key line needs \"=\" or \":\"; using the factory settings\n",
     {"Settings not read",
      "Zelvoth.cfg does not read. The form shows the factory settings; " + kept_until_saved,
      "Line 3: a key line needs \"=\" or \":\""},
     "line 3: a key line needs \"=\" or \":\""},
    {"AnExtraThatDoesNotReadIsKeptAsWritten",
     replaced(user_file, "acceleration = 3000.0", "acceleration = fast"),
     user_with([](SettingClass& c) {
         // The notes report "using 0", and the unread text is kept under its key in unread_extras,
         // so the line can be written back as it stood.
         c.acceleration = 0.0;
         c.unread_extras = {{"acceleration", "fast"}};
     }),
     {},
     ": [Extras] line 53: acceleration: \"fast\" does not read as a number; using 0; the line "
     "is kept as written\n",
     {"Settings kept as written", "Some [Extras] lines of Zelvoth.cfg do not read.",
      "Line 53: acceleration: \"fast\" does not read as a number; using 0; the line is kept as "
      "written"},
     std::nullopt},
};

// The widgets of the form that show text in the invalid colour.
std::vector<std::string> red_widgets(const Toplevel& form) {
    std::vector<std::string> red;
    // The result follows form_fields() order, so each case must list its marked widgets in that
    // same order.
    for (const FormField& field : form_fields()) {
        for (const FormWidget& widget : field.widgets) {
            // Only widgets held through a StringVar member are looked at; a widget with any other
            // holder is never reported red.
            if (std::holds_alternative<tk::StringVar Toplevel::*>(widget.holder) &&
                (form.*widget.widget).cget("-foreground") == colour::kInvalid) {
                red.emplace_back(widget.name);
            }
        }
    }
    return red;
}

class FaultySettingsFile : public FormSuite<false>,
                           public testing::WithParamInterface<FaultyFile> {};

// Each step reads the same file: the window's loader, the notes and box built from its result, the
// marks on the form, then the strict reader, and last a check that the file on disk is untouched.
TEST_P(FaultySettingsFile, KeepsWhatReadsNamesTheRestAndLeavesTheFile) {
    const FaultyFile& c = GetParam();
    // A fresh directory per case, so no case sees another's file.
    const TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    write_file(path, c.file);

    SettingClass config;
    std::ostringstream console, notes;
    // Fills config and writes to both streams; the returned read is what the notes, the box and
    // the marks are later built from.
    const app::SettingsRead read = app::load_settings(config, path, console, notes);
    // On a mismatch the loaded record is printed as file text, to show which setting differs.
    EXPECT_EQ(config, c.record) << config_text(config);
    // "Configuration loaded" tells of a file that read whole.
    EXPECT_EQ(console.str(), c.refusal ? "" : "Configuration loaded\n");
    EXPECT_EQ(notes.str(), c.notes.empty() ? "" : path + c.notes);
    // read_notes must rebuild, from the returned read alone, the very text the loader already
    // wrote to the notes stream.
    EXPECT_EQ(app::read_notes(path, read), notes.str());
    // Given only the bare file name, which is the name the expected box messages use.
    const app::ReadBox box = app::read_box("Zelvoth.cfg", read);
    EXPECT_EQ(box.title, c.box.title);
    EXPECT_EQ(box.message, c.box.message);
    EXPECT_EQ(box.detail, c.box.detail);

    ReadFaultMark mark;
    // The form is filled from the loaded record before the widgets of the unread keys are marked
    // on it.
    form().updateUI(config);
    mark.show_unread(form(), app::unread_keys(read.read));
    EXPECT_EQ(red_widgets(form()), c.marked);
    // Clearing must take every red mark off, leaving no widget in the invalid colour.
    mark.clear();
    EXPECT_EQ(red_widgets(form()), std::vector<std::string>{});

    // zelvoth-gcode refuses what the window names; a warning of [Extras]
    // stops neither.
    SettingClass strict;
    try {
        read_config(strict, path);
        // Reaching here means the strict reader took the file, which only a case with no refusal
        // allows.
        EXPECT_FALSE(c.refusal) << "zelvoth-gcode took the file";
        EXPECT_EQ(strict, c.record);
    } catch (const ConfigReadError& e) {
        // value_or("(none)") lets an unexpected refusal in a case that expects none fail with the
        // refusal text in view.
        EXPECT_EQ(e.what(), "Settings file \"" + path + "\": " + c.refusal.value_or("(none)"));
    }

    // Even where settings fell back or nothing read, the file must keep its exact contents.
    EXPECT_EQ(read_file(path), c.file) << "the file changed";
}

// Names each instantiated test after its case's name field.
INSTANTIATE_TEST_SUITE_P(Cases, FaultySettingsFile, testing::ValuesIn(faulty_files),
                         [](const auto& info) { return std::string(info.param.name); });

// With no file at path, the loader writes the factory record there and reports it saved, and its
// read shows no box, as the empty title marks.
TEST(LoadSettings, NoFileWritesTheFactoryRecordWithoutAMark) {
    const TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    SettingClass config;
    std::ostringstream console, notes;
    const app::SettingsRead read = app::load_settings(config, path, console, notes);
    EXPECT_EQ(console.str(), "Configuration saved\n");
    EXPECT_EQ(read_file(path), platform_text(config_text(SettingClass())));
    EXPECT_EQ(config, SettingClass());
    EXPECT_EQ(app::read_box("Zelvoth.cfg", read).title, "");
}

// A directory where the file should be makes the loader throw ConfigReadError before it writes
// anything, and the directory is left in place.
TEST(LoadSettings, AnEntryThatCannotBeReadStopsStartUpAndStays) {
    const TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    std::filesystem::create_directory(path);
    SettingClass config;
    std::ostringstream console;
    // The console serves as both streams, so output to either one fails the empty check below.
    EXPECT_THROW(app::load_settings(config, path, console, console), ConfigReadError);
    EXPECT_EQ(console.str(), "");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace zelvoth::test
