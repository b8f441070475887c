/*
 * Backs the command-line K calculator. It reads a measured height, computes its K with the shared
 * calculator functions, checks the height against the walked program's wall, and formats the
 * firmware lines that set that K. Each step reports failure as text rather than throwing.
 */
#include "k_factor_report.h"

#include <cmath>

#include "k_calculator.h"
#include "machine_choices.h"
#include "number_forms.h"
#include "value_text.h"

namespace zelvoth {

// KAtHeight is built as {k, failure, height}. When the text does not read, height stays 0.0.
KAtHeight k_at_measured_height(const SettingClass& config, std::string_view height_text) {
    const std::optional<double> height = read_real(height_text);
    if (!height) {
        return {std::nullopt,
                "the height \"" + std::string(height_text) + "\" does not read as a number"};
    }
    const double layers_per_k = static_cast<double>(config.layers_per_k);
    // The level count is capped at most_wall_levels and passed on as it comes, nullopt included.
    const std::optional<std::uint64_t> levels =
        k_level_count(config.k_start, config.k_end, config.k_step, most_wall_levels);
    const std::optional<double> k = k_at_wall_height(*height, config.k_start, config.def_layer,
                                                     config.k_step, layers_per_k, levels);
    // With no K, the message says whether the level height is zero or the quotient is not finite.
    if (!k) {
        if (level_height(config.def_layer, layers_per_k) == 0.0) {
            return {std::nullopt, "def_layer x layers_per_k is 0", *height};
        }
        return {std::nullopt, "height / (def_layer x layers_per_k) is not finite", *height};
    }
    // A K can still come back infinite or NaN; it is reported in round-trip text.
    if (!std::isfinite(*k)) {
        return {std::nullopt, "the K-factor comes out as " + roundtrip_text(*k), *height};
    }
    return {k, "", *height};
}

std::string height_off_the_wall(double height, const WalkedProgram& walked) {
    if (!walked.figures) {
        return "these settings make no wall: " + walked.failure;
    }
    const std::optional<double> top = wall_height(*walked.figures);
    if (!top) {
        return "these settings print no wall";
    }
    // height_off_wall returns "" for a height on the wall, so an empty result passes through as
    // "".
    const std::string off = height_off_wall(height, *top);
    return off.empty() ? "" : "the height " + roundtrip_text(height) + " mm is " + off;
}

std::string k_factor_report(double k, Firmware firmware) {
    // Every line uses the same round-trip text, so the pasted value matches the reported one.
    const std::string text = roundtrip_text(k);
    const FirmwareEntry& entry = firmware_entry(firmware);
    std::string report = "Calculated K-factor = " + text + "\n";
    report += entry.k_console_heading;
    report += "\n" + entry.set_k.with(text) + "\n";
    // The store line and the config block each appear only for firmware that has them.
    if (!entry.k_console_store.empty()) {
        report += entry.k_console_store;
        report += "\n";
    }
    if (entry.k_config) {
        report += entry.k_config->heading;
        report += "\n" + entry.k_config->line.with(text) + "\n";
    }
    return report;
}

}  // namespace zelvoth
