/*
 * Builds a to-scale side view of the calibration wall for the preview. WallDrawing first collects
 * bands through add_level, one call per K level, then takes the program's figures in finish, which
 * must run before lay_out_wall_picture reads it. Layout then turns the drawing into a WallPicture
 * of rectangles, lines and texts in picture units. It picks one scale for X and Z, flips Z so that
 * up is up, and places K labels beside the bands without overlaps. note_picture gives a picture
 * holding only one line of text.
 */
#include "wall_picture.h"

#include <algorithm>
#include <cmath>

#include "number_forms.h"
#include "printed_band_marks.h"

namespace zelvoth {

WallDrawing::WallDrawing(const SettingClass& config) : config_(config) {}

const BandMarks& WallDrawing::marks() {
    // Made on first use, once the walk has checked the record: the marks'
    // rule reads the pattern's size, which a record that makes no program
    // may not hold.
    if (!marks_) {
        marks_.emplace(config_);
    }
    return *marks_;
}

void WallDrawing::add_level(const KLevel& level) {
    if (!level.has_layers()) {
        return;
    }
    // Beyond picture_most_levels, later levels only count. The first one left out keeps its bottom
    // Z, so a single "more" band can span from there to the top.
    if (bands_.size() >= picture_most_levels) {
        if (left_out_ == 0) {
            left_out_bottom_z_ = level.bottom_z;
        }
        ++left_out_;
        return;
    }
    Band band{level.k_text, level.bottom_z, level.top_z, std::nullopt};
    // Whether the program prints marks is known once its figures are; the
    // marks' rule needs only the record, so each band keeps its mark and
    // finish drops them where none are printed.
    if (marks().layers() > 0) {
        band.mark = band_mark_side(level, marks(), config_);
    }
    bands_.push_back(std::move(band));
}

void WallDrawing::finish(const ProgramFigures& figures) {
    // The marks actually printed are known only from the figures. Without them, every mark kept by
    // add_level is dropped.
    marked_ = printed_band_marks(figures, config_).layers > 0;
    if (!marked_) {
        for (Band& band : bands_) {
            band.mark.reset();
        }
    }
    // wall_side gets marked_, so the wall's extents can take the printed marks into account.
    wall_ = wall_side(figures, marks(), marked_);
    base_footprint_ = figures.base_footprint;
    has_base_layer_ = figures.has_base_layer;
    base_z_ = figures.base_z;
    top_z_ = figures.top_z;
}

namespace {

std::string k_label(const std::string& k_text) {
    return "K " + k_text;
}

std::string more_label(std::uint64_t levels) {
    return "+ " + std::to_string(levels) + (levels == 1 ? " more level" : " more levels");
}

class Layout {
public:
    Layout(const WallDrawing& drawing, const PictureRoom& room) : drawing_(drawing), room_(room) {
        const WallSide& wall = drawing.wall();
        left_mm_ = wall.side.min_x;
        // The right edge also covers wall.reach, which can lie beyond the wall's own side.
        right_mm_ = std::max(wall.side.max_x, wall.reach);
        // The width is at least 1 mm and the height at least 0.1 mm, so the scale below never
        // divides by zero.
        const double width_mm = std::max(right_mm_ - left_mm_, 1.0);
        const double height_mm = std::max({drawing.top_z(), drawing.base_z(), 0.1});
        margin_ = room.line_height / 2;
        top_pad_ = room.line_height;
        bottom_pad_ = margin_ + 1.5 * room.line_height;
        // The horizontal room for the wall leaves two margins, a gap and the widest label.
        const double for_wall_x = room.width - 2 * margin_ - gap() - label_column();
        const double for_wall_y = room.most_height - top_pad_ - bottom_pad_;
        // One scale for both directions, the largest at which the wall fits.
        picture_.scale = std::max(std::min(for_wall_x / width_mm, for_wall_y / height_mm), 0.01);
        // SVG-style y grows downward, so the bed sits below the wall's full height and a Z maps to
        // y_bed_ − z × scale.
        y_bed_ = top_pad_ + height_mm * picture_.scale;
        label_x_ = x(right_mm_) + gap();
        picture_.width = room.width;
        picture_.height = y_bed_ + bottom_pad_;
    }

    WallPicture draw(const std::optional<HeightLine>& height) {
        draw_wall();
        std::optional<double> height_y;
        if (height) {
            // The height is measured from the top of the base layer, so the line is drawn at
            // base_z plus that height.
            height_y = y(drawing_.base_z() + height->height);
            picture_.lines.push_back(
                {x(left_mm_) - margin_, *height_y, label_x_ - gap() / 3, *height_y, Paint::height});
            picture_.texts.push_back({label_x_, *height_y, height->label, Paint::height});
        }
        label_bands(height_y);
        caption();
        return std::move(picture_);
    }

private:
    double gap() const { return room_.line_height; }

    // The widest text beside the wall.
    double label_column() const {
        double widest = room_.text_width(more_label(drawing_.bands_left_out()));
        for (const WallDrawing::Band& band : drawing_.bands()) {
            widest = std::max(widest, room_.text_width(k_label(band.k_text)));
        }
        // The height line's label, for a K of up to eight characters.
        return std::max(widest, room_.text_width("99999.999 mm: K -0.00000"));
    }

    double x(double x_mm) const { return margin_ + (x_mm - left_mm_) * picture_.scale; }
    double y(double z_mm) const { return y_bed_ - z_mm * picture_.scale; }

    void rect(double left_mm, double bottom_z, double right_mm, double top_z, Paint paint) {
        // Rectangles are stored top-left then bottom-right: the top Z gives the smaller y.
        picture_.rects.push_back({x(left_mm), y(top_z), x(right_mm), y(bottom_z), paint});
    }

    void draw_wall() {
        const Extents& base = drawing_.base_footprint();
        if (drawing_.has_base_layer()) {
            rect(base.min_x, 0.0, base.max_x, drawing_.base_z(), Paint::base);
        }
        const Extents& bands = drawing_.wall().bands;
        // Bands alternate between two paints so that neighbouring levels can be told apart.
        bool even = true;
        for (const WallDrawing::Band& band : drawing_.bands()) {
            rect(bands.min_x, band.bottom_z, bands.max_x, band.top_z,
                 even ? Paint::band_even : Paint::band_odd);
            if (band.mark) {
                rect(band.mark->left, band.mark->bottom_z, band.mark->right, band.mark->top_z,
                     Paint::mark);
            }
            even = !even;
        }
        // The left-out levels share one band, from the first left-out bottom up to the print's
        // top.
        if (drawing_.bands_left_out() > 0) {
            rect(bands.min_x, drawing_.left_out_bottom_z(), bands.max_x, drawing_.top_z(),
                 Paint::band_more);
        }
        picture_.lines.push_back(
            {x(left_mm_) - margin_, y_bed_, x(right_mm_) + margin_, y_bed_, Paint::bed});
    }

    // K values beside their bands, as many as fit one line apart: the top
    // one first, so the picture shows the whole range, then from the bottom
    // up; none where the height line's label stands.
    void label_bands(const std::optional<double>& height_y) {
        std::vector<double> taken;
        if (height_y) {
            taken.push_back(*height_y);
        }
        auto place = [&](double y_mid, const std::string& text) {
            // A label whose middle is less than half a line from the picture's top would be cut
            // off, so it is skipped.
            if (y_mid < room_.line_height / 2) {
                return;
            }
            for (double y_other : taken) {
                // Any label closer than one line to a taken position is skipped. This is also what
                // keeps the top band's label from being placed twice.
                if (std::fabs(y_other - y_mid) < room_.line_height) {
                    return;
                }
            }
            picture_.texts.push_back({label_x_, y_mid, text, Paint::bed});
            taken.push_back(y_mid);
        };
        const std::vector<WallDrawing::Band>& bands = drawing_.bands();
        auto middle = [&](double bottom_z, double top_z) { return (y(bottom_z) + y(top_z)) / 2; };
        // The top label goes first: the "more" label when levels were left out, otherwise the last
        // band's K.
        if (drawing_.bands_left_out() > 0) {
            place(middle(drawing_.left_out_bottom_z(), drawing_.top_z()),
                  more_label(drawing_.bands_left_out()));
        } else if (!bands.empty()) {
            place(middle(bands.back().bottom_z, bands.back().top_z), k_label(bands.back().k_text));
        }
        for (const WallDrawing::Band& band : bands) {
            place(middle(band.bottom_z, band.top_z), k_label(band.k_text));
        }
    }

    void caption() {
        const WallSide& wall = drawing_.wall();
        // The width is the bands' span, and the height is measured from the base layer's top.
        const std::string text =
            drawing_.has_base_layer()
                ? "To scale: " + mm_text(wall.bands.max_x - wall.bands.min_x) + " mm wide, " +
                      mm_text(drawing_.top_z() - drawing_.base_z()) + " mm above the base layer"
                : "To scale: no base layer";
        picture_.texts.push_back(
            {margin_, y_bed_ + margin_ + room_.line_height / 2, text, Paint::bed});
    }

    const WallDrawing& drawing_;
    const PictureRoom& room_;
    WallPicture picture_;
    double left_mm_ = 0.0;
    double right_mm_ = 0.0;
    double margin_ = 0.0;
    double top_pad_ = 0.0;
    double bottom_pad_ = 0.0;
    double y_bed_ = 0.0;
    double label_x_ = 0.0;
};

}  // namespace

WallPicture lay_out_wall_picture(const WallDrawing& drawing, const std::optional<HeightLine>& height,
                                 const PictureRoom& room) {
    return Layout(drawing, room).draw(height);
}

// Two lines tall: the note sits one line down, half a line from the left edge.
WallPicture note_picture(const std::string& note, const PictureRoom& room) {
    WallPicture picture;
    picture.width = room.width;
    picture.height = 2 * room.line_height;
    picture.texts.push_back({room.line_height / 2, room.line_height, note, Paint::bed});
    return picture;
}

}  // namespace zelvoth
