/*
 * Decides step by step whether band marks are printed. Each early return leaves layers at 0 and
 * records the first reason in missing. missing_marks turns that reason into the clause the summary
 * and the preview show.
 */
#include "printed_band_marks.h"

#include "number_forms.h"

namespace zelvoth {

PrintedBandMarks printed_band_marks(const ProgramFigures& figures, const SettingClass& config) {
    PrintedBandMarks marks;
    // With band_marks off, the default missing value, not_asked, is kept.
    if (!config.band_marks) {
        return marks;
    }
    if (figures.pattern_layers == 0) {
        marks.missing = MarksMissing::no_pattern_layers;
        return marks;
    }
    // site is filled only from here on, so it is read only when band_marks is on and the wall has
    // layers.
    marks.site = band_mark_site(config);
    if (!marks.site.positive) {
        marks.missing = MarksMissing::not_positive;
        return marks;
    }
    // With layers to mark and a wall of positive sizes, only the room is left.
    marks.layers = BandMarks(config).layers();
    // Zero marked layers here can only mean the site lacks room.
    marks.missing = marks.layers > 0 ? MarksMissing::no : MarksMissing::no_room;
    return marks;
}

std::string missing_marks(const PrintedBandMarks& marks) {
    switch (marks.missing) {
        case MarksMissing::no_pattern_layers:
            return "the wall has no layers";
        case MarksMissing::not_positive:
            return "the wall's size and the line width must be above 0";
        case MarksMissing::no_room:
        case MarksMissing::not_asked:
        case MarksMissing::no:
            break;
    }
    // The no_room clause is built after the switch, from the site's clearance.
    return "its right side is too short, a mark would stand only " + mm_text(marks.site.clearance) +
           " mm from the corner and from the speed change, less "
           "than the " +
           mm_text(band_mark_least_clearance) + " mm it needs";
}

// For example 1 gives "layer" and 3 gives "3 layers".
std::string marked_layers_text(std::uint64_t layers) {
    return layers == 1 ? std::string("layer") : std::to_string(layers) + " layers";
}

}  // namespace zelvoth
