/*
 * Writes the calibration G-code. ProgramWriter emits the start block and a base layer. For each K
 * in the series it then writes the set-K lines and that level's pattern layers with their band
 * marks, and finally the end block. Every chunk goes to the sink, and also to the reading sink
 * when that is set. creategcode and build_gcode_program check the record first, while
 * write_checked_program writes without checking.
 */
#include "calibration.h"

#include <optional>

#include "band_marks.h"
#include "bed_fit.h"
#include "extruder.h"
#include "feed_rate.h"
#include "gcode_lines.h"
#include "number_forms.h"
#include "perimeter.h"
#include "perimeter_text.h"
#include "program_blocks.h"
#include "program_check.h"
#include "program_numbers.h"
#include "program_shape.h"
#include "value_text.h"

namespace zelvoth {

namespace {

// Writes one program chunk by chunk. Lines are built in one reused buffer
// or kept ready-made, so a line costs no allocation, and the sink sees each
// chunk as soon as it is complete. A reading sink, when given, sees the same
// chunks but the start and end blocks with the user's G-code left out.
class ProgramWriter {
public:
    // Feed rates, retraction lines, the layer shape and the marks are derived once here from the
    // record and reused for every layer.
    ProgramWriter(const SettingClass& config, const TextSink& sink, const TextSink& reading)
        : config_(config),
          sink_(sink),
          reading_(reading),
          extruder_(0.0, config),
          firmware_(firmware_of(config)),
          centre_(bed_shape(config).centre(config.bed_size)),
          line_width_(config.def_line_width),
          layer_height_(config.def_layer),
          travel_(config.def_speed_travel, "the feed rate of def_speed_travel"),
          print_(config.def_speed_print, "the feed rate of def_speed_print"),
          slow_(config.speed_slow, "the feed rate of speed_slow"),
          fast_(config.speed_fast, "the feed rate of speed_fast"),
          retraction_(retraction_line(config)),
          deretraction_(deretraction_line(config)),
          layers_per_level_(pattern_layers_per_level(config)),
          layer_shape_(pattern_layer_shape(config)),
          marks_(config),
          mark_retracts_(band_mark_retracts(config)) {}

    void write() {
        // Built only when a reading sink is set; the lambdas passed to emit_block dereference it
        // only in that case.
        std::optional<SettingClass> left_out;
        if (reading_) {
            left_out = with_user_gcode_left_out(config_);
        }
        emit_block(start_block(config_), [&] { return start_block(*left_out); });
        write_base_layer();
        // Each of the base layer's end lines comes out as its own chunk, and an empty one where
        // that line is off.
        walk_layer_end(retract_after_base_layer(config_),
                       [this](BodyLine line, std::size_t, bool on) { emit_fixed(line, on); });
        // Each pattern layer adds one layer height first, so the first pattern layer stands at
        // twice def_layer, above the base layer at def_layer.
        layer_z_ = layer_height_;
        std::uint64_t level = 0;
        std::optional<double> last_k;
        for (double k : k_series(config_)) {
            write_k_level(k, ++level);
            last_k = k;
        }
        // With an empty K series the end block gets nullopt instead of a last K.
        const std::optional<std::string> last_k_text =
            last_k ? std::optional<std::string>(k_text(*last_k)) : std::nullopt;
        emit_block(end_block(config_, last_k_text),
                   [&] { return end_block(*left_out, last_k_text); });
    }

private:
    void emit(std::string_view text) {
        sink_(text);
        // The reading sink receives the same chunk only when it is set.
        if (reading_) {
            reading_(text);
        }
    }

    // A block that holds the user's G-code, and that block without it.
    template <typename LeftOut>
    void emit_block(const std::string& text, LeftOut&& left_out) {
        sink_(text);
        if (reading_) {
            reading_(left_out());
        }
    }

    // The lines that are the same wherever they stand. One that is off is
    // an empty chunk.
    void emit_fixed(BodyLine line, bool on) {
        std::string_view text;
        if (on) {
            // Travel and move lines carry coordinates, so their callers write them; here they
            // yield an empty chunk.
            switch (line) {
                case BodyLine::deretraction:
                    text = deretraction_;
                    break;
                case BodyLine::reset:
                    text = "G92 E0\n";
                    break;
                case BodyLine::retraction:
                    text = retraction_;
                    break;
                case BodyLine::travel:
                case BodyLine::move:
                    break;  // made for each loop and perimeter
            }
        }
        emit(text);
    }

    void emit_buffer() {
        emit(chunk_);
        chunk_.clear();
    }

    void write_base_layer() {
        const double size_x = config_.size[0];
        const double size_y = config_.size[1];
        extruder_.e = 0.0;
        // Each loop lies i line widths further out on every side. With i = 1 and a 0.4 mm line, a
        // 40 by 30 pattern becomes 40.8 by 30.8.
        for (int i = base_loop_first; i <= base_loop_last; ++i) {
            const auto corners = rectangle(centre_.x, centre_.y, size_x + 2 * i * line_width_,
                                           size_y + 2 * i * line_width_);
            Position at{0.0, 0.0, layer_height_};
            walk_base_loop([&](BodyLine line, std::size_t corner, bool) {
                const Position next = moveabs(at, {corners[corner].x, corners[corner].y});
                if (line == BodyLine::travel) {
                    append_G0(chunk_, next, travel_);
                } else {
                    // Extrusion follows the straight distance from the previous corner to the next
                    // one.
                    append_G1(chunk_, next, extruder_.extrude(dist(at, next)), print_);
                }
                emit_buffer();
                at = next;
            });
        }
    }

    // K level `level` counts from 1.
    void write_k_level(double k, std::uint64_t level) {
        emit(set_k_lines(k, firmware_));
        // With no layers per level, only the set-K lines are written for each K.
        if (layers_per_level_ == 0) {
            return;
        }
        if (!perimeters_made_) {
            make_perimeters();
        }
        for (std::uint64_t layer = 0; layer < layers_per_level_; ++layer) {
            write_pattern_layer();
            // layer counts from 0 within the level, as BandMarks::at expects, so marks fall on the
            // level's first layers.
            if (const std::optional<BandMark> mark = marks_.at(level, layer)) {
                write_band_mark(*mark);
            }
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
        // The outer perimeter lies one line width further out on every side, so both sizes grow by
        // two line widths.
        const Perimeter outer = make_perimeter(centre_, size_x + 2 * line_width_,
                                               size_y + 2 * line_width_, line_width_, fractions);
        // inner_ and outer_ hold each perimeter's prepared text, reused on every layer with only Z
        // changed through set_z.
        inner_ = PerimeterText(inner, extruder_, travel_, slow_, fast_);
        outer_ = PerimeterText(outer, extruder_, travel_, slow_, fast_);
        perimeters_made_ = true;
    }

    void write_pattern_layer() {
        // A running sum, as the layers rise: its rounding shows in the Z text.
        layer_z_ += layer_height_;
        // The Z text is built once per layer and shared by every perimeter of that layer.
        z_text_.clear();
        append_program_fixed(z_text_, layer_z_, mm_decimals, "a layer's Z (from def_layer)");
        // layer_shape_.count says how many entries of perimeters this layer prints, in order.
        for (std::size_t i = 0; i < layer_shape_.count; ++i) {
            write_perimeter(layer_shape_.perimeters[i]);
        }
    }

    void write_perimeter(const PerimeterShape& shape) {
        PerimeterText& perimeter = shape.outer ? outer_ : inner_;
        perimeter.set_z(z_text_);
        walk_perimeter(shape, [&](BodyLine line, std::size_t move, bool on) {
            if (line == BodyLine::travel) {
                emit(perimeter.travel());
            } else if (line == BodyLine::move) {
                emit(perimeter.move(move));
            } else {
                emit_fixed(line, on);
            }
        });
    }

    // After the layer's last "G92 E0" (and retraction), so the perimeters'
    // lines stay as they are; the mark's own "G92 E0" leaves the counter as
    // the next perimeter expects it.
    void write_band_mark(const BandMark& mark) {
        walk_band_mark(mark_retracts_, [&](BodyLine line, std::size_t, bool on) {
            if (line == BodyLine::travel) {
                append_G0(chunk_, {mark.from.x, mark.from.y, layer_z_}, travel_);
                emit_buffer();
            } else if (line == BodyLine::move) {
                // E restarts at 0 so that the mark's single G1 extrudes for exactly mark.length.
                extruder_.e = 0.0;
                // The mark is printed at the slow feed rate, at the current layer's Z.
                append_G1(chunk_, {mark.to.x, mark.to.y, layer_z_}, extruder_.extrude(mark.length),
                          slow_);
                emit_buffer();
            } else {
                emit_fixed(line, on);
            }
        });
    }

    const SettingClass& config_;
    const TextSink& sink_;
    const TextSink& reading_;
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
    const std::uint64_t layers_per_level_;
    const PatternLayerShape layer_shape_;
    const BandMarks marks_;
    const bool mark_retracts_;
    PerimeterText inner_;
    PerimeterText outer_;
    bool perimeters_made_ = false;
    double layer_z_ = 0.0;
    std::string z_text_;
    std::string chunk_;
};

}  // namespace

void creategcode(const SettingClass& config, const TextSink& sink) {
    // The record is checked first, so write_checked_program can rely on values that have passed.
    check_program_record(config);
    write_checked_program(config, sink);
}

void write_checked_program(const SettingClass& config, const TextSink& sink,
                           const TextSink& reading) {
    ProgramWriter(config, sink, reading).write();
}

GcodeProgram build_gcode_program(const SettingClass& config, const TextSink& reading) {
    GcodeProgram program;
    // The record is checked before any text is written, as in creategcode.
    program.lines = check_program_file(config);
    program.filename = suggested_filename(config);
    // The whole program collects in program.text, chunk by chunk.
    write_checked_program(
        config, [&program](std::string_view chunk) { program.text.append(chunk); }, reading);
    return program;
}

std::string suggested_filename(const SettingClass& config) {
    // temperature must hold two items, hot end and bed, before both are read into the name.
    require_items(config.temperature, 2, "temperature", "hot end, bed");
    // With temperatures 215 and 60, for example, the name ends in "_H215-B60.gcode".
    return "KF_" + roundtrip_text(config.k_start) + "-" + roundtrip_text(config.k_end) + "-" +
           roundtrip_text(config.k_step) + "_H" + integer_text(config.temperature[0]) + "-B" +
           integer_text(config.temperature[1]) + ".gcode";
}

std::uint64_t program_line_count(const SettingClass& config) {
    // The line count comes from the same check that creategcode runs.
    return check_program_record(config);
}

}  // namespace zelvoth
