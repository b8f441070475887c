#include "k_factor_report.h"

#include <cmath>

#include "gcode_lines.h"
#include "k_calculator.h"
#include "number_forms.h"
#include "value_text.h"

namespace zelvoth {

KAtHeight k_at_measured_height(const SettingClass& config, std::string_view height_text) {
    const std::optional<double> height = read_real(height_text);
    if (!height) {
        return {std::nullopt,
                "the height \"" + std::string(height_text) + "\" does not read as a number"};
    }
    const double layers_per_k = static_cast<double>(config.layers_per_k);
    const std::optional<double> k =
        k_at_height(*height, config.k_start, config.def_layer, config.k_step, layers_per_k);
    if (!k) {
        if (config.def_layer * layers_per_k == 0.0) {
            return {std::nullopt, "def_layer x layers_per_k is 0", *height};
        }
        return {std::nullopt, "height / (def_layer x layers_per_k) is not finite", *height};
    }
    if (!std::isfinite(*k)) {
        return {std::nullopt, "the K-factor comes out as " + roundtrip_text(*k), *height};
    }
    return {k, "", *height};
}

std::string height_off_the_wall(double height, const ProgramFigures& figures) {
    const std::optional<double> top = wall_height(figures);
    if (!top) {
        return "these settings print no wall";
    }
    if (height >= 0.0 && height <= *top) {
        return "";
    }
    return "the height " + roundtrip_text(height) + " mm is " + (height < 0.0 ? "below" : "above") +
           " the wall, whose heights run from 0 to " + mm_text(*top) + " mm above the base layer";
}

std::string k_factor_report(double k, std::string_view firmware) {
    const std::string text = roundtrip_text(k);
    const Firmware chosen = firmware_named(firmware);
    const std::string command = set_k_command(chosen, text);
    std::string report = "Calculated K-factor = " + text + "\n";
    switch (chosen) {
        case Firmware::Klipper:
            return report + "Klipper, in the console:\n" + command +
                   "\nKlipper, in printer.cfg under [extruder]:\npressure_advance: " + text + "\n";
        case Firmware::RepRapFirmware:
            return report + "RepRapFirmware, in the console or in config.g:\n" + command + "\n";
        case Firmware::Marlin:
            break;
    }
    return report + "Marlin, in the console (M500 stores it in EEPROM):\n" + command + "\nM500\n";
}

}  // namespace zelvoth
