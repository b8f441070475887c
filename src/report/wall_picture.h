// The picture of the wall in Reading the print: the wall as it will stand,
// seen from the front at one scale for width and height, with the base
// layer, the K levels' bands and their K values, the band marks, and a
// line at the measured height with its K. The geometry is worked out here
// in the drawing's own units (screen pixels for the window); the window
// only draws the shapes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "band_marks.h"
#include "program_figures.h"
#include "settings.h"
#include "wall_side.h"

namespace zelvoth {

// At most this many levels get a band of their own; the levels above them
// are drawn as one band, as no screen shows more apart.
inline constexpr std::size_t picture_most_levels = 500;

// The figures of the side view, gathered as the program's walk hands over
// its K levels.
class WallDrawing {
public:
    explicit WallDrawing(const SettingClass& config);
    // Give each level of the walk in turn, then the walk's figures.
    void add_level(const KLevel& level);
    void finish(const ProgramFigures& figures);

    struct Band {
        std::string k_text;
        double bottom_z = 0.0;
        double top_z = 0.0;
        std::optional<MarkSide> mark;
    };
    const std::vector<Band>& bands() const { return bands_; }
    // The levels with layers beyond picture_most_levels: from the bottom of
    // the first of them to the top of the wall.
    std::uint64_t bands_left_out() const { return left_out_; }
    double left_out_bottom_z() const { return left_out_bottom_z_; }
    const WallSide& wall() const { return wall_; }
    const Extents& base_footprint() const { return base_footprint_; }
    bool has_base_layer() const { return has_base_layer_; }
    double base_z() const { return base_z_; }
    double top_z() const { return top_z_; }

private:
    const BandMarks& marks();

    SettingClass config_;
    std::optional<BandMarks> marks_;
    bool marked_ = false;
    std::vector<Band> bands_;
    std::uint64_t left_out_ = 0;
    double left_out_bottom_z_ = 0.0;
    WallSide wall_;
    Extents base_footprint_;
    bool has_base_layer_ = false;
    double base_z_ = 0.0;
    double top_z_ = 0.0;
};

// The measured height's line: its height in mm above the top of the base
// layer and the text beside it.
struct HeightLine {
    double height = 0.0;
    std::string label;  // "12.5 mm: K 0.06"
};

// The room the picture may take and how large its texts are, in the
// drawing's units.
struct PictureRoom {
    double width = 0.0;
    double most_height = 0.0;
    double line_height = 0.0;  // of one line of text
    std::function<double(std::string_view)> text_width;
};

enum class Paint { base, band_even, band_odd, band_more, mark, bed, height };

struct PictureRect {
    double x0, y0, x1, y1;
    Paint paint;
};
struct PictureLine {
    double x0, y0, x1, y1;
    Paint paint;
};
// A text whose left end lies at x, its middle at y.
struct PictureText {
    double x, y;
    std::string text;
    Paint paint;
};

struct WallPicture {
    double width = 0.0;
    double height = 0.0;
    double scale = 0.0;  // units per mm; 0 when only a note is shown
    std::vector<PictureRect> rects;
    std::vector<PictureLine> lines;
    std::vector<PictureText> texts;
};

WallPicture lay_out_wall_picture(const WallDrawing& drawing, const std::optional<HeightLine>& height,
                                 const PictureRoom& room);

// A picture that only says `note`, e.g. why there is no wall to draw.
WallPicture note_picture(const std::string& note, const PictureRoom& room);

}  // namespace zelvoth
