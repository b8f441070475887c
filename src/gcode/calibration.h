// The calibration program: a settings record turned into the G-code of the
// test print (start block, base layer, K levels, end block) and the file
// name suggested for it.
#pragma once

#include <cstdint>
#include <string>

#include "gcode_error.h"
#include "program_buffer.h"
#include "settings.h"
#include "text_sink.h"

namespace zelvoth {

// Programs above this many lines are refused before any text is made: a
// typo such as layers_per_k = 1000000000 must fail with a message rather
// than fill the disk or memory.
constexpr std::uint64_t max_program_lines = 50'000'000;

// Validates the record (items present, diameter not zero, a K series that
// ends, at most max_program_lines lines), then hands every chunk to `sink`
// in order. Each chunk is empty or holds whole lines ending in "\n". Throws GcodeError before the
// first chunk when the record is unusable.
void creategcode(const SettingClass& config, const TextSink& sink);

// Hands every chunk of the program to `sink` as creategcode does, for a
// record that check_program_record (program_check.h) has passed already.
// `reading`, when set, is handed the same chunks with the user's start and
// end G-code left out (with_user_gcode_left_out), as a reader of the
// program's own moves takes them: the program is made once for both.
void write_checked_program(const SettingClass& config, const TextSink& sink,
                           const TextSink& reading = {});

// The whole program in memory, as the window keeps it before saving, made
// from a record checked once as a G-code file needs it (check_program_file).
struct GcodeProgram {
    ProgramBuffer text;
    std::string filename;
    std::uint64_t lines;
};
// `reading` is handed the chunks as for write_checked_program.
GcodeProgram build_gcode_program(const SettingClass& config, const TextSink& reading = {});

// "KF_<k_start>-<k_end>-<k_step>_H<nozzle>-B<bed>.gcode".
std::string suggested_filename(const SettingClass& config);

// Number of lines the program has; throws GcodeError like creategcode when
// the series never ends or the count passes max_program_lines.
std::uint64_t program_line_count(const SettingClass& config);

}  // namespace zelvoth
