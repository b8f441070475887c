#include "k_factor_report.h"

#include <gtest/gtest.h>

namespace zelvoth {
namespace {

// The lines to paste set K with the same command the program writes; a name
// outside the list gets Marlin's, as the program's K command does.
TEST(KFactorReport, LinesForEachFirmware) {
    const struct {
        const char* firmware;
        const char* report;
    } cases[] = {
        {"Marlin",
         "Calculated K-factor = 0.05\nMarlin, in the console (M500 stores it in EEPROM):\n"
         "M900 K0.05\nM500\n"},
        {"Klipper",
         "Calculated K-factor = 0.05\nKlipper, in the console:\nSET_PRESSURE_ADVANCE "
         "ADVANCE=0.05\nKlipper, in printer.cfg under [extruder]:\npressure_advance: 0.05\n"},
        {"RepRapFirmware",
         "Calculated K-factor = 0.05\nRepRapFirmware, in the console:\n"
         "M572 D0 S0.05\nRepRapFirmware, in config.g, to keep it:\nM572 D0 S0.05\n"},
        {"klipper",
         "Calculated K-factor = 0.05\nMarlin, in the console (M500 stores it in EEPROM):\n"
         "M900 K0.05\nM500\n"},
    };
    for (const auto& c : cases) {
        SettingClass config;
        config.firmware = c.firmware;
        EXPECT_EQ(k_factor_report(0.05, firmware_of(config)), c.report) << c.firmware;
    }
}

}  // namespace
}  // namespace zelvoth
