// The K calculator for a measured height without the window: the same
// reading rule and calculation, and the lines that set the K-factor on the
// printer of the configured firmware.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "machine_choices.h"
#include "program_figures.h"
#include "settings.h"

namespace zelvoth {

// A K, or why there is none.
struct KAtHeight {
    std::optional<double> k;
    std::string failure;
    double height = 0.0;  // as read, when it reads
};

// Reads `height_text` by the real reading rule and applies the K
// calculator with k_start, k_step, def_layer and layers_per_k of `config`.
// Fails where the window shows "Error calculating K-factor", and also for a
// K that is not finite, which no printer takes.
KAtHeight k_at_measured_height(const SettingClass& config, std::string_view height_text);

// Why `height` is no height of the wall of the walked program, or "" when
// it is one: from 0, the top of the base layer, to the top of the wall,
// both included. Off the printed wall the calculator still gives a K, one
// that no layer of the print was made with.
std::string height_off_the_wall(double height, const WalkedProgram& walked);

// "Calculated K-factor = <k>" as the window shows it (round-trip text),
// then the lines to paste for `firmware`, with the same command that sets K
// as the program writes: headings end in ':', the lines to paste stand
// alone.
std::string k_factor_report(double k, Firmware firmware);

}  // namespace zelvoth
