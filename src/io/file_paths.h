// Names and folders of files given by path, with each system's separators
// and its own rule for when two paths name the same file.
#pragma once

#include <string>

namespace zelvoth {

// The last part of `path`, after its last separator ("/", and on Windows
// also "\"): "petg.cfg" for "/home/ann/petg.cfg".
std::string file_name_of(const std::string& path);

// The folder that holds `path`, as an absolute path: a relative path is
// taken from the working directory ("Zelvoth.cfg" gives that directory).
std::string folder_of(const std::string& path);

// `path` as the system shows paths to its user: with "\" between its
// parts on Windows, where Tk's file dialogs answer with "/"; unchanged
// elsewhere.
std::string shown_path(const std::string& path);

// `path` taken from the working directory: unchanged when it is absolute
// already, or when the working directory cannot be found.
std::string absolute_path(const std::string& path);

// Whether `a` and `b` name the same file, existing or not. On POSIX two
// existing entries are the same when they are one file however they are
// reached (links, ".."), and otherwise their absolute paths with "." and
// ".." resolved and the links of their existing folders followed are
// compared; on Windows the full paths are compared without regard to case.
bool same_file(const std::string& a, const std::string& b);

}  // namespace zelvoth
