// What the status line says after each action.
#include <gtest/gtest.h>

#include "file_paths.h"
#include "status_texts.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

TEST(StatusTexts, SayWhatEachActionDid) {
    TempDir dir;
    const std::string folder = folder_of(dir.file("x"));
    const std::string cfg = dir.file("pla.cfg");
    const std::string gcode = dir.file("KF_0.0-0.2-0.01_H210-B60.gcode");
    ProgramFigures figures;
    figures.lines = 3104;
    figures.seconds.print = 2880;
    figures.filament_mm = 3219;
    const std::string note_a = cfg + ": [Extras] acceleration: not a number; using 0\n";
    const std::string note_b = cfg + ": [Extras] \"zz\xff\": not kept\n";
    struct Case {
        std::string got;
        std::string expected;
    };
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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.expected);
    }
}

}  // namespace
}  // namespace zelvoth::test
