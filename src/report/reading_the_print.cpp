/*
 * Builds the text of Help > Reading the print from sections joined in a fixed order.
 * walk_for_reading walks the program once and collects the table's rows and the picture's levels
 * as each K level completes; the text and the measured-height line are then made from that walk
 * and the height text, so a changed height needs no new walk. Each section states what it lacks
 * when the settings make no program.
 */
#include "reading_the_print.h"

#include <cstdint>
#include <optional>
#include <utility>

#include "ascii_text.h"
#include "band_marks.h"
#include "k_factor_report.h"
#include "machine_choices.h"
#include "number_forms.h"
#include "printed_band_marks.h"
#include "program_blocks.h"
#include "program_figures.h"
#include "table_columns.h"
#include "value_text.h"

namespace zelvoth {

namespace {

constexpr std::size_t text_width = 78;

// `text` filled into lines of at most text_width characters, broken at
// white space; a word longer than a line stands alone. Any run of white
// space, tabs and line breaks included, becomes one blank, so a message
// quoting the user's text cannot break the layout.
std::string paragraph(std::string_view text) {
    // line is the length of the output line being filled.
    std::string out;
    std::size_t line = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (is_ascii_space(text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !is_ascii_space(text[end])) {
            ++end;
        }
        const std::string_view word = text.substr(i, end - i);
        // Width 78: a line at 75 characters and a 3-letter word give 75 + 1 + 3 = 79, so the word
        // starts a new line. Testing line > 0 keeps an over-long word alone on its own line rather
        // than leaving an empty line before it.
        if (line > 0 && line + 1 + word.size() > text_width) {
            out += '\n';
            line = 0;
        }
        if (line > 0) {
            out += ' ';
            ++line;
        }
        out += word;
        line += word.size();
        i = end;
    }
    // Empty text gives "", so no stray blank line appears.
    return out.empty() ? out : out + "\n";
}

std::string heading(const char* title) {
    return std::string(title) + "\n";
}

std::string level_row(const KLevel& level, const SettingClass& config) {
    // Widths 7 and 8 line up with the header written in table_section.
    return pad_left(std::to_string(level.number), 7) + "  " + pad_right(level.k_text, 8) + "  " +
           calculator_heights(level.number, config) + "\n";
}

std::string what_to_look_for(const SettingClass& config) {
    const std::int64_t layers = config.layers_per_k;
    // layers_per_k 1 gives "every layer", 3 gives "every 3 layers", and 0 or below gives "every
    // few layers".
    const std::string every = layers == 1  ? "every layer"
                              : layers > 1 ? "every " + std::to_string(layers) + " layers"
                                           : "every few layers";
    return heading("What to look for") +
           paragraph("Above the base layer the wall is printed in levels of K: " + every +
                     " the K-factor steps up by " + roundtrip_text(config.k_step) +
                     ", from the bottom of the wall to its top. Each layer switches between slow "
                     "and fast stretches along every side, so each level shows how its K copes "
                     "with the speed changes.") +
           "\n" +
           paragraph(
               "Find the band where the wall looks best: its corners neither bulge nor round "
               "off, the flow stays even across the speed changes (no thick blob where the speed "
               "drops, no thin gap where it rises) and the seam is hardly visible.") +
           "\n" +
           paragraph(
               "K too low: bulging corners and blobs at the speed changes. K too high: gaps and "
               "thin lines at the speed changes, thin or rounded corners.") +
           "\n" +
           paragraph(
               "With calipers, measure the height of the middle of the best band from the top "
               "of the base layer (the first layer), not from the bed. Type it into the height "
               "field of the window, which shows the K of that height.");
}

std::string band_marks_section(const SettingClass& config, const ReadingWalk& walk) {
    if (!config.band_marks) {
        return heading("Band marks") +
               paragraph(
                   "Band marks are off. Calibration > Band marks adds them to the next print.");
    }
    // With band_mark_long_every 5, the text reads "levels 5, 10, 15 and so on".
    const std::string every = std::to_string(band_mark_long_every);
    std::string text =
        heading("Band marks") +
        paragraph("Short spurs of " + roundtrip_text(band_mark_length) +
                  " mm stick out of the right side of the wall (towards +X) at the start of "
                  "every level of K, and a longer one of " +
                  roundtrip_text(band_mark_long_length) + " mm at levels " + every + ", " +
                  std::to_string(2 * band_mark_long_every) + ", " +
                  std::to_string(3 * band_mark_long_every) +
                  " and so on. Count the spurs from the bottom: the first one stands on the "
                  "wall's first layer and marks level 1, and the best band belongs to the level "
                  "of the last spur below it. Marks can be missing when the wall is too small for "
                  "them.");
    // Without a program the site's items may be missing; the table says why.
    if (!walk.figures) {
        return text;
    }
    // Tells how many layers of each level carry a spur, or why these settings give none.
    const PrintedBandMarks marks = printed_band_marks(*walk.figures, config);
    if (marks.layers == 0) {
        return text + "\n" +
               paragraph("With these settings the wall has no marks: " + missing_marks(marks) +
                         ".");
    }
    return text + "\n" +
           paragraph("With these settings each level's spur stands on its first " +
                     marked_layers_text(marks.layers) + ".");
}

std::string table_section(const SettingClass& config, const ReadingWalk& walk) {
    std::string text = heading("The levels of K of these settings");
    if (!walk.figures) {
        return text +
               paragraph("These settings make no program, so there is no table: " + walk.failure);
    }
    const std::uint64_t levels = walk.figures->k_levels;
    // The walk succeeded, but no K command came after printing began.
    if (levels == 0) {
        return text + paragraph("These settings print no levels of K.");
    }
    text += paragraph(
        "Each row gives a level, its K as the G-code sets it, and the measured heights in mm, "
        "from the top of the base layer, that the window turns into that K. A height on the line "
        "between two levels gives the K of the upper one.");
    // When the window can turn no height into a K, the rows show "-" and this line explains why.
    if (!calculator_level_height(config)) {
        text += paragraph(
            "With def_layer x layers_per_k not above 0 the window turns no height into a "
            "level's K, so the heights show \"-\".");
    }
    // A blank line, then a header whose column widths match level_row.
    text += "\n" + pad_left("level", 7) + "  " + pad_right("K", 8) + "  measured height\n";
    text += walk.rows;
    // rows hold only the first reading_table_most_rows levels: with 205 levels the line reads "...
    // 5 more levels, up to level 205 with K" and the last K as written.
    if (levels > reading_table_most_rows) {
        const std::uint64_t more = levels - reading_table_most_rows;
        text += "    ... " + std::to_string(more) + (more == 1 ? " more level" : " more levels") +
                ", up to level " + std::to_string(levels) + " with K " + walk.figures->last_k +
                "\n";
    }
    return text;
}

std::string after_the_print_section(const SettingClass& config, const ReadingWalk& walk) {
    if (!walk.figures) {
        // With no figures the section is left out; otherwise it ends with its own blank line
        // before the next section.
        return "";
    }
    return heading("After the print") +
           paragraph("The print ends with this left set on the printer: " +
                     left_set_values(config, last_k_written(*walk.figures)) +
                     ". The lines below, for the K of your measured height, set the K you "
                     "choose.") +
           "\n";
}

std::string measured_k_section(const SettingClass& config, std::string_view measured_height,
                               const ReadingWalk& walk) {
    std::string text = heading("The K of your measured height");
    // The checks run in the same order as in measured_height_line, so the picture draws a line
    // only for a height whose K the text reports.
    if (trim_ascii_space(measured_height).empty()) {
        return text + paragraph("Type the measured height into the height field first.");
    }
    const KAtHeight result = k_at_measured_height(config, measured_height);
    if (!result.k) {
        return text + paragraph("Error calculating K-factor: " + result.failure);
    }
    // A K that computes but whose height lies off the printed wall is reported as an error, not as
    // a result.
    const std::string off_the_wall = height_off_the_wall(result.height, walk);
    if (!off_the_wall.empty()) {
        return text + paragraph("Error calculating K-factor: " + off_the_wall);
    }
    return text + k_factor_report(*result.k, firmware_of(config));
}

}  // namespace

ReadingWalk walk_for_reading(const SettingClass& config) {
    std::string rows;
    WallDrawing drawing(config);
    // The callback runs during the walk, once for each completed level, and fills rows and the
    // drawing by reference.
    WalkedProgram walked = try_walk_program(config, [&](const KLevel& level) {
        if (level.number <= reading_table_most_rows) {
            rows += level_row(level, config);
        }
        drawing.add_level(level);
    });
    // The drawing is finished only when the walk produced figures.
    if (walked.figures) {
        drawing.finish(*walked.figures);
    }
    return {std::move(walked), std::move(rows), std::move(drawing)};
}

std::string reading_the_print(const SettingClass& config, const ReadingWalk& walk,
                              std::string_view measured_height) {
    // Sections are separated by blank lines; after_the_print_section supplies its own separator or
    // nothing at all.
    return what_to_look_for(config) + "\n" + band_marks_section(config, walk) + "\n" +
           table_section(config, walk) + "\n" + after_the_print_section(config, walk) +
           measured_k_section(config, measured_height, walk);
}

std::string reading_the_print(const SettingClass& config, std::string_view measured_height) {
    // Walks the program on each call; a window that keeps a ReadingWalk uses the other overload
    // when only the height changes.
    return reading_the_print(config, walk_for_reading(config), measured_height);
}

std::optional<HeightLine> measured_height_line(const SettingClass& config, const ReadingWalk& walk,
                                               std::string_view measured_height) {
    // Returns nullopt wherever the text shows no K: no program, no height, an unreadable height or
    // one off the wall.
    if (!walk.figures || trim_ascii_space(measured_height).empty()) {
        return std::nullopt;
    }
    const KAtHeight result = k_at_measured_height(config, measured_height);
    if (!result.k || !height_off_the_wall(result.height, walk).empty()) {
        return std::nullopt;
    }
    return HeightLine{result.height,
                      roundtrip_text(result.height) + " mm: K " + roundtrip_text(*result.k)};
}

}  // namespace zelvoth
