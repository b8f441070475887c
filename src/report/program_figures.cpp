#include "program_figures.h"

#include <algorithm>
#include <cmath>

#include "calibration.h"
#include "gcode_error.h"
#include "move_timer.h"
#include "program_blocks.h"
#include "program_check.h"

namespace zelvoth {

namespace {

// A layer of the calibration print has about thirty moves and the base
// layer a hundred; a degenerate record whose layers share one Z text could
// make one "layer" of millions, which a drawing neither needs nor can hold.
constexpr std::size_t max_drawn_moves = 10'000;

// Follows the reader's events. A layer is a run of moves at one Z holding
// at least one printing move; the travel that changes Z opens the run.
class FiguresCollector {
public:
    FiguresCollector(const SettingClass& config, const KLevelSink& on_level)
        : half_width_(config.def_line_width / 2),
          on_level_(on_level),
          timer_(timing_rules(config), figures_.seconds) {}

    void move(const ReadMove& m) {
        if (m.kind == MoveKind::none) {
            return;
        }
        if (!(m.to.z == run_z_)) {
            start_run(m.to.z);
        }
        keep_for_drawing(m);
        if (m.kind == MoveKind::print) {
            print(m);
        }
        if (moves_xy(m.kind)) {
            printing_started_ = true;
        }
        time(m);
    }

    // The start block's K command comes before anything moves in X or Y and
    // sets the base layer's K; every later one starts a K level.
    void k_command(const ReadKCommand& k) {
        if (!printing_started_) {
            return;
        }
        close_level();
        level_ = KLevel{};
        level_->number = ++figures_.k_levels;
        level_->k_text = std::string(k.value_text);
        if (level_->number == 1) {
            figures_.first_k = level_->k_text;
        }
        figures_.last_k = level_->k_text;
    }

    ProgramFigures finish(const ProgramReader& reader) {
        close_level();
        timer_.stop();
        figures_.lines = reader.lines();
        figures_.z_shift = reader.z_shift();
        return std::move(figures_);
    }

private:
    void start_run(double z) {
        run_z_ = z;
        run_layer_.reset();
        run_moves_.clear();
    }

    LayerMoves* drawn_layer() {
        if (!run_layer_) {
            return nullptr;
        }
        if (*run_layer_ == 0) {
            return &figures_.base_layer;
        }
        if (*run_layer_ == 1) {
            return &figures_.first_pattern_layer;
        }
        return nullptr;
    }

    // Only the base layer and the first pattern layer are drawn: the moves
    // of a run are kept while it may still become one of them.
    void keep_for_drawing(const ReadMove& m) {
        if (run_layer_) {
            if (LayerMoves* layer = drawn_layer()) {
                append(*layer, m);
            }
        } else if (layers_ < 2 && run_moves_.size() < max_drawn_moves) {
            run_moves_.push_back(m);
        }
    }

    static void append(LayerMoves& layer, const ReadMove& m) {
        if (layer.moves.size() < max_drawn_moves) {
            layer.moves.push_back(m);
        } else {
            layer.cut_short = true;
        }
    }

    void print(const ReadMove& m) {
        // Layers are told apart by their Z, which NaN or infinity cannot do.
        if (!std::isfinite(m.to.z)) {
            throw GcodeError(
                "line " + std::to_string(m.line) +
                " prints at a Z that is not a finite number; the summary and the preview tell "
                "layers apart by their Z");
        }
        figures_.filament_mm += m.e_delta;
        if (!run_layer_) {
            open_layer();
        }
        Extents& footprint = *run_layer_ == 0 ? figures_.base_footprint : figures_.wall_footprint;
        if (m.start_known) {
            footprint.add(m.from, half_width_);
        }
        footprint.add(m.to, half_width_);
    }

    void open_layer() {
        run_layer_ = layers_++;
        if (LayerMoves* layer = drawn_layer()) {
            layer->z = run_z_;
            layer->moves = std::move(run_moves_);
        }
        run_moves_.clear();
        if (*run_layer_ == 0) {
            figures_.has_base_layer = true;
            figures_.base_z = run_z_;
        } else {
            const std::uint64_t number = *run_layer_;
            figures_.pattern_layers = number;
            if (level_) {
                if (!level_->has_layers()) {
                    level_->first_layer = number;
                    level_->bottom_z = previous_layer_z_;
                    ++figures_.levels_with_layers;
                }
                level_->last_layer = number;
                level_->top_z = run_z_;
            }
        }
        previous_layer_z_ = run_z_;
        figures_.top_z = run_z_;
    }

    void close_level() {
        if (level_ && on_level_) {
            on_level_(*level_);
        }
        level_.reset();
    }

    void time(const ReadMove& m) {
        if (!m.start_known) {
            ++figures_.untimed_moves;
            timer_.stop();
            return;
        }
        if (!(m.feed > 0.0) || !std::isfinite(m.feed)) {
            if (!figures_.bad_feed_line) {
                figures_.bad_feed_line = m.line;
            }
            timer_.stop();
            return;
        }
        timer_.add(m);
    }

    const double half_width_;
    const KLevelSink on_level_;
    ProgramFigures figures_;
    MoveTimer timer_;  // adds to figures_.seconds
    bool printing_started_ = false;
    std::optional<KLevel> level_;
    std::uint64_t layers_ = 0;  // layers opened, the base layer included
    double previous_layer_z_ = 0.0;
    double run_z_ = std::nan("");
    std::optional<std::uint64_t> run_layer_;  // the layer the current run is, once it prints
    std::vector<ReadMove> run_moves_;
};

}  // namespace

struct ProgramWalk::Parts {
    Parts(const SettingClass& config, const KLevelSink& on_level)
        : collector(config, on_level),
          reader({[this](const ReadMove& m) { collector.move(m); },
                  [this](const ReadKCommand& k) { collector.k_command(k); }}) {}
    FiguresCollector collector;
    ProgramReader reader;
};

ProgramWalk::ProgramWalk(const SettingClass& config, const KLevelSink& on_level)
    : parts_(std::make_unique<Parts>(config, on_level)) {}

ProgramWalk::~ProgramWalk() = default;

void ProgramWalk::feed(std::string_view chunk) {
    parts_->reader.feed(chunk);
}

ProgramFigures ProgramWalk::finish() {
    parts_->reader.finish();
    return parts_->collector.finish(parts_->reader);
}

ProgramFigures walk_program(const SettingClass& config, const KLevelSink& on_level) {
    // The user's own start and end G-code is checked but not read: its
    // moves and commands (a purge line, a macro) are the printer's business.
    check_program_record(config);
    ProgramWalk walk(config, on_level);
    write_checked_program(
        config, [](std::string_view) {}, [&walk](std::string_view chunk) { walk.feed(chunk); });
    return walk.finish();
}

std::optional<std::string> last_k_written(const ProgramFigures& figures) {
    if (figures.k_levels == 0) {
        return std::nullopt;
    }
    return figures.last_k;
}

std::optional<double> wall_height(const ProgramFigures& figures) {
    if (!figures.has_base_layer || figures.pattern_layers == 0) {
        return std::nullopt;
    }
    return figures.top_z - figures.base_z;
}

WalkedProgram try_walk_program(const SettingClass& config, const KLevelSink& on_level) {
    try {
        return {walk_program(config, on_level), ""};
    } catch (const GcodeError& error) {
        return {std::nullopt, error.what()};
    }
}

}  // namespace zelvoth
