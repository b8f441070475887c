// What differs between Windows and POSIX, for the code outside this folder.
// Paths are UTF-8 on both; on Windows they reach the wide-character calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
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

// Lets a pipe on standard output hold `bytes` where the system allows it
// (Linux), so that a writer of large blocks and the reader at the other end
// wait less for each other. Does nothing where standard output is no pipe,
// already holds as much, or the system refuses.
void widen_standard_output_pipe(std::size_t bytes);

// Whether anything exists at `path`: a file, a directory, a device.
bool entry_exists(const std::string& path);

// The program's arguments after its name, as UTF-8. On Windows they come
// from the wide-character command line, so that names outside the ANSI
// code page arrive intact.
std::vector<std::string> program_arguments(int argc, char** argv);

// A folder that cannot be found, made or entered; what() names it.
class FolderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The folder `name` inside the user's documents folder, e.g.
// "/home/ann/Documents/Zelvoth" or "C:\Users\ann\Documents\Zelvoth". The
// documents folder is Windows' known Documents folder; elsewhere it is what
// `xdg-user-dir DOCUMENTS` answers, else XDG_DOCUMENTS_DIR in the
// user-dirs.dirs file, else ~/Documents. Throws FolderError when there is
// no home folder to start from.
std::string documents_folder(std::string_view name);

// Makes `folder` and its missing parents, then makes it the working
// directory. Throws FolderError naming the folder and the cause.
void enter_folder(const std::string& folder);

}  // namespace zelvoth
