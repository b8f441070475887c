// The calibration program built and written to its file: what the window's
// Generate command and zelvoth-gcode both do to make a G-code file.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "settings.h"
#include "text_sink.h"

namespace zelvoth {

// When the program's text is made, relative to the choice of its path.
enum class ProgramStaging {
    // The whole program is built in memory before the path is chosen, so
    // nothing is left to fail or to wait for once a person has chosen it.
    in_memory,
    // The record is checked before the path is chosen and the text is made
    // while it is written, so memory stays small whatever the program's size.
    streamed,
};

// Gives the path to write the program to, offered the suggested file name,
// or no path to write nothing.
using ChooseGcodePath =
    std::function<std::optional<std::string>(const std::string& suggested_name)>;

struct WrittenProgram {
    std::uint64_t lines;
    std::uint64_t bytes;  // line endings as they reach the file
};

// Builds the calibration program of `config` and writes it to the path that
// `choose_path` gives. The file is replaced only once complete. Returns
// nothing when `choose_path` gives no path. Throws GcodeError before
// `choose_path` is called when the record makes no program or holds a value
// that makes a wrong print (check_program_file), and
// FileWriteError when the file cannot be written; any earlier file at the
// path then stays as it was. `reading`, when set, is handed the program's
// chunks as write_checked_program (calibration.h) hands them, as they are
// made: before the path is chosen when in memory, while it is written when
// streamed.
std::optional<WrittenProgram> generate_gcode_file(const SettingClass& config,
                                                  const ChooseGcodePath& choose_path,
                                                  ProgramStaging staging,
                                                  const TextSink& reading = {});

}  // namespace zelvoth
