#include "perimeter_text.h"

#include "gcode_lines.h"

namespace zelvoth {

namespace {

// X and Y texts hold no "Z", so the first " Z" starts the Z field, which
// runs to the next blank.
LineWithZ find_z(std::string line) {
    const std::size_t z_at = line.find(" Z") + 2;
    const std::size_t z_size = line.find(' ', z_at) - z_at;
    return {std::move(line), z_at, z_size};
}

}  // namespace

PerimeterText::PerimeterText(const Perimeter& perimeter, Extruder& extruder, const FeedRate& travel,
                             const FeedRate& slow, const FeedRate& fast) {
    const Position seam{perimeter.seam.x, perimeter.seam.y, 0.0};
    std::string line;
    append_G0(line, seam, travel);
    lines_[0] = find_z(line);
    extruder.e = 0.0;
    for (std::size_t i = 0; i < perimeter_move_count; ++i) {
        const PerimeterMove& move = perimeter.moves[i];
        line.clear();
        append_G1(line, moveabs(seam, {move.target.x, move.target.y}),
                  extruder.extrude(move.length), move.fast ? fast : slow);
        lines_[i + 1] = find_z(line);
    }
}

void PerimeterText::set_z(std::string_view z_text) {
    for (LineWithZ& line : lines_) {
        if (line.z_size == z_text.size()) {
            // Most layers: a Z of as many digits as the last one, copied over it.
            z_text.copy(line.text.data() + line.z_at, z_text.size());
        } else {
            line.text.replace(line.z_at, line.z_size, z_text);
            line.z_size = z_text.size();
        }
    }
}

}  // namespace zelvoth
