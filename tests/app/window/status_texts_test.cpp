// What the status line says after each action.
#include <gtest/gtest.h>

#include "file_paths.h"
#include "status_texts.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

// Every case pairs one status call with the exact text it must give; all calls run as the array is
// built, before the first check.
TEST(StatusTexts, SayWhatEachActionDid) {
    TempDir dir;
    // The folder the status texts name, as folder_of gives it for a file in the temporary
    // directory.
    const std::string folder = folder_of(dir.file("x"));
    const std::string cfg = dir.file("pla.cfg");
    const std::string gcode = dir.file("KF_0.0-0.2-0.01_H210-B60.gcode");
    ProgramFigures figures;
    // These figures give "3,104 lines, 48 min, 9.6 g": the line count with a thousands separator,
    // and 2880 seconds as 2880 / 60 = 48 minutes.
    figures.lines = 3104;
    figures.seconds.print = 2880;
    figures.filament_mm = 3219;
    // Notes in the loader's form, "<path>: ...", one per line; opened_status drops the opened
    // file's path and joins the notes with ". Warning: ".
    const std::string note_a = cfg + ": [Extras] acceleration: not a number; using 0\n";
    const std::string note_b = cfg + ": [Extras] \"zz\xff\": not kept\n";
    SettingClass refined;
    refined.k_start = 0.03;
    refined.k_end = 0.07;
    refined.k_step = 0.002;
    struct Case {
        std::string got;
        std::string expected;
    };
    // refused_status turns line feeds into "; ", and the blank line of "\n\n" adds no second
    // separator.
    const Case cases[] = {
        {app::wrote_program_status(gcode, &figures, SettingClass()),
         "Wrote KF_0.0-0.2-0.01_H210-B60.gcode in " + folder + ": 3,104 lines, 48 min, 9.6 g"},
        {app::wrote_program_status(gcode, nullptr, SettingClass()),
         "Wrote KF_0.0-0.2-0.01_H210-B60.gcode in " + folder},
        {app::wrote_file_status(dir.file("pla preview.svg")), "Wrote pla preview.svg in " + folder},
        {app::saved_status(cfg), "Saved pla.cfg"},
        {app::opened_status(cfg, ""), "Opened pla.cfg"},
        {app::opened_status(cfg, note_a),
         "Opened pla.cfg. Warning: [Extras] acceleration: not a number; using 0"},
        {app::opened_status(cfg, note_a + note_b),
         "Opened pla.cfg. Warning: [Extras] acceleration: not a number; using 0. Warning: [Extras] "
         "\"zz\xff\": not kept"},
        // A note about another file keeps its name.
        {app::read_warnings(cfg, "other.cfg: [Extras] x: y\n"),
         "Warning: other.cfg: [Extras] x: y"},
        {app::read_warnings(cfg, ""), ""},
        {app::refused_status("Nothing written", "Slow speed: \".\" is not a number\nTo K: x"),
         "Nothing written: Slow speed: \".\" is not a number; To K: x"},
        {app::refused_status("Nothing imported", "a.ini gives no setting.\n\nNot in the file: x"),
         "Nothing imported: a.ini gives no setting.; Not in the file: x"},
        {app::unsaved_status("Band marks on"), "Band marks on; not saved yet"},
        {app::applied_status(1, cfg), "Applied 1 setting from pla.cfg"},
        {app::acceleration_status(0.0), "Acceleration: the printer's own"},
        {app::acceleration_status(1250.5), "Acceleration 1250.5 mm/s\xC2\xB2"},
        {app::refined_status(0.05, refined), "K series around K 0.05: 0.03 to 0.07 by 0.002"},
    };
    // Each case is checked on its own; a failure prints both texts.
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

}  // namespace
}  // namespace zelvoth::test
