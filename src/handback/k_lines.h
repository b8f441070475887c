// The G-code lines that set pressure-advance K on any of the firmwares,
// as slicer profiles and config.g hold them.
#pragma once

#include <string_view>

namespace zelvoth {

// The command part of `line`: before its ";" comment, without the white
// space around it.
std::string_view command_part(std::string_view line);

// Whether `line` sets K: M900 with K, SET_PRESSURE_ADVANCE with ADVANCE=,
// or M572 with S (commands and words in any case).
bool sets_k(std::string_view line);

// Whether `line` is `command` ("M572", any case) with the word `word`
// ("D0") among its words.
bool is_command_with(std::string_view line, std::string_view command, std::string_view word);

}  // namespace zelvoth
