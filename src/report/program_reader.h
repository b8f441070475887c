// A small G-code reader: follows a program line by line as the printer
// would, tracking the X, Y, Z and E positions, the feed rate and the
// positioning modes, and reports each move and each K-factor command.
// It reads the commands the calibration program writes; other commands
// (temperatures, fan, display texts, autoleveling) are passed over.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "position.h"

namespace zelvoth {

enum class MoveKind {
    print,     // X, Y or Z moves while filament is fed (or drawn back)
    travel,    // X or Y moves without filament
    z_only,    // only Z moves
    filament,  // only E moves: a retraction (negative) or de-retraction
    none,      // nothing moves, e.g. a repeated position
};

// Whether a move of this kind goes somewhere in X or Y.
inline bool moves_xy(MoveKind kind) {
    return kind == MoveKind::print || kind == MoveKind::travel;
}

// One G0 or G1, in machine coordinates: the offsets declared by G92 are
// taken out, so a Z here is the height the nozzle really has above the
// place where homing put Z.
struct ReadMove {
    std::uint64_t line;  // counted from 1
    MoveKind kind;
    Position from;
    Position to;
    // False when an axis that moves had no known position yet, as after
    // homing: `from` is then meaningless and the move cannot be timed.
    bool start_known;
    double distance;  // length of the X/Y/Z path in mm; NaN when the start is unknown
    double e_delta;   // filament fed in mm; negative draws it back
    double feed;      // mm/min in effect; NaN before any F word
};

// The command that sets K on any of the firmwares: M900 K<k>,
// SET_PRESSURE_ADVANCE ADVANCE=<k> or M572 ... S<k>.
struct ReadKCommand {
    std::uint64_t line;
    std::string_view value_text;  // the K as written, valid during the call
};

struct ProgramReaderEvents {
    std::function<void(const ReadMove&)> move;
    std::function<void(const ReadKCommand&)> k_command;
};

// Fed with the program's chunks in order, as the generator streams them;
// lines may be split across chunks. Throws GcodeError naming the line for
// a word whose number does not read.
class ProgramReader {
public:
    explicit ProgramReader(ProgramReaderEvents events);

    void feed(std::string_view chunk);
    // Reads the last line, which has no line feed.
    void finish();

    std::uint64_t lines() const { return line_; }
    // Machine Z minus the Z written in the file, as G92 set it; nullopt
    // when a G92 Z came while Z was unknown.
    std::optional<double> z_shift() const { return axes_[2].shift; }

private:
    struct Axis {
        std::optional<double> machine;      // position after homing, nullopt when unknown
        std::optional<double> shift = 0.0;  // machine minus written coordinate
    };

    void read_line(std::string_view text);
    void read_move(std::string_view words);
    void read_set_position(std::string_view words);
    void read_home(std::string_view words);
    void read_k(std::string_view value);

    ProgramReaderEvents events_;
    std::string pending_;  // a line whose end has not arrived yet
    std::uint64_t line_ = 0;
    Axis axes_[3];
    double e_ = 0.0;  // written filament position
    double feed_;
    bool relative_xyz_ = false;
    bool relative_e_ = false;
};

}  // namespace zelvoth
