#include "calibration.h"

#include "extruder.h"
#include "feed_rate.h"
#include "frange.h"
#include "gcode_lines.h"
#include "number_forms.h"
#include "perimeter.h"
#include "perimeter_text.h"
#include "program_blocks.h"
#include "program_check.h"
#include "value_text.h"

namespace zelvoth {

namespace {

constexpr int base_loops_inside = 10;  // loops i = -10 .. 9 around the pattern outline
constexpr int base_loops_outside = 9;

// Writes one program chunk by chunk. Lines are built in one reused buffer
// or kept ready-made, so a line costs no allocation, and the sink sees each
// chunk as soon as it is complete.
class ProgramWriter {
public:
    ProgramWriter(const SettingClass& config, const ChunkSink& sink)
        : config_(config),
          sink_(sink),
          extruder_(0.0, config),
          firmware_(firmware_named(config.firmware)),
          centre_(bed_centre(config)),
          line_width_(config.def_line_width),
          layer_height_(config.def_layer),
          travel_(config.def_speed_travel),
          print_(config.def_speed_print),
          slow_(config.speed_slow),
          fast_(config.speed_fast),
          retraction_(retraction_line(config)),
          deretraction_(deretraction_line(config)) {}

    void write() {
        sink_(start_block(config_));
        write_base_layer();
        sink_(reset_filament);
        emit_if(config_.retract_at_layer_change, retraction_);
        layer_z_ = layer_height_;
        for (double k : frange(config_.k_start, config_.k_end + config_.k_step, config_.k_step)) {
            write_k_level(k);
        }
        sink_(end_block(config_));
    }

private:
    static constexpr std::string_view reset_filament = "G92 E0\n";

    // An optional line that is switched off is an empty chunk.
    void emit_if(bool on, std::string_view line) { sink_(on ? line : std::string_view()); }

    void emit_buffer() {
        sink_(chunk_);
        chunk_.clear();
    }

    void write_base_layer() {
        const double size_x = config_.size[0];
        const double size_y = config_.size[1];
        extruder_.e = 0.0;
        for (int i = -base_loops_inside; i <= base_loops_outside; ++i) {
            const auto corners = rectangle(centre_.x, centre_.y, size_x + 2 * i * line_width_,
                                           size_y + 2 * i * line_width_);
            // Clockwise from the bottom-right corner: P3, then P0, P1, P2, P3.
            Position at{corners[3].x, corners[3].y, layer_height_};
            append_G0(chunk_, at, travel_);
            emit_buffer();
            for (int corner : {0, 1, 2, 3}) {
                const Position next = moveabs(at, {corners[corner].x, corners[corner].y});
                append_G1(chunk_, next, extruder_.extrude(dist(at, next)), print_);
                emit_buffer();
                at = next;
            }
        }
    }

    void write_k_level(double k) {
        sink_(M900(k, firmware_));
        if (config_.layers_per_k <= 0) {
            return;
        }
        if (!perimeters_made_) {
            make_perimeters();
        }
        for (std::int64_t layer = 0; layer < config_.layers_per_k; ++layer) {
            write_pattern_layer();
        }
    }

    // Made on the first pattern layer, so a program without pattern layers
    // never reads path_spd_fractions.
    void make_perimeters() {
        const auto& f = config_.path_spd_fractions;
        const SegmentFractions fractions{f[0], f[1], f[2]};
        const double size_x = config_.size[0];
        const double size_y = config_.size[1];
        const Perimeter inner = make_perimeter(centre_, size_x, size_y, line_width_, fractions);
        const Perimeter outer = make_perimeter(centre_, size_x + 2 * line_width_,
                                               size_y + 2 * line_width_, line_width_, fractions);
        inner_ = PerimeterText(inner, extruder_, travel_, slow_, fast_);
        outer_ = PerimeterText(outer, extruder_, travel_, slow_, fast_);
        perimeters_made_ = true;
    }

    void write_pattern_layer() {
        // A running sum, as the layers rise: its rounding shows in the Z text.
        layer_z_ += layer_height_;
        z_text_.clear();
        append_mm_text(z_text_, layer_z_);
        const bool retract = config_.retract_at_layer_change;
        write_perimeter(inner_, retract, retract && !config_.double_perimeter);
        if (config_.double_perimeter) {
            write_perimeter(outer_, false, retract);
        }
    }

    void write_perimeter(PerimeterText& perimeter, bool deretract_first, bool retract_after) {
        perimeter.set_z(z_text_);
        sink_(perimeter.travel());
        emit_if(deretract_first, deretraction_);
        for (std::size_t i = 0; i < PerimeterText::move_count; ++i) {
            sink_(perimeter.move(i));
        }
        sink_(reset_filament);
        emit_if(retract_after, retraction_);
    }

    const SettingClass& config_;
    const ChunkSink& sink_;
    Extruder extruder_;
    const Firmware firmware_;
    const Corner centre_;
    const double line_width_;
    const double layer_height_;
    const FeedRate travel_;
    const FeedRate print_;
    const FeedRate slow_;
    const FeedRate fast_;
    const std::string retraction_;
    const std::string deretraction_;
    PerimeterText inner_;
    PerimeterText outer_;
    bool perimeters_made_ = false;
    double layer_z_ = 0.0;
    std::string z_text_;
    std::string chunk_;
};

}  // namespace

void creategcode(const SettingClass& config, const ChunkSink& sink) {
    check_program_record(config);
    ProgramWriter(config, sink).write();
}

GcodeProgram creategcode(const SettingClass& config) {
    GcodeProgram program;
    program.filename = suggested_filename(config);
    creategcode(config, [&program](std::string_view chunk) { program.chunks.emplace_back(chunk); });
    return program;
}

std::string suggested_filename(const SettingClass& config) {
    require_items(config.temperature, 2, "temperature", "hot end, bed");
    return "KF_" + roundtrip_text(config.k_start) + "-" + roundtrip_text(config.k_end) + "-" +
           roundtrip_text(config.k_step) + "_H" + integer_text(config.temperature[0]) + "-B" +
           integer_text(config.temperature[1]) + ".gcode";
}

std::uint64_t program_line_count(const SettingClass& config) {
    return check_program_record(config);
}

}  // namespace zelvoth
