// Start-up's form fill and its repair of a record too short for the form.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "gui_fixture.h"
#include "safe_file.h"
#include "settings_file.h"
#include "startup.h"
#include "support/platform_text.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

class FillForm : public FormSuite<true> {
protected:
    TempDir dir_;
    // dir_ is declared before path_, so the directory exists before path_ is built from it.
    // Nothing is written to that path until a repair saves.
    const std::string path_ = dir_.file("Zelvoth.cfg");
    std::ostringstream console_;
};

TEST_F(FillForm, AFittingRecordFillsTheFormAndTouchesNoFile) {
    SettingClass config;
    config.speed_slow = 25.0;
    // When the record fits the form, it is shown as it is: nothing is printed and no file is
    // written.
    app::fill_form(form(), config, SettingClass(), path_, console_);

    // A speed of 25.0 shows with its decimal point as "25.0".
    EXPECT_EQ(form().ent_SlowSpeed_var.get(), "25.0");
    EXPECT_EQ(console_.str(), "");
    EXPECT_FALSE(std::filesystem::exists(path_));
}

TEST_F(FillForm, ATooShortTupleReplacesFileRecordAndFormWithFactoryValues) {
    // This existing text must be overwritten entirely by the repair.
    write_file(path_, "user settings");
    SettingClass config;
    config.speed_slow = 25.0;
    // Only two items for the bed size, one fewer than the form's X, Y and Z build volume entries
    // show.
    config.bed_size = {300.0, 300.0};

    app::fill_form(form(), config, SettingClass(), path_, console_);

    // The file is saved before the factory record is loaded, in that order.
    EXPECT_EQ(console_.str(), "Configuration saved\nConfiguration loaded\n");
    EXPECT_EQ(read_file(path_), platform_text(config_text(SettingClass())));
    // The caller's record itself is replaced, since it is passed by reference.
    EXPECT_EQ(config, SettingClass());
    // Even the fields the record held correctly show factory values.
    EXPECT_EQ(form().ent_SlowSpeed_var.get(), "20.0");
    EXPECT_EQ(form().ent_BuildVolX_var.get(), "235.0");
    EXPECT_EQ(form().ent_BuildVolZ_var.get(), "250.0");
}

// The form holds none of the extras, so the repair keeps them.
TEST_F(FillForm, ATooShortTupleKeepsTheExtras) {
    SettingClass config;
    config.bed_size = {300.0, 300.0};
    config.start_gcode = "PRINT_START";
    config.unknown_extras = {{"future", "1"}};

    app::fill_form(form(), config, SettingClass(), path_, console_);

    SettingClass expected;
    expected.start_gcode = "PRINT_START";
    expected.unknown_extras = {{"future", "1"}};
    EXPECT_EQ(config, expected);
    EXPECT_EQ(read_file(path_), platform_text(config_text(expected)));
}

TEST_F(FillForm, ARepairThatCannotWriteTheFileFails) {
    // A directory at the settings path makes writing the repaired file fail.
    std::filesystem::create_directory(path_);
    SettingClass config;
    // An empty tuple counts as too short, which forces a repair.
    config.size = {};
    EXPECT_THROW(app::fill_form(form(), config, SettingClass(), path_, console_), FileWriteError);
    // The throw comes before "Configuration saved" is printed, so the console stays empty.
    EXPECT_EQ(console_.str(), "");
}

}  // namespace
}  // namespace zelvoth::test
