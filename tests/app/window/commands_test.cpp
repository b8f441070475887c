// The Save and Generate commands, with the save dialog replaced by a
// scripted answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <utility>

#include "commands.h"
#include "form_transfer.h"
#include "gui_fixture.h"
#include "safe_file.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/program_text.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

// A save dialog that answers `path` and remembers what it was offered.
struct ScriptedDialog {
    explicit ScriptedDialog(std::string answer) : path(std::move(answer)) {}
    std::string path;
    int asked = 0;
    std::string offered;
    app::AskSavePath ask() {
        return [this](const std::string& suggested) {
            ++asked;
            offered = suggested;
            return path;
        };
    }
};

class Creategcode : public testing::Test {
protected:
    TempDir dir_;
    std::ostringstream console_;
};

TEST_F(Creategcode, WritesTheProgramAtTheChosenPath) {
    SettingClass config;
    config.k_end = 0.05;
    ScriptedDialog dialog{dir_.file("out [x] $y {z}.gcode")};

    EXPECT_EQ(app::creategcode(config, dialog.ask(), console_), dialog.path);

    EXPECT_EQ(dialog.offered, "KF_0.0-0.05-0.01_H210-B60.gcode");
    EXPECT_EQ(read_file(dialog.path), platform_text(program_text(config)));
    EXPECT_EQ(console_.str(), "started creategcode\nstopped creategcode\n");
}

TEST_F(Creategcode, CancelWritesNothing) {
    ScriptedDialog dialog{""};
    EXPECT_EQ(app::creategcode(SettingClass(), dialog.ask(), console_), std::nullopt);

    EXPECT_EQ(dialog.asked, 1);
    EXPECT_EQ(console_.str(), "started creategcode\n");
    EXPECT_TRUE(std::filesystem::is_empty(dir_.file("")));
}

TEST_F(Creategcode, AnUnusableRecordFailsBeforeTheDialog) {
    SettingClass config;
    config.def_fil_dia = 0.0;
    ScriptedDialog dialog{dir_.file("out.gcode")};

    EXPECT_THROW(app::creategcode(config, dialog.ask(), console_), GcodeError);
    EXPECT_EQ(dialog.asked, 0);
    EXPECT_EQ(console_.str(), "started creategcode\n");
}

TEST_F(Creategcode, AFailedWriteKeepsTheEarlierFileAndReportsNoSuccess) {
    ScriptedDialog dialog{dir_.file("missing-folder/out.gcode")};
    EXPECT_THROW(app::creategcode(SettingClass(), dialog.ask(), console_), FileWriteError);
    EXPECT_EQ(console_.str(), "started creategcode\n");

    // A folder chosen as the file: it stays a folder.
    dialog.path = dir_.file("");
    console_.str("");
    EXPECT_THROW(app::creategcode(SettingClass(), dialog.ask(), console_), FileWriteError);
    EXPECT_EQ(console_.str(), "started creategcode\n");
    EXPECT_TRUE(std::filesystem::is_directory(dialog.path));
}

// The commands read the shared form, which each test fills afresh.
class Commands : public FormSuite<true> {
protected:
    void prepare() override { form().updateUI(SettingClass()); }
    TempDir dir_;
    const std::string settings_path_ = dir_.file("Zelvoth.cfg");
    std::ostringstream console_;
};

TEST_F(Commands, SaveWritesTheFormToTheSettingsFile) {
    form().ent_FastSpeed_var.set("120");
    form().cmb_Firmware_var.set("Klipper");
    SettingClass config;

    app::save_config(config, form(), settings_path_, console_);

    SettingClass expected;
    expected.speed_fast = 120.0;
    expected.firmware = "Klipper";
    EXPECT_EQ(config, expected);
    EXPECT_EQ(read_file(settings_path_), platform_text(config_text(expected)));
    EXPECT_EQ(console_.str(), "Configuration saved\n");
}

// The form copies the twenty-four fields only; the extras the record holds
// are saved with them.
TEST_F(Commands, SaveKeepsTheExtrasOfTheRecord) {
    form().ent_FastSpeed_var.set("120");
    SettingClass config;
    config.acceleration = 2500.0;
    config.end_gcode = "END_PRINT\n; done";
    config.unknown_extras = {{"future", "x"}};

    app::save_config(config, form(), settings_path_, console_);

    SettingClass expected = config;
    expected.speed_fast = 120.0;
    EXPECT_EQ(config, expected);
    EXPECT_EQ(read_file(settings_path_), platform_text(config_text(expected)));
    EXPECT_NE(config_text(expected).find("[Extras]\n"), std::string::npos);
}

TEST_F(Commands, ABadFieldStopsSaveAfterTheFieldsBeforeIt) {
    write_file(settings_path_, "earlier");
    form().ent_SlowSpeed_var.set("30");
    form().ent_StopK_var.set("abc");
    form().ent_LayersPerK_var.set("7");
    SettingClass config;

    EXPECT_THROW(app::save_config(config, form(), settings_path_, console_), FormReadError);

    EXPECT_EQ(config.speed_slow, 30.0);
    EXPECT_EQ(config.layers_per_k, 5);
    EXPECT_EQ(read_file(settings_path_), "earlier");
    EXPECT_EQ(console_.str(), "");
}

TEST_F(Commands, GenerateUsesTheFormAndLeavesTheSettingsFileAlone) {
    form().ent_StopK_var.set("0.05");
    ScriptedDialog dialog{dir_.file("out.gcode")};
    SettingClass config;

    app::update_and_create(config, form(), dialog.ask(), console_);

    EXPECT_EQ(config.k_end, 0.05);
    EXPECT_EQ(read_file(dialog.path), platform_text(program_text(config)));
    EXPECT_FALSE(std::filesystem::exists(settings_path_));
    EXPECT_EQ(console_.str(), "started creategcode\nstopped creategcode\n");
}

TEST_F(Commands, ABadFieldStopsGenerateBeforeAnythingIsShown) {
    form().ent_SlowSpeed_var.set("abc");
    ScriptedDialog dialog{dir_.file("out.gcode")};
    SettingClass config;

    EXPECT_THROW(app::update_and_create(config, form(), dialog.ask(), console_), FormReadError);
    EXPECT_EQ(dialog.asked, 0);
    EXPECT_EQ(console_.str(), "");
}

}  // namespace
}  // namespace zelvoth::test
