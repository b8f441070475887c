// The figures of a calibration program, taken from the very lines the
// generator writes: its K levels with their layers and heights, the
// filament it feeds, the time its moves take, its footprint, and the moves
// of the base layer and of the first pattern layer for drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "extents.h"
#include "program_reader.h"
#include "settings.h"

namespace zelvoth {

// One K level: a K command after printing has begun and the layers up to
// the next one. Heights are machine Z (see ReadMove).
struct KLevel {
    std::uint64_t number = 0;       // counted from 1
    std::string k_text;             // the K as written, "0.050"
    std::uint64_t first_layer = 0;  // pattern layers counted from 1; 0 when the level has none
    std::uint64_t last_layer = 0;
    double bottom_z = 0.0;  // top of the layer below its first layer
    double top_z = 0.0;     // top of its last layer
    bool has_layers() const { return last_layer != 0; }
};
using KLevelSink = std::function<void(const KLevel&)>;

// The moves of one layer, from the travel that enters it on.
struct LayerMoves {
    double z = 0.0;
    std::vector<ReadMove> moves;
    bool cut_short = false;  // a layer with more moves than a drawing needs
};

// Seconds spent by each kind of move, at the feed rate of the line, with
// the acceleration of the settings when they set one (move_timer.h).
struct MoveTimes {
    double print = 0.0;
    double travel = 0.0;
    double z_only = 0.0;
    double filament = 0.0;  // retractions and de-retractions
    double total() const { return print + travel + z_only + filament; }
};

struct ProgramFigures {
    std::uint64_t lines = 0;
    std::uint64_t k_levels = 0;
    std::string first_k;  // the K of the first and of the last K level, as written
    std::string last_k;
    std::uint64_t levels_with_layers = 0;
    std::uint64_t pattern_layers = 0;
    bool has_base_layer = false;
    double base_z = 0.0;            // machine Z of the base layer
    double top_z = 0.0;             // machine Z of the last printed layer
    std::optional<double> z_shift;  // machine Z minus written Z
    double filament_mm = 0.0;
    MoveTimes seconds;
    std::uint64_t untimed_moves = 0;             // moves out of the unknown position after homing
    std::optional<std::uint64_t> bad_feed_line;  // first move at a feed rate that is not above 0
    Extents base_footprint;
    Extents wall_footprint;  // every pattern layer
    LayerMoves base_layer;
    LayerMoves first_pattern_layer;
};

// The K of the last K level as written, nullopt when the program has none.
std::optional<std::string> last_k_written(const ProgramFigures& figures);

// The wall's height above the base layer: the measured heights that lie on
// it run from 0 to this. nullopt when the program prints no pattern layer.
std::optional<double> wall_height(const ProgramFigures& figures);

// Generates the program of `config`, reads it as it streams and returns its
// figures; each K level goes to `on_level` as soon as it is complete. The
// lines of the user's start and end G-code are counted but not read.
// Throws GcodeError as creategcode does, and when a printing move's Z is
// not finite (before any K level is complete, as the base layer prints
// first).
ProgramFigures walk_program(const SettingClass& config, const KLevelSink& on_level = {});

// Reads a program from the chunks its generator hands a reading sink
// (write_checked_program, calibration.h), so that a program made for a
// file is read as it is made rather than made again. feed and finish throw
// GcodeError as walk_program does.
class ProgramWalk {
public:
    explicit ProgramWalk(const SettingClass& config, const KLevelSink& on_level = {});
    ~ProgramWalk();
    ProgramWalk(const ProgramWalk&) = delete;
    ProgramWalk& operator=(const ProgramWalk&) = delete;

    void feed(std::string_view chunk);
    ProgramFigures finish();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

// The figures of the program of `config`, or why the settings make none
// (the GcodeError's text) where walk_program throws.
struct WalkedProgram {
    std::optional<ProgramFigures> figures;
    std::string failure;
};
WalkedProgram try_walk_program(const SettingClass& config, const KLevelSink& on_level = {});

}  // namespace zelvoth
