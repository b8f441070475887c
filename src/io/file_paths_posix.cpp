/*
 * Path helpers for POSIX, where "/" is the only separator and paths are shown as given.
 * absolute_path prefixes the working directory, which folder_of then cuts at the last slash;
 * same_file compares device and inode when both paths exist, otherwise weakly canonical absolute
 * paths, falling back to comparing the strings.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

#include "file_paths.h"

namespace zelvoth {

std::string shown_path(const std::string& path) {
    return path;
}

std::string absolute_path(const std::string& path) {
    if (!path.empty() && path.front() == '/') {
        return path;
    }
    // getcwd fails with ERANGE while the buffer is too small, so it doubles from 4096 until the
    // directory fits; any other error keeps path unchanged.
    std::vector<char> buffer(4096);
    while (::getcwd(buffer.data(), buffer.size()) == nullptr) {
        if (errno != ERANGE) {
            return path;
        }
        buffer.resize(buffer.size() * 2);
    }
    return std::string(buffer.data()) + "/" + path;
}

std::string file_name_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string folder_of(const std::string& path) {
    const std::string absolute = absolute_path(path);
    const std::size_t slash = absolute.rfind('/');
    if (slash == std::string::npos) {
        // Reached only when the working directory could not be found and path has no slash, as
        // with "x".
        return ".";
    }
    // "/petg.cfg" gives "/", and "/home/ann/petg.cfg" gives "/home/ann".
    return slash == 0 ? "/" : absolute.substr(0, slash);
}

bool same_file(const std::string& a, const std::string& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    // Not both existing: the same when the paths lead to one place, "x",
    // "./x" and "sub/../x" alike, following links in the folders that exist.
    std::error_code error;
    const std::filesystem::path first_path =
        std::filesystem::weakly_canonical(absolute_path(a), error);
    if (error) {
        // When a path cannot be resolved, the two are the same only if their strings are equal.
        return a == b;
    }
    const std::filesystem::path second_path =
        std::filesystem::weakly_canonical(absolute_path(b), error);
    return error ? a == b : first_path == second_path;
}

}  // namespace zelvoth
