/*
 * POSIX side of the platform layer: line endings stay as given, the documents folder comes from
 * the XDG lookup starting at the home folder, and folder creation and pipe widening go through
 * plain system calls.
 */
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "platform.h"
#include "xdg_documents.h"

namespace zelvoth {
namespace {

[[noreturn]] void fail(const char* what, const std::string& folder, int error) {
    throw FolderError(std::string(what) + " \"" + folder +
                      "\": " + std::generic_category().message(error));
}

// $HOME, or the home folder of the user's account when it is not set.
std::string home_folder() {
    // An empty HOME counts as unset and falls through to the account's entry.
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return home;
    }
    if (const passwd* account = ::getpwuid(::getuid());
        account != nullptr && account->pw_dir != nullptr) {
        return account->pw_dir;
    }
    return {};
}

}  // namespace

std::string_view platform_line_ending() {
    return "\n";
}

std::uint64_t platform_text_size(std::string_view text) {
    return text.size();
}

void widen_standard_output_pipe(std::size_t bytes) {
#ifdef F_SETPIPE_SZ
    struct stat status {};
    // The size goes to fcntl as an int, so a request above INT_MAX is dropped, as is any standard
    // output that is no pipe.
    if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISFIFO(status.st_mode) || bytes > INT_MAX) {
        return;
    }
    const int size = ::fcntl(STDOUT_FILENO, F_GETPIPE_SZ);
    // The pipe only grows: one that is already as large keeps its size.
    if (size >= 0 && static_cast<std::size_t>(size) < bytes) {
        // Above the system's limit for unprivileged processes the pipe keeps
        // its size, which serves as well, only slower.
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, static_cast<int>(bytes));
    }
#else
    static_cast<void>(bytes);
#endif
}

bool entry_exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    // Without even the program's name there are no arguments to return.
    if (argc < 1) {
        return {};
    }
    return std::vector<std::string>(argv + 1, argv + argc);
}

std::string documents_folder(std::string_view name) {
    xdg::DocumentsLookup lookup;
    lookup.home = home_folder();
    if (lookup.home.empty()) {
        throw FolderError("cannot find the documents folder: HOME is not set");
    }
    if (const char* config_home = std::getenv("XDG_CONFIG_HOME")) {
        lookup.config_home = config_home;
    }
    return xdg::documents_folder(lookup) + "/" + std::string(name);
}

void enter_folder(const std::string& folder) {
    // The parents first; a failure among them shows in the folder's own.
    for (std::size_t slash = folder.find('/', 1); slash != std::string::npos;
         slash = folder.find('/', slash + 1)) {
        ::mkdir(folder.substr(0, slash).c_str(), 0777);
    }
    // An existing folder is accepted here; if the name is a file instead, chdir reports the error.
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        fail("cannot make the folder", folder, errno);
    }
    if (::chdir(folder.c_str()) != 0) {
        fail("cannot work in the folder", folder, errno);
    }
}

}  // namespace zelvoth
