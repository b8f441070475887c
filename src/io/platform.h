// What differs between Windows and POSIX, for the code outside this folder.
// Paths are UTF-8 on both; on Windows they reach the wide-character calls.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

// The line ending of the text files the program writes: "\r\n" on Windows,
// "\n" elsewhere. Text is kept with "\n" in memory; the writers turn each
// line feed into this.
std::string_view platform_line_ending();

// How many bytes `text` takes once each line feed is the platform's line
// ending: what a text-mode stream such as standard output writes for it.
std::uint64_t platform_text_size(std::string_view text);

// Whether anything exists at `path`: a file, a directory, a device.
bool entry_exists(const std::string& path);

// The program's arguments after its name, as UTF-8. On Windows they come
// from the wide-character command line, so that names outside the ANSI
// code page arrive intact.
std::vector<std::string> program_arguments(int argc, char** argv);

}  // namespace zelvoth
