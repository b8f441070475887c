/*
 * Turns walked figures into the print's footprint and tells whether the program leaves the bed.
 * print_footprint widens the base layer's extents by the wall's when band marks are printed, and
 * print_room measures that footprint against the bed shape. print_off_bed works instead from
 * program_reach of the settings and reports at most one sentence: an X/Y overrun first, else a Z
 * overrun.
 */
#include "print_footprint.h"

#include "number_forms.h"
#include "printed_band_marks.h"
#include "program_reach.h"

namespace zelvoth {

namespace {

// mm to the micrometre without trailing zeros: "2.3", "0.015", "4".
std::string short_mm_text(double value) {
    // For example "2.300" becomes "2.3" after trailing zeros are erased, and "4.000" becomes "4."
    // and then "4".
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
    // The wall's extents are added only to a non-empty base footprint and only when marks are
    // printed.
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
    const ProgramReach reach = program_reach(config);
    const std::optional<FootprintRoom> room =
        bed_shape(config).footprint_room(reach.plan, config.bed_size);
    // A negative room is the overrun; its size is reported. Front and back edges quote bed_size's
    // Y entry; other edges, round included, quote the X entry.
    if (room && room->room < 0.0) {
        const std::string edge = room->edge;
        const bool y = edge == "front" || edge == "back";
        return "The print reaches " + short_mm_text(-room->room) + " mm beyond the bed's " + edge +
               " edge (bed_size " + (y ? "Y " : "X ") + short_mm_text(config.bed_size[y ? 1 : 0]) +
               (edge == "round" ? " mm across)." : " mm).");
    }
    // Z is checked only when bed_size has a third entry, and only when no X/Y overrun was found
    // above.
    if (config.bed_size.size() > 2 && reach.top_z > config.bed_size[2]) {
        return "The print reaches " + short_mm_text(reach.top_z - config.bed_size[2]) +
               " mm above the bed's height (bed_size Z " + short_mm_text(config.bed_size[2]) +
               " mm): its highest move goes to Z " + short_mm_text(reach.top_z) + " mm.";
    }
    return std::nullopt;
}

}  // namespace zelvoth
