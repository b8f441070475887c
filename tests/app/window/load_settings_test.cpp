// Start-up's first read of the settings file and its repair.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include "safe_file.h"
#include "settings.h"
#include "settings_file.h"
#include "startup.h"
#include "support/platform_text.h"
#include "support/temp_dir.h"

namespace zelvoth::test {
namespace {

const std::string factory_text = config_text(SettingClass());

SettingClass with(const std::function<void(SettingClass&)>& change) {
    SettingClass config;
    change(config);
    return config;
}

struct LoadCase {
    const char* name;
    std::optional<std::string> file;  // none: no settings file
    const char* console;
    SettingClass loaded;     // the record afterwards
    std::string file_after;  // the settings file afterwards, with line feeds
    std::string notes = "";  // on standard error, each line after the file's path
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const LoadCase& c, std::ostream* os) {
    *os << c.name;
}

const std::string file_25 = replaced(factory_text, "speed_slow = 20.0", "speed_slow = 25.0");
const std::string file_25_layer_3 = replaced(file_25, "def_layer = 0.2", "def_layer = 0.3");
const SettingClass record_25 = with([](SettingClass& c) { c.speed_slow = 25.0; });
const SettingClass record_25_extras = with([](SettingClass& c) {
    c.speed_slow = 25.0;
    c.acceleration = 900.0;
    c.unknown_extras = {{"future", "1"}};
});

const LoadCase load_cases[] = {
    {"NoFileWritesTheFactoryRecord", std::nullopt, "Configuration saved\n", SettingClass(),
     factory_text},
    {"GoodFileIsReadAndLeftAlone", file_25_layer_3, "Configuration loaded\n",
     with([](SettingClass& c) {
         c.speed_slow = 25.0;
         c.def_layer = 0.3;
     }),
     file_25_layer_3},
    {"MissingLastKeyKeepsTheOthersAndRewritesAll24",
     replaced(file_25, "# part cooling fan speed (0-100%)\ndef_cooling = 50\n", ""),
     "Configuration saved\n", record_25, file_25},
    {"BadTemperatureKeepsTheFirstTenFieldsOnly",
     replaced(file_25_layer_3, "temperature = (210, 60)", "temperature = (210.5, 60)"),
     "Configuration saved\n", record_25, file_25},
    {"BrokenStructureRewritesTheFactoryRecord", "speed_slow = 25.0\n" + file_25,
     "Configuration saved\n", SettingClass(), factory_text},
    {"BadTemperatureKeepsTheExtras",
     replaced(config_text(record_25_extras), "temperature = (210, 60)",
              "temperature = (210.5, 60)"),
     "Configuration saved\n", record_25_extras, config_text(record_25_extras)},
    {"ABadExtraCostsOnlyItselfAndTheFileStays",
     file_25 + "[Extras]\nacceleration = fast\nband_marks = True\n", "Configuration loaded\n",
     with([](SettingClass& c) {
         c.speed_slow = 25.0;
         c.band_marks = true;
         c.unread_extras = {{"acceleration", "fast"}};
     }),
     file_25 + "[Extras]\nacceleration = fast\nband_marks = True\n",
     ": [Extras] line 52: acceleration: \"fast\" does not read as a number; using 0; the line "
     "is kept as written\n"},
    // The rewrite after a failing field writes the line of the bad extra
    // back as it was.
    {"BadTemperatureKeepsTheLineOfABadExtra",
     replaced(file_25, "temperature = (210, 60)", "temperature = (210.5, 60)") +
         "[Extras]\nacceleration = fast\n",
     "Configuration saved\n", with([](SettingClass& c) {
         c.speed_slow = 25.0;
         c.unread_extras = {{"acceleration", "fast"}};
     }),
     file_25 + "[Extras]\n# printing acceleration in mm/s2 set at the start, 0 keeps the printer's "
               "own\nacceleration = fast\n\n",
     ": [Extras] line 52: acceleration: \"fast\" does not read as a number; using 0; the line "
     "is kept as written\n"},
};

class LoadSettings : public testing::TestWithParam<LoadCase> {};

TEST_P(LoadSettings, ReadsOrRepairsTheFile) {
    const LoadCase& c = GetParam();
    const TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    if (c.file) {
        write_file(path, *c.file);
    }

    SettingClass config;
    std::ostringstream console, notes;
    app::load_settings(config, path, console, notes);

    EXPECT_EQ(console.str(), c.console);
    EXPECT_EQ(notes.str(), c.notes.empty() ? "" : path + c.notes);
    EXPECT_EQ(config, c.loaded);
    // A file the program writes has the platform's line endings; a file it
    // only reads keeps its bytes.
    const bool written = console.str().find("Configuration saved") != std::string::npos;
    EXPECT_EQ(read_file(path), written ? platform_text(c.file_after) : c.file_after);
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadSettings, testing::ValuesIn(load_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LoadSettingsFailure, ADirectoryAtThePathCannotBeRepaired) {
    const TempDir dir;
    const std::string path = dir.file("Zelvoth.cfg");
    std::filesystem::create_directory(path);

    SettingClass config;
    std::ostringstream console;
    EXPECT_THROW(app::load_settings(config, path, console), FileWriteError);
    EXPECT_EQ(console.str(), "");
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace zelvoth::test
