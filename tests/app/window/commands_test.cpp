// The Save command of the window's button.
#include <gtest/gtest.h>

#include <sstream>

#include "commands.h"
#include "form_transfer.h"
#include "gui_fixture.h"
#include "settings_file.h"
#include "support/platform_text.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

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

    app::save_form(config, form(), settings_path_, console_);

    SettingClass expected;
    expected.speed_fast = 120.0;
    expected.firmware = "Klipper";
    EXPECT_EQ(config, expected);
    EXPECT_EQ(read_file(settings_path_), platform_text(config_text(expected)));
    EXPECT_EQ(console_.str(), "Configuration saved\n");
}

// The form shows the twenty-four fields and the measured height; the other
// extras the record holds are saved with them.
TEST_F(Commands, SaveKeepsTheExtrasOfTheRecord) {
    form().ent_FastSpeed_var.set("120");
    SettingClass config;
    config.acceleration = 2500.0;
    config.end_gcode = "END_PRINT\n; done";
    config.unknown_extras = {{"future", "x"}};

    app::save_form(config, form(), settings_path_, console_);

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

    EXPECT_THROW(app::save_form(config, form(), settings_path_, console_), FormReadError);

    EXPECT_EQ(config.speed_slow, 30.0);
    EXPECT_EQ(config.layers_per_k, 5);
    EXPECT_EQ(read_file(settings_path_), "earlier");
    EXPECT_EQ(console_.str(), "");
}

}  // namespace
}  // namespace zelvoth::test
