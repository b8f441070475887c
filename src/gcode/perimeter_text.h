// The lines of a perimeter, made once and written on every pattern layer.
#pragma once

#include <array>
#include <string>

#include "gcode/extruder.h"
#include "gcode/feed_rate.h"
#include "gcode/perimeter.h"

namespace zelvoth {

// A travel or extruding line cut around its Z value: "G1 X75.500 Y152.500 Z"
// and " E1.39693 F1200.0\n".
struct LineAroundZ {
    std::string head;
    std::string tail;
};

// Every perimeter starts at its seam with the extrusion counter reset to 0,
// so its lines differ from layer to layer only in Z. They are made once with
// G0 and G1, and each layer fills in its own Z text.
struct PerimeterText {
    LineAroundZ travel;  // to the seam point
    std::array<LineAroundZ, 11> moves;
};

// Resets `extruder` and runs it along the perimeter to make its lines.
PerimeterText make_perimeter_text(const Perimeter& perimeter, Extruder& extruder, const FeedRate& travel,
                                  const FeedRate& slow, const FeedRate& fast);

// Appends `line` with `z_text` in its Z field.
void append_line_at_z(std::string& out, const LineAroundZ& line, std::string_view z_text);

}  // namespace zelvoth
