// The documents folder of the XDG desktops (freedesktop.org user
// directories): the lookup behind documents_folder() on POSIX systems,
// with its inputs given rather than read from the environment.
#pragma once

#include <string>

namespace zelvoth::xdg {

struct DocumentsLookup {
    std::string home;  // the home folder; "$HOME" in user-dirs.dirs stands for it
    // $XDG_CONFIG_HOME, the folder of user-dirs.dirs; when it is empty or
    // not absolute, ~/.config is used
    std::string config_home;
    // Asked first, with the argument DOCUMENTS; found through PATH. It runs
    // as a program of its own (no shell), and one that is missing or fails
    // is passed over.
    std::string program = "xdg-user-dir";
};

// The user's documents folder: the program's answer, else the last
// XDG_DOCUMENTS_DIR set in user-dirs.dirs, else "<home>/Documents". An
// answer that is the home folder itself means the folder is not set up.
std::string documents_folder(const DocumentsLookup& lookup);

}  // namespace zelvoth::xdg
