/*
 * Reads G-code as it streams in, keeping the X, Y and Z machine positions with their G92 shifts,
 * the written E position, the feed rate and the relative modes. Chunks go to feed in order; a line
 * split across chunks waits in pending_ until its line feed arrives, and finish reads a last line
 * that has none. Each complete line goes to read_line, which picks a handler by its first word.
 * Each G0/G1 reaches the move event as one classified ReadMove, and each K-setting command of a
 * firmware in firmware_table reaches the k_command event. An unreadable number throws GcodeError
 * naming the line.
 */
#include "program_reader.h"

#include <cmath>
#include <limits>

#include "ascii_text.h"
#include "gcode_error.h"
#include "machine_choices.h"
#include "value_text.h"

namespace zelvoth {

namespace {

// NaN marks an unknown position or feed; because NaN equals nothing, a move that starts from an
// unknown position always counts as moved.
constexpr double unknown = std::numeric_limits<double>::quiet_NaN();

bool is_blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// Splits off the next blank-separated word of `text`, empty at the end.
std::string_view next_word(std::string_view& text) {
    std::size_t start = 0;
    while (start < text.size() && is_blank(text[start])) {
        ++start;
    }
    std::size_t end = start;
    while (end < text.size() && !is_blank(text[end])) {
        ++end;
    }
    const std::string_view word = text.substr(start, end - start);
    // The rest of `text` starts at the blank after the word, so repeated calls walk the line; an
    // empty word means only blanks were left, which ends every caller's loop.
    text.remove_prefix(end);
    return word;
}

char letter_of(std::string_view word) {
    // Callers only pass non-empty words from next_word, so word[0] exists.
    return ascii_upper(word[0]);
}

double read_number(std::string_view word, std::uint64_t line) {
    // The first character is the axis or parameter letter: "X12.5" reads 12.5.
    const std::optional<double> value = read_real(word.substr(1));
    if (!value) {
        throw GcodeError("line " + std::to_string(line) + ": the number of \"" + std::string(word) +
                         "\" does not read");
    }
    return *value;
}

// The command that sets K on one of the firmwares, by its name in any case.
const NumberLine* k_command_named(std::string_view command) {
    // The first firmware in table order whose command matches wins; nullptr when none does.
    for (const FirmwareEntry& firmware : firmware_table) {
        if (equals_ignoring_ascii_case(command, firmware.set_k.command())) {
            return &firmware.set_k;
        }
    }
    return nullptr;
}

}  // namespace

ProgramReader::ProgramReader(ProgramReaderEvents events)
    : events_(std::move(events)), feed_(unknown) {}

void ProgramReader::feed(std::string_view chunk) {
    // Each line feed ends a line; a piece held from earlier chunks is joined first. Chunks "G1
    // X1\nG1" and " Y2\n" read "G1 X1", then "G1 Y2".
    for (std::size_t end; (end = chunk.find('\n')) != std::string_view::npos;
         chunk.remove_prefix(end + 1)) {
        if (pending_.empty()) {
            read_line(chunk.substr(0, end));
        } else {
            pending_.append(chunk.substr(0, end));
            read_line(pending_);
            pending_.clear();
        }
    }
    // Text after the last line feed waits for the next chunk or for finish.
    pending_.append(chunk);
}

void ProgramReader::finish() {
    if (pending_.empty()) {
        return;
    }
    read_line(pending_);
    pending_.clear();
}

void ProgramReader::read_line(std::string_view text) {
    // Blank and comment-only lines count too, so the number matches the line of the file.
    ++line_;
    text = text.substr(0, text.find(';'));
    const std::string_view command = next_word(text);
    if (equals_ignoring_ascii_case(command, "G0") || equals_ignoring_ascii_case(command, "G1")) {
        read_move(text);
    } else if (equals_ignoring_ascii_case(command, "G92")) {
        read_set_position(text);
    } else if (equals_ignoring_ascii_case(command, "G28")) {
        read_home(text);
    } else if (equals_ignoring_ascii_case(command, "G90") ||
               equals_ignoring_ascii_case(command, "G91")) {
        // G90/G91 switch both XYZ and E, so an M82/M83 only takes effect when it comes after them.
        relative_xyz_ = relative_e_ = equals_ignoring_ascii_case(command, "G91");
    } else if (equals_ignoring_ascii_case(command, "M82") ||
               equals_ignoring_ascii_case(command, "M83")) {
        relative_e_ = equals_ignoring_ascii_case(command, "M83");
    } else if (const NumberLine* set_k = k_command_named(command)) {
        const std::string_view name = set_k->value_word;
        for (std::string_view word; !(word = next_word(text)).empty();) {
            // The value word is matched by its prefix in any case: with value word "K", "k0.050"
            // reads "0.050"; every matching word on the line is read.
            if (equals_ignoring_ascii_case(word.substr(0, name.size()), name)) {
                read_k(word.substr(name.size()));
            }
        }
    }
}

void ProgramReader::read_move(std::string_view words) {
    std::optional<double> target[3];
    std::optional<double> e_word;
    for (std::string_view word; !(word = next_word(words)).empty();) {
        switch (letter_of(word)) {
            case 'X':
                target[0] = read_number(word, line_);
                break;
            case 'Y':
                target[1] = read_number(word, line_);
                break;
            case 'Z':
                target[2] = read_number(word, line_);
                break;
            case 'E':
                e_word = read_number(word, line_);
                break;
            case 'F':
                // F is modal: it stays in feed_ for the moves that follow.
                feed_ = read_number(word, line_);
                break;
            default:
                break;
        }
    }

    ReadMove move{line_, MoveKind::none, {}, {}, true, 0.0, 0.0, feed_};
    double* from[3] = {&move.from.x, &move.from.y, &move.from.z};
    double* to[3] = {&move.to.x, &move.to.y, &move.to.z};
    bool moved[3] = {false, false, false};
    double squares = 0.0;
    for (int i = 0; i < 3; ++i) {
        Axis& axis = axes_[i];
        *from[i] = axis.machine.value_or(unknown);
        if (target[i]) {
            if (!axis.machine) {
                move.start_known = false;
            }
            if (relative_xyz_) {
                // A relative move from an unknown position stays unknown.
                if (axis.machine) {
                    axis.machine = *axis.machine + *target[i];
                }
            } else {
                // Absolute: machine = written + shift; with the shift unknown, the position
                // becomes unknown.
                axis.machine =
                    axis.shift ? std::optional<double>(*target[i] + *axis.shift) : std::nullopt;
            }
        }
        *to[i] = axis.machine.value_or(unknown);
        // An unknown start counts as a move: the nozzle goes somewhere.
        moved[i] = target[i] && !(*from[i] == *to[i]);
        // Axes the line does not name stay put, known or not.
        if (target[i]) {
            // Only named axes add to the length, so an unknown start makes the distance NaN. From
            // (0,0), "G1 X3 Y4" gives 5.
            squares += (*to[i] - *from[i]) * (*to[i] - *from[i]);
        }
    }
    move.distance = std::sqrt(squares);
    if (e_word) {
        // Absolute E subtracts the last written E: with e_ at 10, "E12" feeds 2 mm.
        move.e_delta = relative_e_ ? *e_word : *e_word - e_;
        e_ = relative_e_ ? e_ + *e_word : *e_word;
    }

    const bool xy = moved[0] || moved[1];
    // Print is tested first, so a move that also retracts counts as print; a line that changes
    // nothing stays none.
    if ((xy || moved[2]) && move.e_delta != 0.0) {
        move.kind = MoveKind::print;
    } else if (xy) {
        move.kind = MoveKind::travel;
    } else if (moved[2]) {
        move.kind = MoveKind::z_only;
    } else if (move.e_delta != 0.0) {
        move.kind = MoveKind::filament;
    }
    if (events_.move) {
        events_.move(move);
    }
}

void ProgramReader::read_set_position(std::string_view words) {
    for (std::string_view word; !(word = next_word(words)).empty();) {
        const char letter = letter_of(word);
        if (letter == 'E') {
            // G92 E sets the written E and moves nothing.
            e_ = read_number(word, line_);
        } else if (letter >= 'X' && letter <= 'Z') {
            Axis& axis = axes_[letter - 'X'];
            const double written = read_number(word, line_);
            // With machine Z 0.3, "G92 Z0" sets the shift to 0.3, so a later "Z0.2" puts machine Z
            // at 0.5.
            axis.shift =
                axis.machine ? std::optional<double>(*axis.machine - written) : std::nullopt;
        }
    }
}

void ProgramReader::read_home(std::string_view words) {
    bool named[3] = {false, false, false};
    bool any = false;
    for (std::string_view word; !(word = next_word(words)).empty();) {
        const char letter = letter_of(word);
        if (letter >= 'X' && letter <= 'Z') {
            named[letter - 'X'] = any = true;
        }
    }
    // A G28 with no X, Y or Z word homes all three axes; otherwise it homes only the named ones.
    for (int i = 0; i < 3; ++i) {
        if (any && !named[i]) {
            continue;
        }
        // Homing leaves the position unknown and the shift 0, so the next absolute move sets a
        // known position again.
        axes_[i] = Axis{};
    }
}

void ProgramReader::read_k(std::string_view value) {
    if (!read_real(value)) {
        throw GcodeError("line " + std::to_string(line_) + ": the K-factor \"" +
                         std::string(value) + "\" does not read");
    }
    if (events_.k_command) {
        // value_text points into the line being read, so it is only valid during the call.
        events_.k_command({line_, value});
    }
}

}  // namespace zelvoth
