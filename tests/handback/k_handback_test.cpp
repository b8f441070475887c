// K into each kind of file: a table of files before, the K, and the files
// after; the refusals; the diff and the words of a change; the write with
// its backup.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "k_handback.h"
#include "support/temp_dir.h"
#include "unified_diff.h"

namespace zelvoth {
namespace {

using test::read_file;
using test::TempDir;
using test::write_file;

using Files = std::map<std::string, std::string>;  // name in the folder -> text

const char* const pa_block =
    "\n#*# <---------------------- SAVE_CONFIG ---------------------->\n"
    "#*# DO NOT EDIT THIS BLOCK OR BELOW. The contents are auto-generated.\n"
    "#*#\n";

struct HandbackCase {
    const char* name;
    Files before;  // the first file named is the one K is written into
    const char* first;
    Firmware firmware;
    KFileKind kind;
    Files after;  // the files that change
};

const std::vector<HandbackCase>& handback_cases() {
    static const std::vector<HandbackCase> cases = {
        {"klipper_value_changed",
         {{"printer.cfg", "[extruder]\nstep_pin: x\npressure_advance: 0.02\n"}},
         "printer.cfg",
         Firmware::Marlin,
         KFileKind::klipper_config,
         {{"printer.cfg", "[extruder]\nstep_pin: x\npressure_advance: 0.045\n"}}},
        {"klipper_added_as_the_section_writes_its_options",
         {{"printer.cfg",
           "[printer]\r\nkinematics = none\r\n\r\n[extruder]\r\nstep_pin = x\r\n"
           "gcode:\r\n  M117 a\r\n  M117 b\r\n\r\n# fan\r\n[fan]\r\npin = y\r\n"}},
         "printer.cfg",
         Firmware::Marlin,
         KFileKind::klipper_config,
         {{"printer.cfg",
           "[printer]\r\nkinematics = none\r\n\r\n[extruder]\r\nstep_pin = x\r\n"
           "gcode:\r\n  M117 a\r\n  M117 b\r\npressure_advance = 0.045\r\n\r\n# fan\r\n"
           "[fan]\r\npin = y\r\n"}}},
        {"klipper_added_after_a_last_line_without_line_feed",
         {{"printer.cfg", "[extruder]\nstep_pin: x"}},
         "printer.cfg",
         Firmware::Marlin,
         KFileKind::klipper_config,
         {{"printer.cfg", "[extruder]\nstep_pin: x\npressure_advance: 0.045\n"}}},
        {"klipper_the_later_include_of_a_glob_wins",
         {{"printer.cfg", "[include parts/*.cfg]\n[printer]\nkinematics: none\n"},
          {"parts/a.cfg", "[extruder]\npressure_advance: 0.01\n"},
          {"parts/b.cfg", "[extruder]\npressure_advance : 0.02 # later wins\n"},
          {"parts/c.txt", "[extruder]\npressure_advance: 0.03\n"}},
         "printer.cfg",
         Firmware::Marlin,
         KFileKind::klipper_config,
         {{"parts/b.cfg", "[extruder]\npressure_advance : 0.045 # later wins\n"}}},
        {"klipper_save_config_value_changed_where_nothing_else_sets_it",
         {{"printer.cfg", std::string("[extruder]\nstep_pin: x\n") + pa_block +
                              "#*# [extruder]\n#*# pressure_advance = 0.02\n#*#\n"
                              "#*# [stepper_z]\n#*# position_endstop = 0.5\n"}},
         "printer.cfg",
         Firmware::Marlin,
         KFileKind::klipper_config,
         {{"printer.cfg", std::string("[extruder]\nstep_pin: x\n") + pa_block +
                              "#*# [extruder]\n#*# pressure_advance = 0.045\n#*#\n"
                              "#*# [stepper_z]\n#*# position_endstop = 0.5\n"}}},
        {"klipper_save_config_value_that_would_conflict_removed",
         {{"printer.cfg", std::string("[include extruder.cfg]\n") + pa_block +
                              "#*# [extruder]\n#*# pid_kp = 20\n#*# pressure_advance = 0.02\n"},
          {"extruder.cfg", "[extruder]\npressure_advance: 0.03\n"}},
         "printer.cfg",
         Firmware::Marlin,
         KFileKind::klipper_config,
         {{"printer.cfg", std::string("[include extruder.cfg]\n") + pa_block +
                              "#*# [extruder]\n#*# pid_kp = 20\n"},
          {"extruder.cfg", "[extruder]\npressure_advance: 0.045\n"}}},
        {"ini_k_line_in_the_firmware_words_comment_kept",
         {{"pla.ini",
           "filament_diameter = 1.75\nstart_filament_gcode = \"; \\\"PLA\\\"\\n  "
           "M900 K0.02 ; LA\\nM221 S100\"\n"}},
         "pla.ini",
         Firmware::RepRapFirmware,
         KFileKind::filament_ini,
         {{"pla.ini",
           "filament_diameter = 1.75\nstart_filament_gcode = \"; \\\"PLA\\\"\\n  "
           "M572 D0 S0.045 ; LA\\nM221 S100\"\n"}}},
        {"ini_every_k_line_replaced",
         {{"pla.ini",
           "start_filament_gcode = \"SET_PRESSURE_ADVANCE ADVANCE=0.1\\nM900 "
           "K0.2\\n\"\n"}},
         "pla.ini",
         Firmware::Klipper,
         KFileKind::filament_ini,
         {{"pla.ini",
           "start_filament_gcode = \"SET_PRESSURE_ADVANCE ADVANCE=0.045\\n"
           "SET_PRESSURE_ADVANCE ADVANCE=0.045\\n\"\n"}}},
        {"ini_k_commands_in_conditional_branches",
         {{"pla.ini",
           "start_filament_gcode = \"M900 K{if a}30{else}0.05{endif} ; LA 1.5\\n"
           "{if b};{elsif c}M900 K200{else}M900 K30{endif} ; LA 1.0\"\n"}},
         "pla.ini",
         Firmware::Marlin,
         KFileKind::filament_ini,
         {{"pla.ini",
           "start_filament_gcode = \"M900 K0.045 ; LA 1.5\\n"
           "{if b};{elsif c}M900 K0.045{else}M900 K0.045{endif} ; LA 1.0\"\n"}}},
        {"ini_k_line_added",
         {{"pla.ini",
           "# generated by PrusaSlicer\nstart_filament_gcode = \"; Filament gcode\\n\"\n"
           "temperature = 210\n"}},
         "pla.ini",
         Firmware::Marlin,
         KFileKind::filament_ini,
         {{"pla.ini",
           "# generated by PrusaSlicer\nstart_filament_gcode = \"; Filament "
           "gcode\\nM900 K0.045\\n\"\ntemperature = 210\n"}}},
        {"ini_without_start_filament_gcode",
         {{"pla.ini", "filament_diameter = 1.75"}},
         "pla.ini",
         Firmware::Marlin,
         KFileKind::filament_ini,
         {{"pla.ini", "filament_diameter = 1.75\nstart_filament_gcode = \"M900 K0.045\"\n"}}},
        {"json_values_replaced_in_place",
         {{"pla.json",
           "{\n    \"enable_pressure_advance\": [\n        \"0\"\n    ],\n"
           "    \"filament_type\": [\"PLA\"],\n    \"name\": \"x \\\"q\\\"\",\n"
           "    \"pressure_advance\": [\n        \"0.02\"\n    ],\n"
           "    \"version\": \"1.9.0.0\"\n}\n"}},
         "pla.json",
         Firmware::Marlin,
         KFileKind::filament_json,
         {{"pla.json",
           "{\n    \"enable_pressure_advance\": [\n        \"1\"\n    ],\n"
           "    \"filament_type\": [\"PLA\"],\n    \"name\": \"x \\\"q\\\"\",\n"
           "    \"pressure_advance\": [\n        \"0.045\"\n    ],\n"
           "    \"version\": \"1.9.0.0\"\n}\n"}}},
        {"json_other_values_replaced_whole",
         {{"pla.json",
           "{\"enable_pressure_advance\": [\"0\", \"0\"], \"pressure_advance\": \"0.02\", "
           "\"filament_type\": [\"PLA\"]}"}},
         "pla.json",
         Firmware::Marlin,
         KFileKind::filament_json,
         {{"pla.json",
           "{\"enable_pressure_advance\": [\"1\"], \"pressure_advance\": [\"0.045\"], "
           "\"filament_type\": [\"PLA\"]}"}}},
        {"json_members_added_after_the_last",
         {{"pla.json", "{\n\t\"filament_settings_id\": [\"My PLA\"],\n\t\"from\": \"User\"\n}"}},
         "pla.json",
         Firmware::Marlin,
         KFileKind::filament_json,
         {{"pla.json",
           "{\n\t\"filament_settings_id\": [\"My PLA\"],\n\t\"from\": \"User\",\n"
           "\t\"enable_pressure_advance\": [\"1\"],\n"
           "\t\"pressure_advance\": [\"0.045\"]\n}"}}},
        // The last member does not start its line: the new ones follow it
        // on that line, and a file of CR LF lines gets CR LF lines.
        {"json_members_added_after_a_last_member_sharing_its_line",
         {{"pla.json", "{\n  \"filament_type\": [\"PLA\",\n    \"PETG\"], \"from\": \"User\"\n}"}},
         "pla.json",
         Firmware::Marlin,
         KFileKind::filament_json,
         {{"pla.json",
           "{\n  \"filament_type\": [\"PLA\",\n    \"PETG\"], \"from\": \"User\", "
           "\"enable_pressure_advance\": [\"1\"], \"pressure_advance\": [\"0.045\"]\n}"}}},
        {"json_members_added_on_crlf_lines",
         {{"pla.json", "{\r\n  \"filament_type\": [\"PLA\"]\r\n}\r\n"}},
         "pla.json",
         Firmware::Marlin,
         KFileKind::filament_json,
         {{"pla.json",
           "{\r\n  \"filament_type\": [\"PLA\"],\r\n  \"enable_pressure_advance\": [\"1\"],"
           "\r\n  \"pressure_advance\": [\"0.045\"]\r\n}\r\n"}}},
        {"rrf_line_changed",
         {{"config.g", "M92 X80\r\nM572 D0 S0.05 ; pressure advance\r\nM572 D1 S0.1\r\n"}},
         "config.g",
         Firmware::Marlin,
         KFileKind::rrf_config,
         {{"config.g", "M92 X80\r\nM572 D0 S0.045 ; pressure advance\r\nM572 D1 S0.1\r\n"}}},
        {"rrf_added_after_the_motion_block",
         {{"config.g",
           "M550 P\"Ann\"\nM92 X80 Y80\nM566 X900\nM203 X6000\nM201 X500\n"
           "M906 X800\nM84 S30\n"}},
         "config.g",
         Firmware::Marlin,
         KFileKind::rrf_config,
         {{"config.g",
           "M550 P\"Ann\"\nM92 X80 Y80\nM566 X900\nM203 X6000\nM201 X500\n"
           "M572 D0 S0.045\nM906 X800\nM84 S30\n"}}},
        {"rrf_added_at_the_end",
         {{"config.g", "M550 P\"Ann\"\nM569 P0 S1"}},
         "config.g",
         Firmware::Marlin,
         KFileKind::rrf_config,
         {{"config.g", "M550 P\"Ann\"\nM569 P0 S1\nM572 D0 S0.045\n"}}},
    };
    return cases;
}

class HandbackTable : public testing::TestWithParam<HandbackCase> {};

void write_files(const TempDir& dir, const Files& files) {
    for (const auto& [name, text] : files) {
        std::filesystem::create_directories(std::filesystem::path(dir.file(name)).parent_path());
        write_file(dir.file(name), text);
    }
}

TEST_P(HandbackTable, ChangesOnlyTheFilesItShould) {
    const HandbackCase& c = GetParam();
    TempDir dir;
    write_files(dir, c.before);
    const KHandback handback = plan_k_handback(dir.file(c.first), "0.045", c.firmware);
    EXPECT_EQ(handback.kind, c.kind);
    const std::vector<WrittenFile> written = write_k_handback(handback);
    EXPECT_EQ(written.size(), c.after.size());
    for (const auto& [name, before] : c.before) {
        const auto after = c.after.find(name);
        EXPECT_EQ(read_file(dir.file(name)), after == c.after.end() ? before : after->second)
            << name;
        if (after != c.after.end()) {
            EXPECT_EQ(read_file(dir.file(name) + ".bak"), before) << name;
        }
    }
    // Once written, the K is there: nothing more to change.
    EXPECT_TRUE(plan_k_handback(dir.file(c.first), "0.045", c.firmware).changes.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, HandbackTable, testing::ValuesIn(handback_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

struct RefusalCase {
    const char* name;
    Files files;  // K goes into the first
    const char* why;
};

class Refusals : public testing::TestWithParam<RefusalCase> {};

TEST_P(Refusals, SayWhyAndChangeNothing) {
    const RefusalCase& c = GetParam();
    TempDir dir;
    write_files(dir, c.files);
    const std::set<std::string> entries = dir.entries();
    try {
        plan_k_handback(dir.file(c.files.begin()->first), "0.045", Firmware::Marlin);
        FAIL() << "not refused";
    } catch (const KHandbackError& error) {
        EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.files.begin()->first), std::string::npos)
            << error.what();
    }
    EXPECT_EQ(dir.entries(), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Files, Refusals,
    testing::Values(
        RefusalCase{"another_kind", {{"notes.txt", "hello world\n"}}, "not a file Zelvoth"},
        RefusalCase{"a_sliced_program", {{"a.gcode", "M201 X500\nG1 X10 E1\n"}}, "not a file"},
        RefusalCase{"unbalanced_json",
                    {{"pla.json", "{\n  \"filament_type\": [\"PLA\"],\n  \"x\": [\n}\n"}},
                    "does not read as JSON"},
        RefusalCase{"json_of_another_kind", {{"p.json", "{\"name\": \"x\"}"}}, "no OrcaSlicer"},
        RefusalCase{"klipper_without_extruder",
                    {{"printer.cfg", "[printer]\nkinematics: x\n"}},
                    "no [extruder] section"},
        RefusalCase{"klipper_include_missing",
                    {{"printer.cfg", "[include gone.cfg]\n[extruder]\n"}},
                    "does not exist"},
        RefusalCase{"klipper_include_of_itself",
                    {{"printer.cfg", "[extruder]\n[include printer.cfg]\n"}},
                    "includes itself"},
        RefusalCase{"klipper_include_of_itself_by_another_name",
                    {{"printer.cfg", "[extruder]\n[include sub/*.cfg]\n"},
                     {"sub/more.cfg", "[include ../printer.cfg]\n"}},
                    "includes itself"},
        RefusalCase{"klipper_option_line_without_delimiter",
                    {{"printer.cfg", "[extruder]\nstep_pin x\n"}},
                    "line 2"},
        RefusalCase{"klipper_damaged_save_config",
                    {{"printer.cfg", std::string("[extruder]\n") + pa_block + "[extruder]\n"}},
                    "SAVE_CONFIG block"},
        // The new option would take the indented header after it as the
        // continuation of its value.
        RefusalCase{"klipper_added_option_continued_by_an_indented_line",
                    {{"printer.cfg", "[extruder]\n  [printer]\nkinematics: none\n"}},
                    "would not leave Klipper reading pressure_advance 0.045"},
        RefusalCase{"ini_value_of_two_texts",
                    {{"pla.ini", "filament_type = PLA\nstart_filament_gcode = \"a\";\"b\"\n"}},
                    "line 2: start_filament_gcode is not one quoted text"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KHandback, RefusesAFileThatDoesNotExist) {
    TempDir dir;
    EXPECT_THROW(plan_k_handback(dir.file("printer.cfg"), "0.045", Firmware::Klipper),
                 KHandbackError);
}

TEST(KHandback, RefusesToWriteAFileThatChangedSinceItWasRead) {
    TempDir dir;
    write_file(dir.file("config.g"), "M572 D0 S0.05\n");
    const KHandback handback = plan_k_handback(dir.file("config.g"), "0.045", Firmware::Marlin);
    write_file(dir.file("config.g"), "M572 D0 S0.06\n");
    EXPECT_THROW(write_k_handback(handback), KHandbackError);
    EXPECT_EQ(read_file(dir.file("config.g")), "M572 D0 S0.06\n");
    EXPECT_EQ(dir.entries(), std::set<std::string>{"config.g"});
}

TEST(KHandback, KeepsEachEarlierBackup) {
    TempDir dir;
    write_file(dir.file("config.g"), "M572 D0 S0.05\n");
    write_k_handback(plan_k_handback(dir.file("config.g"), "0.04", Firmware::Marlin));
    const std::vector<WrittenFile> second =
        write_k_handback(plan_k_handback(dir.file("config.g"), "0.03", Firmware::Marlin));
    EXPECT_EQ(second.at(0).backup, dir.file("config.g") + ".bak2");
    EXPECT_EQ(read_file(dir.file("config.g.bak")), "M572 D0 S0.05\n");
    EXPECT_EQ(read_file(dir.file("config.g.bak2")), "M572 D0 S0.04\n");
}

TEST(KHandback, ShowsTheChangeAsAUnifiedDiffAndInWords) {
    FileChange change{"printer.cfg",
                      "[extruder]\na: 1\nb: 2\nc: 3\nd: 4\npressure_advance: 0.02\n",
                      "[extruder]\na: 1\nb: 2\nc: 3\nd: 4\npressure_advance: 0.045\n",
                      {{6, "pressure_advance", "0.02", "0.045"}}};
    EXPECT_EQ(unified_diff(change),
              "--- printer.cfg\n+++ printer.cfg\n@@ -3,4 +3,4 @@\n b: 2\n c: 3\n d: 4\n"
              "-pressure_advance: 0.02\n+pressure_advance: 0.045\n");
    EXPECT_EQ(change_in_words(change),
              "printer.cfg, line 6: pressure_advance 0.02 \xE2\x86\x92 0.045\n");
}

TEST(KHandback, TellsAddedAndRemovedValuesInWords) {
    const FileChange change{"/home/ann/printer.cfg",
                            "",
                            "",
                            {{12, "pressure_advance", "", "0.045"},
                             {80, "pressure_advance", "0.02", ""},
                             {3, "", "", "M572 D0 S0.045"}}};
    EXPECT_EQ(change_in_words(change),
              "printer.cfg, line 12: pressure_advance 0.045 added\n"
              "printer.cfg, line 80: pressure_advance 0.02 removed\n"
              "printer.cfg, line 3: M572 D0 S0.045 added\n");
}

TEST(KHandback, DiffMarksALastLineWithoutLineFeedAndSplitsFarChanges) {
    const FileChange change{"config.g",
                            "M1\nM2\nM3\nM4\nM5\nM6\nM7\nM8\nM9\nM10",
                            "M0\nM1\nM2\nM3\nM4\nM5\nM6\nM7\nM8\nM9\nM10\n",
                            {}};
    EXPECT_EQ(unified_diff(change),
              "--- config.g\n+++ config.g\n@@ -1,3 +1,4 @@\n+M0\n M1\n M2\n M3\n"
              "@@ -7,4 +8,4 @@\n M7\n M8\n M9\n-M10\n\\ No newline at end of file\n+M10\n");
}

}  // namespace
}  // namespace zelvoth
