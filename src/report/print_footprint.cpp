#include "print_footprint.h"

#include "number_forms.h"
#include "printed_band_marks.h"

namespace zelvoth {

namespace {

// mm to the micrometre without trailing zeros: "2.3", "0.015", "4".
std::string short_mm_text(double value) {
    std::string text = mm_text(value);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') {
        text.pop_back();
    }
    return text;
}

}  // namespace

PrintFootprint print_footprint(const ProgramFigures& figures, const SettingClass& config) {
    PrintFootprint footprint{figures.base_footprint, false};
    if (!footprint.extents.empty && printed_band_marks(figures, config).layers > 0) {
        footprint.extents.add(figures.wall_footprint);
        footprint.with_marks = true;
    }
    return footprint;
}

std::optional<FootprintRoom> print_room(const ProgramFigures& figures, const SettingClass& config) {
    return bed_shape(config).footprint_room(print_footprint(figures, config).extents,
                                            config.bed_size);
}

std::optional<std::string> print_off_bed(const SettingClass& config) {
    const std::optional<FootprintRoom> room = print_room(walk_program(config), config);
    if (!room || !(room->room < 0.0)) {
        return std::nullopt;
    }
    return "The print reaches " + short_mm_text(-room->room) + " mm beyond the bed's " +
           room->edge + " edge.";
}

}  // namespace zelvoth
