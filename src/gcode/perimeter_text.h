// The lines of a perimeter, made once and rewritten in place for each layer.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "extruder.h"
#include "feed_rate.h"
#include "perimeter.h"

namespace zelvoth {

// A travel or extruding line whose Z field can be rewritten.
struct LineWithZ {
    std::string text;
    std::size_t z_at;    // where the Z value starts
    std::size_t z_size;  // its current length
};

// Every perimeter starts at its seam with the extrusion counter reset to 0,
// so its lines differ from layer to layer only in Z. They are made once with
// G0 and G1; each layer then writes its Z text into them.
class PerimeterText {
public:
    // Resets `extruder` and runs it along the perimeter to make its lines.
    PerimeterText(const Perimeter& perimeter, Extruder& extruder, const FeedRate& travel,
                  const FeedRate& slow, const FeedRate& fast);
    PerimeterText() = default;

    void set_z(std::string_view z_text);
    const std::string& travel() const { return lines_[0].text; }  // to the seam point
    // The eleven extruding lines, in order.
    const std::string& move(std::size_t i) const { return lines_[i + 1].text; }

private:
    std::array<LineWithZ, 1 + perimeter_move_count> lines_;
};

}  // namespace zelvoth
