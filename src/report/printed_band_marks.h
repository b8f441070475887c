// Whether a walked program prints band marks, and why not where band_marks
// is on and it prints none, so that the summary, the preview and Reading
// the print agree.
#pragma once

#include <cstdint>
#include <string>

#include "band_marks.h"
#include "program_figures.h"
#include "settings.h"

namespace zelvoth {

enum class MarksMissing {
    no,                 // the program prints them
    not_asked,          // band_marks is off
    no_pattern_layers,  // the wall has no layers to mark
    not_positive,       // the wall's size or the line width is not above 0
    no_room,            // the site is nearer than band_mark_least_clearance to a corner
};

struct PrintedBandMarks {
    std::uint64_t layers = 0;  // marked layers per K level; 0 when none are printed
    MarksMissing missing = MarksMissing::not_asked;
    BandMarkSite site{};  // read only where band_marks is on and the wall has layers
};

PrintedBandMarks printed_band_marks(const ProgramFigures& figures, const SettingClass& config);

// Why the program prints no marks although band_marks is on, as a clause:
// "the wall has no layers". For `marks` whose missing is no_pattern_layers,
// not_positive or no_room.
std::string missing_marks(const PrintedBandMarks& marks);

// "layer" or "2 layers": the marked layers after "on its first".
std::string marked_layers_text(std::uint64_t layers);

}  // namespace zelvoth
