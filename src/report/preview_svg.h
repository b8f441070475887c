// A picture of the calibration print on one SVG page whose user unit is one
// millimetre, so that it prints at true scale at 100 %. On the left, seen
// from above, the first pattern layer with its slow and fast stretches,
// seams and travels, and below it the base layer; on the right the wall
// seen from the front with a millimetre ruler and every K level's band,
// shaded and labelled with its K and heights.
#pragma once

#include <string>

#include "program_figures.h"
#include "settings.h"
#include "svg_canvas.h"

namespace zelvoth {

// Writes the preview of `config` to `out`. `figures` come from
// walk_program of the same record; the bands are drawn during a second
// walk, as the levels stream, so memory stays small however many K levels
// there are. Throws GcodeError when the print's size is not finite.
void write_preview(const SettingClass& config, const ProgramFigures& figures, const TextSink& out);

// Writes the preview to the file at `path`, replacing it only once complete.
// Throws FileWriteError when the file cannot be written, GcodeError as
// write_preview does.
void write_preview_file(const SettingClass& config, const ProgramFigures& figures,
                        const std::string& path);

}  // namespace zelvoth
