// A picture of the calibration print drawn in millimetres, so that it
// prints at true scale at 100 %: one SVG page, or PDF pages of home paper. On the left, seen
// from above, the first pattern layer with its slow and fast stretches,
// seams and travels, and below it the base layer; on the right the wall
// seen from the front with a millimetre ruler and every K level's band,
// shaded and labelled with its K and heights.
#pragma once

#include "canvas.h"
#include "program_figures.h"
#include "settings.h"
#include "svg_canvas.h"
#include "text_sink.h"

namespace zelvoth {

// Draws the preview of `config` on `canvas`, from open() to close().
// `figures` come from walk_program of the same record; the bands are drawn
// during a second walk, as the levels stream, so memory stays small however
// many K levels there are. Throws GcodeError when the print's size is not
// finite.
void draw_preview(const SettingClass& config, const ProgramFigures& figures, Canvas& canvas);

// Writes the preview of `config` as an SVG document to `out`, as
// draw_preview does.
void write_preview(const SettingClass& config, const ProgramFigures& figures, const TextSink& out);

}  // namespace zelvoth
