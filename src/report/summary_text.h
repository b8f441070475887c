// The plain-text summary of a calibration program: a table with one row per
// K level, then the totals and whether the print fits the bed.
#pragma once

#include <string>

#include "program_figures.h"
#include "settings.h"

namespace zelvoth {

// PLA, in g/cm3.
constexpr double default_filament_density = 1.24;

// The lines above the table's rows.
std::string summary_heading(const SettingClass& config);

// The row of one K level. Besides the band's machine Z it gives the
// measured heights that the K calculator turns into this level's K.
std::string summary_row(const KLevel& level, const SettingClass& config);

// Totals (lines, layers, height, filament, time) and the fit on the bed.
std::string summary_totals(const ProgramFigures& figures, const SettingClass& config,
                           double density_g_cm3);

// The program in a few words for the window's status line: its lines, its
// print time in minutes (left out when it cannot be estimated) and its
// filament's mass at the default density: "3,104 lines, 48 min, 9.6 g".
std::string program_brief(const ProgramFigures& figures, const SettingClass& config);

}  // namespace zelvoth
