#include "program_reach.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "band_marks.h"
#include "bed_fit.h"
#include "extruder.h"
#include "gcode_error.h"
#include "perimeter.h"
#include "program_shape.h"

namespace zelvoth {

namespace {

// The lift of the end block above the last layer, and the height the start
// block travels at before the base layer.
constexpr double end_lift = 5.0;
constexpr double start_travel_z = 2.0;

// Adds the points of the program's moves to its plan, refusing one that
// does not compute.
class PlanReach {
public:
    explicit PlanReach(double half_width) : half_width_(half_width) {}

    void print(Corner point, const char* what) { add(point, half_width_, what); }
    void travel(Corner point, const char* what) { add(point, 0.0, what); }
    const Extents& extents() const { return extents_; }

private:
    void add(Corner point, double widening, const char* what) {
        if (!std::isfinite(point.x) || !std::isfinite(point.y) || !std::isfinite(widening)) {
            throw GcodeError(std::string(what) +
                             " does not lie at a finite X and Y: size, def_line_width and "
                             "bed_size must give finite coordinates");
        }
        extents_.add({point.x, point.y, 0.0}, widening);
    }

    const double half_width_;
    Extents extents_;
};

// The filament position a layer's moves reach from 0, which the program
// writes with each of them.
void require_finite_filament(const SettingClass& config, double length, const char* layer) {
    if (!std::isfinite(Extruder(0.0, config).extrude(length))) {
        throw GcodeError(std::string("the filament position E of ") + layer +
                         " is not a finite number: def_line_width, def_layer and def_fil_dia "
                         "must give a finite amount of filament");
    }
}

void add_base_layer(PlanReach& plan, const SettingClass& config, Corner centre) {
    const double line_width = config.def_line_width;
    double length = 0.0;
    for (int i = base_loop_first; i <= base_loop_last; ++i) {
        const double x = config.size[0] + 2 * i * line_width;
        const double y = config.size[1] + 2 * i * line_width;
        for (const Corner& corner : rectangle(centre.x, centre.y, x, y)) {
            plan.print(corner, "a corner of the base layer");
        }
        length += 2 * (std::fabs(x) + std::fabs(y));
    }
    require_finite_filament(config, length, "the base layer");
}

void add_wall(PlanReach& plan, const SettingClass& config, Corner centre) {
    const auto& f = config.path_spd_fractions;
    const SegmentFractions fractions{f[0], f[1], f[2]};
    const double line_width = config.def_line_width;
    const PatternLayerShape shape = pattern_layer_shape(config);
    for (std::size_t i = 0; i < shape.count; ++i) {
        const double grown = shape.perimeters[i].outer ? 2 * line_width : 0.0;
        const Perimeter perimeter = make_perimeter(centre, config.size[0] + grown,
                                                   config.size[1] + grown, line_width, fractions);
        plan.print(perimeter.seam, "the seam of the wall");
        double length = 0.0;
        for (const PerimeterMove& move : perimeter.moves) {
            plan.print(move.target, "a point of the wall");
            length += move.length;
        }
        require_finite_filament(config, length, "the wall");
    }
}

// The first level's mark, and the long one of every fifth level.
void add_band_marks(PlanReach& plan, const SettingClass& config, std::uint64_t levels) {
    const BandMarks marks(config);
    if (marks.layers() == 0) {
        return;
    }
    for (std::uint64_t level : {std::uint64_t{1}, band_mark_long_every}) {
        if (level <= levels) {
            if (const std::optional<BandMark> mark = marks.at(level, 0)) {
                plan.print(mark->from, "a band mark");
                plan.print(mark->to, "a band mark");
            }
        }
    }
}

// The Z written on the last layer: the running sum the generator writes.
double last_layer_z(const SettingClass& config, std::uint64_t levels) {
    const std::uint64_t layers = levels * pattern_layers_per_level(config);
    double z = config.def_layer;
    for (std::uint64_t i = 0; i < layers; ++i) {
        z += config.def_layer;
    }
    return z;
}

}  // namespace

ProgramReach program_reach(const SettingClass& config) {
    std::uint64_t levels = 0;
    for ([[maybe_unused]] double k : k_series(config)) {
        ++levels;
    }
    const Corner centre = bed_shape(config).centre(config.bed_size);
    PlanReach plan(config.def_line_width / 2);
    add_base_layer(plan, config, centre);
    if (levels > 0 && pattern_layers_per_level(config) > 0) {
        add_wall(plan, config, centre);
        add_band_marks(plan, config, levels);
    }
    // The end block's travel to X0 Y0.
    plan.travel({0.0, 0.0}, "the end block's travel");

    // G92 sets the first layer's Z where the nozzle stands at
    // def_layer + z_offset.
    const double first_z = config.def_layer + config.z_offset;
    const double shift = first_z - config.def_layer;
    const double heights[] = {first_z, start_travel_z + shift,
                              last_layer_z(config, levels) + shift + end_lift};
    if (!std::all_of(std::begin(heights), std::end(heights),
                     [](double z) { return std::isfinite(z); })) {
        throw GcodeError(
            "the top of the wall is not at a finite Z: def_layer, z_offset and the number of "
            "layers must give finite heights");
    }
    return {plan.extents(), *std::max_element(std::begin(heights), std::end(heights))};
}

}  // namespace zelvoth
