/*
 * Draws one layer's toolpath plan onto a Canvas through a PlanFrame, and the legend that explains
 * it. draw_plan first scans the printing moves for the slowest and fastest feed. It then draws, in
 * one group, the beads, the direction chevron and the band mark, and last the travels and seams.
 * It returns the feeds so draw_legend can label its swatches, and legend_height gives the room
 * that legend needs. plan_extents gives the area to fit, with room for the seam circles.
 */
#include "preview_plan.h"

#include <algorithm>
#include <cmath>

#include "feed_rate.h"
#include "value_text.h"

namespace zelvoth {

namespace {

constexpr double seam_radius = 1.2;
constexpr double arrow_size = 1.6;

// A chevron on the first printing move, a few millimetres past the seam,
// pointing the way the nozzle goes.
void draw_direction(Canvas& canvas, const ReadMove& m, const PlanFrame& frame) {
    // In canvas mm, after the frame's mapping.
    const double dx = frame.x(m.to.x) - frame.x(m.from.x);
    const double dy = frame.y(m.to.y) - frame.y(m.from.y);
    const double length = std::hypot(dx, dy);
    // The move must be longer than 4.8 mm; the negated test also skips a zero or NaN length.
    if (!(length > 3 * arrow_size)) {
        return;
    }
    const double ux = dx / length;
    const double uy = dy / length;
    // The tip sits 8 mm along, or halfway on a short move: on a 6 mm move it is 3 mm along.
    const double along = std::min(8.0, length / 2);
    const double tip_x = frame.x(m.from.x) + ux * along;
    const double tip_y = frame.y(m.from.y) + uy * along;
    for (double side : {-1.0, 1.0}) {
        // Each arm starts one arrow_size back along the move and one arrow_size to the side, so
        // the two arms meet at the tip at a right angle.
        canvas.line(tip_x - arrow_size * (ux - side * uy), tip_y - arrow_size * (uy + side * ux),
                    tip_x, tip_y, "arrow");
    }
}

// The file writes coordinates to a micrometre.
bool same_point(const Position& read, const Corner& exact) {
    // Allows 1e-3 mm, the micrometre the file is written to.
    return std::fabs(read.x - exact.x) <= 1e-3 && std::fabs(read.y - exact.y) <= 1e-3;
}

std::string feed_words(double feed) {
    // Feed is per minute: F1800 also shows as 30 mm/s.
    return "F" + roundtrip_text(feed) + " (" + roundtrip_text(feed / seconds_per_minute) + " mm/s)";
}

}  // namespace

Extents plan_extents(const ProgramFigures& figures) {
    Extents box = figures.base_footprint;
    box.add(figures.wall_footprint);
    for (const LayerMoves* layer : {&figures.base_layer, &figures.first_pattern_layer}) {
        for (const ReadMove& m : layer->moves) {
            // A move whose start is unknown has no from point to draw or fit.
            if (!m.start_known) {
                continue;
            }
            // Seam radius plus half a millimetre, so a circle at a move's end still fits.
            box.add(m.from, seam_radius + 0.5);
            box.add(m.to, seam_radius + 0.5);
        }
    }
    return box;
}

FeedPair draw_plan(Canvas& canvas, const LayerMoves& layer, const PlanFrame& frame, PlanLook look,
                   const std::optional<BandMark>& mark) {
    FeedPair feeds;
    for (const ReadMove& m : layer.moves) {
        if (m.kind != MoveKind::print) {
            continue;
        }
        // The first printing move seeds both ends; later ones widen them.
        feeds.slow = feeds.count ? std::min(feeds.slow, m.feed) : m.feed;
        feeds.fast = feeds.count ? std::max(feeds.fast, m.feed) : m.feed;
        ++feeds.count;
    }
    auto draw = [&](const ReadMove& m, const char* css_class) {
        canvas.line(frame.x(m.from.x), frame.y(m.from.y), frame.x(m.to.x), frame.y(m.to.y),
                    css_class);
    };
    canvas.open_group(look == PlanLook::speeds ? "plan-speeds" : "plan-plain");
    const ReadMove* first_print = nullptr;
    for (const ReadMove& m : layer.moves) {
        if (m.kind != MoveKind::print || !m.start_known) {
            continue;
        }
        if (!first_print) {
            first_print = &m;
        }
        if (look == PlanLook::plain) {
            draw(m, "base print");
        } else {
            // "fast" only when two speeds exist; the exact comparison holds because fast was
            // copied from these same feeds.
            draw(m, m.feed == feeds.fast && feeds.fast != feeds.slow ? "fast print" : "slow print");
        }
    }
    if (look == PlanLook::speeds && first_print) {
        draw_direction(canvas, *first_print, frame);
    }
    if (mark) {
        canvas.line(frame.x(mark->from.x), frame.y(mark->from.y), frame.x(mark->to.x),
                    frame.y(mark->to.y), "mark print");
    }
    // Travels and seams on top of the beads, so they stay visible.
    for (const ReadMove& m : layer.moves) {
        if (m.kind != MoveKind::travel || !m.start_known) {
            continue;
        }
        draw(m, "travel");
        // No seam circle where a travel ends at the band mark's start, since the mark is drawn
        // there.
        if (look == PlanLook::speeds && !(mark && same_point(m.to, mark->from))) {
            canvas.circle(frame.x(m.to.x), frame.y(m.to.y), seam_radius, "seam");
        }
    }
    canvas.close_group();
    return feeds;
}

// The distance from one legend row to the next, in mm.
constexpr double legend_row = 5.0;

void draw_legend(Canvas& canvas, const FeedPair& feeds, double left, double top, bool mark_row) {
    canvas.open_group("legend");
    double y = top;
    auto row_text = [&](const std::string& text) {
        canvas.text(left + 12.0, y + 1.0, text, "label");
    };
    // The rows below the speed rows move down by one or two legend_row steps depending on how many
    // speeds exist.
    if (feeds.count == 0) {
        row_text("nothing printed on this layer");
    } else if (feeds.slow == feeds.fast) {
        canvas.rect(left, y - 1.0, 9.0, 2.0, "swatch-slow");
        row_text("one speed: " + feed_words(feeds.slow));
    } else {
        canvas.rect(left, y - 1.0, 9.0, 2.0, "swatch-slow");
        row_text("slow: " + feed_words(feeds.slow));
        y += legend_row;
        canvas.rect(left, y - 1.0, 9.0, 2.0, "swatch-fast");
        row_text("fast: " + feed_words(feeds.fast));
    }
    y += legend_row;
    canvas.line(left, y, left + 9.0, y, "travel");
    row_text(mark_row ? "travel, ending at a perimeter's start or a band mark"
                      : "travel, ending at a perimeter's start");
    y += legend_row;
    canvas.circle(left + 4.5, y, seam_radius, "seam");
    row_text("seam: each perimeter starts here and runs the way the arrow points");
    if (mark_row) {
        y += legend_row;
        canvas.rect(left, y - 1.0, 9.0, 2.0, "swatch-mark");
        row_text("band mark: where a K level starts, longer every " +
                 std::to_string(band_mark_long_every) + "th level");
    }
    canvas.close_group();
}

// Counts the most rows draw_legend makes, so a layer with one speed or nothing printed leaves a
// row spare.
double legend_height(bool mark_row) {
    // Slow and fast, travel, seam, and the band mark's row.
    return (mark_row ? 5 : 4) * legend_row;
}

}  // namespace zelvoth
