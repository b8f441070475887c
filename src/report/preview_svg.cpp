/*
 * Lays out and draws the true-scale preview page, in millimetres. The PreviewPage constructor
 * works out every position first: the left column of plan views and legend, then the right
 * column's side view, which is placed after the left column's width. begin() opens the canvas and
 * draws the title, the plans and the side frame. band() is then called once per K level as
 * walk_program streams them, and end() closes the canvas. Side-view page Y grows downward from the
 * bed line, so heights are turned into page positions by subtracting Z.
 */
#include "preview_svg.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "gcode_error.h"
#include "number_forms.h"
#include "preview_plan.h"
#include "printed_band_marks.h"
#include "program_blocks.h"
#include "value_text.h"
#include "wall_side.h"

namespace zelvoth {

namespace {

constexpr double margin = 10.0;
constexpr double column_gap = 20.0;
constexpr double label_pitch = 4.0;  // least distance between two band labels
// Text widths are estimated rather than measured: characters × font size × this factor, e.g. 40
// characters at 2.8 mm give 67.2 mm.
constexpr double char_width = 0.6;   // of a character, per mm of font size, generously

// The class names here are the ones passed to the canvas calls below; the ".print" stroke width is
// appended in begin() because it depends on the line width.
constexpr const char* style_sheet =
    "text { font-family: 'DejaVu Sans', Arial, sans-serif; fill: #222222; }\n"
    ".title { font-size: 6px; font-weight: bold; }\n"
    ".subtitle { font-size: 3.2px; }\n"
    ".heading { font-size: 3.6px; font-weight: bold; }\n"
    ".note { font-size: 2.6px; fill: #555555; }\n"
    ".label { font-size: 2.8px; }\n"
    ".ruler-label { font-size: 2.5px; text-anchor: end; }\n"
    ".slow { stroke: #1f5fbf; fill: none; stroke-linecap: round; }\n"
    ".fast { stroke: #e8590c; fill: none; stroke-linecap: round; }\n"
    ".base { stroke: #a0a0a0; fill: none; }\n"
    ".travel { stroke: #555555; stroke-width: 0.3px; stroke-dasharray: 1.5 1; fill: none; }\n"
    ".seam { stroke: #c00000; stroke-width: 0.4px; fill: none; }\n"
    ".swatch-slow { fill: #1f5fbf; }\n"
    ".swatch-fast { fill: #e8590c; }\n"
    ".ruler { stroke: #222222; stroke-width: 0.2px; }\n"
    ".bed { stroke: #222222; stroke-width: 0.4px; }\n"
    ".base-side { fill: #8c8c8c; }\n"
    ".band-even { fill: #b8d0ec; stroke: #6f8fb8; stroke-width: 0.1px; }\n"
    ".band-odd { fill: #f2d3a2; stroke: #b8925f; stroke-width: 0.1px; }\n"
    ".arrow { stroke: #111111; stroke-width: 0.35px; fill: none; stroke-linecap: round; }\n"
    ".leader { stroke: #888888; stroke-width: 0.15px; fill: none; }\n";

// Added only when the print has band marks.
constexpr const char* band_mark_style =
    ".mark { stroke: #7b2cbf; fill: none; stroke-linecap: butt; }\n"
    ".swatch-mark { fill: #7b2cbf; }\n"
    ".band-mark { fill: #7b2cbf; }\n";

double text_width(std::size_t characters, double font_size) {
    return static_cast<double>(characters) * font_size * char_width;
}

// Used both to draw each band's label and, in lay_out_side_view, to estimate the widest label when
// sizing the page.
std::string band_label(const std::string& k_text, double bottom, double top) {
    return "K " + k_text + "   Z " + mm_text(bottom) + " to " + mm_text(top) + " mm";
}

// Ruler steps: a tick every mm and a number every 5 mm on an ordinary
// wall, coarser on a tall one so the ruler stays a few hundred ticks.
struct RulerSteps {
    double tick;
    double number;
};

// Worked steps: height 40 gives tick 1 and a number every 5; height 300 gives tick 1 and a number
// every 10 (300 > 100); height 1200 gives tick 10 (1200 > 500) and a number every 100 (120 > 100).
RulerSteps ruler_steps(double height) {
    double tick = 1.0;
    while (height / tick > 500) {
        tick *= 10;
    }
    return {tick, height / tick > 100 ? tick * 10 : tick * 5};
}

// A non-finite figure would spread through the layout into the page size, so the size is checked
// before anything is drawn.
void require_finite(std::initializer_list<double> values) {
    for (double v : values) {
        if (!std::isfinite(v)) {
            throw GcodeError("cannot draw the preview: the print's size is not a finite number");
        }
    }
}

class PreviewPage {
public:
    // marked_ reads printed_marks_, which is declared before it, so it is already set.
    // lay_out_plans must run before lay_out_side_view, because the side view is placed from
    // left_width_ and the page height is taken from left_bottom_.
    PreviewPage(const SettingClass& config, const ProgramFigures& figures, Canvas& canvas)
        : config_(config),
          figures_(figures),
          canvas_(canvas),
          marks_(config),
          printed_marks_(printed_band_marks(figures, config)),
          marked_(printed_marks_.layers > 0) {
        lay_out_plans();
        lay_out_side_view();
        require_finite({page_width_, page_height_, y_bed_});
    }

    void begin() {
        // Beads are drawn as wide as the line width.
        canvas_.open(page_width_, page_height_,
                     std::string(style_sheet) + (marked_ ? band_mark_style : "") +
                         ".print { stroke-width: " + mm_text(std::fabs(config_.def_line_width)) +
                         "px; }\n");
        draw_title();
        draw_plans();
        draw_side_frame();
    }

    // Levels without layers return before drawn_bands_ is advanced, so the even/odd shading and
    // the label index count only drawn bands, matching levels_with_layers in label_centre.
    void band(const KLevel& level) {
        if (!level.has_layers()) {
            return;
        }
        const bool even = drawn_bands_ % 2 == 0;
        // Page Y grows downward, so top is the smaller value and bottom - top is the band's height
        // in mm.
        const double top = y_of_z(level.top_z);
        const double bottom = y_of_z(level.bottom_z);
        canvas_.open_group("k-band", "k", level.k_text);
        canvas_.rect(x_of_side(wall_.min_x), top, wall_.max_x - wall_.min_x, bottom - top,
                     even ? "band-even" : "band-odd");
        if (marked_) {
            draw_band_mark(level);
        }
        const double middle = (top + bottom) / 2;
        const double label_y = label_centre(drawn_bands_, middle);
        // The leader runs from just right of the wall's reach (marks included) to 1 mm short of
        // the label text.
        canvas_.line(x_of_side(wall_reach_) + 0.5, middle, label_x_ - 1.0, label_y, "leader");
        canvas_.text(label_x_, label_y + 1.0, band_label(level.k_text, level.bottom_z, level.top_z),
                     "label");
        canvas_.close_group();
        ++drawn_bands_;
    }

    void end() { canvas_.close(); }

private:
    // The level's mark seen from the front: a tick standing out of the
    // wall's right face, from the bottom of the level up through its marked
    // layers, as long as the mark's bead.
    void draw_band_mark(const KLevel& level) {
        // One page unit is 1 mm in Z as well, so the mark's height on the page is simply its Z
        // span.
        const MarkSide mark = band_mark_side(level, marks_, config_);
        const double left = x_of_side(mark.left);
        const double right = x_of_side(mark.right);
        canvas_.rect(left, y_of_z(mark.top_z), right - left, mark.top_z - mark.bottom_z,
                     "band-mark");
    }

    // Left column: the first pattern layer, its legend, then the base layer.
    void lay_out_plans() {
        // An empty plan box still reserves a 60 × 20 mm area. The pattern plan sits 8 mm below the
        // content top, the legend 8 mm below that plan, and the base plan 12 mm below the legend.
        plan_box_ = plan_extents(figures_);
        const double plan_width = plan_box_.empty ? 60.0 : plan_box_.max_x - plan_box_.min_x;
        const double plan_height = plan_box_.empty ? 20.0 : plan_box_.max_y - plan_box_.min_y;
        left_width_ = std::max(plan_width, 120.0);
        pattern_frame_ = {margin, content_top_ + 8.0, plan_box_};
        legend_top_ = pattern_frame_.top + plan_height + 8.0;
        base_frame_ = {margin, legend_top_ + legend_height(marked_) + 12.0, plan_box_};
        left_bottom_ = base_frame_.top + plan_height + 6.0;
    }

    // Right column: ruler, wall, leaders and labels. The labels sit beside
    // their bands when the bands are tall enough, otherwise they spread
    // evenly around the wall's middle and leaders join them to their bands.
    void lay_out_side_view() {
        const WallSide wall = wall_side(figures_, marks_, marked_);
        wall_ = wall.bands;
        wall_reach_ = wall.reach;
        side_ = wall.side;
        // The ruler reaches a whole mm at least 1, covering the base even if it stands higher than
        // the wall, e.g. top_z 23.4 gives 24.
        z_top_ = std::max(1.0, std::ceil(std::max(figures_.top_z, figures_.base_z)));
        steps_ = ruler_steps(z_top_);

        const double bands = static_cast<double>(figures_.levels_with_layers);
        const double band_span = figures_.top_z - figures_.base_z;
        // Labels spread when bands average less than 4 mm tall. For example, 20 bands over 30 mm
        // give 1.5 mm per band, so the labels spread and reach 20 × 4 / 2 = 40 mm each way from
        // the middle.
        spread_labels_ = bands > 0 && band_span / bands < label_pitch;
        // Where the labels reach above and below the wall's middle.
        const double label_half = spread_labels_ ? bands * label_pitch / 2 : 0.0;
        const double middle_z = (figures_.base_z + figures_.top_z) / 2;
        // Continuing that example with base_z 0.2, top_z 30.2 and z_top_ 31: middle_z is 15.2,
        // above_bed is max(37, 55.2) = 55.2 and below_bed is max(14, 40 − 15.2 + 2) = 26.8.
        const double above_bed = std::max(z_top_ + 6.0, middle_z + label_half);
        const double below_bed = std::max(14.0, label_half - middle_z + 2.0);

        side_left_ = margin + left_width_ + column_gap;
        const double side_top = content_top_ + 8.0;
        y_bed_ = side_top + above_bed;
        wall_left_ = side_left_ + 14.0;
        // Spread labels sit further right, leaving room for the slanted leaders.
        label_x_ = x_of_side(side_.max_x) + (spread_labels_ ? 16.0 : 6.0);
        // The longest label is estimated from the longer of the first and last K text, with top_z
        // standing for both heights.
        const std::string& wider_k =
            figures_.first_k.size() > figures_.last_k.size() ? figures_.first_k : figures_.last_k;
        const std::string longest = band_label(wider_k, figures_.top_z, figures_.top_z);
        // The page is as wide as the further of the longest label's right end and the heading's
        // right end, plus the margin.
        page_width_ = std::max(label_x_ + text_width(longest.size(), 2.8),
                               side_left_ + text_width(side_heading().size(), 3.6)) +
                      margin;
        page_height_ = std::max(left_bottom_, y_bed_ + below_bed) + margin;
    }

    double x_of_side(double x) const { return wall_left_ + (x - side_.min_x); }
    double y_of_z(double z) const { return y_bed_ - z; }

    // Spread labels are 4 mm apart, centred on the wall's middle, the first band's label lowest.
    // With 20 bands, index 0 gets offset 9.5, i.e. 38 mm below the middle, and index 19 gets 38 mm
    // above it.
    double label_centre(std::uint64_t index, double band_middle) const {
        if (!spread_labels_) {
            return band_middle;
        }
        const double middle = y_of_z((figures_.base_z + figures_.top_z) / 2);
        const double offset =
            static_cast<double>(figures_.levels_with_layers - 1) / 2 - static_cast<double>(index);
        return middle + offset * label_pitch;
    }

    std::string side_heading() const {
        return "The wall from the front, true scale (Z on the machine, z_offset " +
               mm_text(config_.z_offset) + " mm)";
    }

    void draw_title() {
        canvas_.text(margin, margin + 6.0, "Zelvoth K-factor test print", "title");
        // When k_levels is 0 the subtitle reads "no K levels" instead of a K range.
        std::string levels = figures_.k_levels == 0
                                 ? "no K levels"
                                 : "K " + figures_.first_k + " to " + figures_.last_k + " in " +
                                       std::to_string(figures_.k_levels) + " levels";
        canvas_.text(margin, margin + 12.0,
                     levels + ", " + std::to_string(figures_.pattern_layers) +
                         " pattern layers, firmware " + config_.firmware + ", " +
                         config_.kinematics + ". Printed at 100 %, one unit of this page is 1 mm.",
                     "subtitle");
        // The note is drawn only when user_gcode_named returns text.
        const std::string user_gcode = user_gcode_named(config_);
        if (!user_gcode.empty()) {
            canvas_.text(
                margin, margin + 16.5,
                "Your " + user_gcode + " go into the G-code as given; they are not drawn here.",
                "note");
        }
    }

    void draw_plans() {
        const LayerMoves& pattern = figures_.first_pattern_layer;
        canvas_.text(margin, pattern_frame_.top - 3.0,
                     pattern.moves.empty() ? "First pattern layer: none"
                                           : "First pattern layer at Z " + mm_text(pattern.z) +
                                                 " mm, seen from above",
                     "heading");
        // The mark is looked up only when the print has marks; otherwise draw_plan gets none.
        const std::optional<BandMark> mark = marked_ ? marks_.at(1, 0) : std::optional<BandMark>();
        const FeedPair feeds = draw_plan(canvas_, pattern, pattern_frame_, PlanLook::speeds, mark);
        draw_legend(canvas_, feeds, margin, legend_top_, marked_);

        const LayerMoves& base = figures_.base_layer;
        canvas_.text(
            margin, base_frame_.top - 3.0,
            base.moves.empty() ? "Base layer: none" : "Base layer at Z " + mm_text(base.z) + " mm",
            "heading");
        // The base layer is drawn in grey, so its feeds are ignored and it gets no legend.
        draw_plan(canvas_, base, base_frame_, PlanLook::plain);
        if (!figures_.base_footprint.empty) {
            const Extents& f = figures_.base_footprint;
            // Placed 1 mm above left_bottom_, under the base plan.
            canvas_.text(margin, left_bottom_ - 1.0,
                         "Footprint X " + mm_text(f.min_x) + " to " + mm_text(f.max_x) + ", Y " +
                             mm_text(f.min_y) + " to " + mm_text(f.max_y) + " mm (" +
                             mm_text(f.max_x - f.min_x) + " x " + mm_text(f.max_y - f.min_y) +
                             " mm)",
                         "note");
        }
    }

    void draw_side_frame() {
        canvas_.text(side_left_, content_top_ + 4.0, side_heading(), "heading");
        draw_ruler();
        canvas_.line(x_of_side(side_.min_x) - 2.0, y_bed_, x_of_side(side_.max_x) + 2.0, y_bed_,
                     "bed");
        // The base is drawn from the bed line up to base_z, as wide as the base footprint.
        if (figures_.has_base_layer) {
            const Extents& f = figures_.base_footprint;
            canvas_.rect(x_of_side(f.min_x), y_of_z(figures_.base_z), f.max_x - f.min_x,
                         figures_.base_z, "base-side");
            canvas_.text(x_of_side(side_.min_x), y_bed_ + 5.0,
                         "Base layer Z 0 to " + mm_text(figures_.base_z) + " mm, " +
                             mm_text(f.max_x - f.min_x) + " mm wide; wall " +
                             mm_text(wall_.max_x - wall_.min_x) + " mm wide",
                         "note");
        }
        // When band_marks is off (not_asked), no note is written at all.
        if (marked_) {
            canvas_.text(x_of_side(side_.min_x), y_bed_ + 9.0,
                         "Band marks out of the right face: " + roundtrip_text(band_mark_length) +
                             " mm at each K level's first " + marked_layers_text(marks_.layers()) +
                             ", " + roundtrip_text(band_mark_long_length) + " mm every " +
                             std::to_string(band_mark_long_every) + "th level",
                         "note");
        } else if (printed_marks_.missing != MarksMissing::not_asked) {
            canvas_.text(x_of_side(side_.min_x), y_bed_ + 9.0,
                         "No band marks: " + missing_marks(printed_marks_) + ".", "note");
        }
    }

    void draw_ruler() {
        const double x = side_left_ + 10.0;
        canvas_.open_group("ruler");
        canvas_.line(x, y_of_z(0.0), x, y_of_z(z_top_), "ruler");
        // The tick steps are whole numbers (1, 10, 100…), so each z is a whole number and the fmod
        // tests below are exact. With tick 1 and a number every 10, z = 5 gets the 2 mm half tick;
        // with a number every 5, half ticks fall on 2.5 and never match.
        const auto ticks = static_cast<std::uint64_t>(std::floor(z_top_ / steps_.tick));
        for (std::uint64_t i = 0; i <= ticks; ++i) {
            const double z = static_cast<double>(i) * steps_.tick;
            const bool numbered = std::fmod(z, steps_.number) == 0.0;
            const bool half = !numbered && std::fmod(z, steps_.number / 2) == 0.0;
            canvas_.line(x - (numbered ? 3.0 : half ? 2.0 : 1.2), y_of_z(z), x, y_of_z(z), "ruler");
            if (numbered) {
                canvas_.text(x - 3.5, y_of_z(z) + 0.9, fixed_text(z, 0), "ruler-label");
            }
        }
        canvas_.text(x - 3.5, y_of_z(z_top_) - 3.0, "mm", "ruler-label");
        canvas_.close_group();
    }

    // The content starts below the title lines at margin + 6, + 12 and + 16.5.
    static constexpr double content_top_ = margin + 20.0;

    const SettingClass& config_;
    const ProgramFigures& figures_;
    Canvas& canvas_;
    const BandMarks marks_;
    const PrintedBandMarks printed_marks_;
    const bool marked_;  // the print has band marks

    Extents plan_box_;
    PlanFrame pattern_frame_;
    PlanFrame base_frame_;
    double left_width_ = 0.0;
    double legend_top_ = 0.0;
    double left_bottom_ = 0.0;

    Extents wall_;             // X range of the bands
    double wall_reach_ = 0.0;  // right end of the wall's beads, band marks included
    Extents side_;             // X range of everything in the side view
    double z_top_ = 1.0;
    RulerSteps steps_{1.0, 5.0};
    bool spread_labels_ = false;
    double side_left_ = 0.0;
    double wall_left_ = 0.0;
    double label_x_ = 0.0;
    double y_bed_ = 0.0;
    double page_width_ = 0.0;
    double page_height_ = 0.0;
    // Drives the band shading alternation and the spread label order.
    std::uint64_t drawn_bands_ = 0;
};

}  // namespace

// `figures` must come from a walk of the same config, since the layout is built from them.
// walk_program then walks again, calling band() per level, between begin() and end().
void draw_preview(const SettingClass& config, const ProgramFigures& figures, Canvas& canvas) {
    PreviewPage page(config, figures, canvas);
    page.begin();
    walk_program(config, [&page](const KLevel& level) { page.band(level); });
    page.end();
}

void write_preview(const SettingClass& config, const ProgramFigures& figures, const TextSink& out) {
    SvgCanvas canvas(out);
    draw_preview(config, figures, canvas);
}

}  // namespace zelvoth
