#include "gcode/perimeter_text.h"

#include "gcode/gcode_lines.h"

namespace zelvoth {

namespace {

// X and Y texts hold no "Z", so the first " Z" starts the Z field, which
// runs to the next blank.
LineAroundZ cut_around_z(const std::string& line) {
    const std::size_t z_start = line.find(" Z") + 2;
    const std::size_t z_end = line.find(' ', z_start);
    return {line.substr(0, z_start), line.substr(z_end)};
}

}  // namespace

PerimeterText make_perimeter_text(const Perimeter& perimeter, Extruder& extruder, const FeedRate& travel,
                                  const FeedRate& slow, const FeedRate& fast) {
    const Position seam{perimeter.seam.x, perimeter.seam.y, 0.0};
    PerimeterText text;
    std::string line;
    append_G0(line, seam, travel);
    text.travel = cut_around_z(line);
    extruder.e = 0.0;
    for (std::size_t i = 0; i < perimeter.moves.size(); ++i) {
        const PerimeterMove& move = perimeter.moves[i];
        line.clear();
        append_G1(line, moveabs(seam, {move.target.x, move.target.y}), extruder.extrude(move.length),
                  move.fast ? fast : slow);
        text.moves[i] = cut_around_z(line);
    }
    return text;
}

void append_line_at_z(std::string& out, const LineAroundZ& line, std::string_view z_text) {
    out += line.head;
    out += z_text;
    out += line.tail;
}

}  // namespace zelvoth
