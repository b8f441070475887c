#include "safe_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string_view>
#include <system_error>

namespace zelvoth {
namespace {

constexpr int max_symlink_hops = 40;

[[noreturn]] void fail(const std::string& path, int error) {
    throw FileWriteError("Cannot write \"" + path +
                         "\": " + std::generic_category().message(error));
}

std::string directory_prefix(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// The file that writing `path` should replace: symbolic links are followed
// (also dangling ones, whose target gets created) so that the link stays.
std::string final_target(const std::string& path) {
    std::string target = path;
    for (int hop = 0; hop < max_symlink_hops; ++hop) {
        struct stat status {};
        if (::lstat(target.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) {
            return target;
        }
        std::string link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) {
            fail(path, errno);
        }
        link.resize(static_cast<std::size_t>(n));
        target = !link.empty() && link.front() == '/' ? link : directory_prefix(target) + link;
    }
    fail(path, ELOOP);
}

// Temporary files are named ".NAME.tmp-PID-COUNTER-TICKS-ATTEMPT" beside
// the target NAME, with TICKS in hexadecimal.
std::string temporary_prefix(const std::string& target) {
    const std::string folder = directory_prefix(target);
    return "." + target.substr(folder.size()) + ".tmp-";
}

// A name beside the target that no other writer uses at the same moment.
std::string temporary_name(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, "%ld-%u-%llx-%u", static_cast<long>(::getpid()),
                  counter.fetch_add(1), ticks, attempt);
    return directory_prefix(target) + temporary_prefix(target) + suffix;
}

// Takes a run of characters accepted by `is_digit` and then `end` (or the
// end of the text when `end` is 0) off the front of `text`.
template <class IsDigit>
bool take_field(std::string_view& text, IsDigit is_digit, char end) {
    std::size_t n = 0;
    while (n < text.size() && is_digit(text[n])) {
        ++n;
    }
    if (n == 0 || (end != 0 && (n == text.size() || text[n] != end)) ||
        (end == 0 && n != text.size())) {
        return false;
    }
    text.remove_prefix(end != 0 ? n + 1 : n);
    return true;
}

// The process that made a temporary file, from what follows ".NAME.tmp-";
// nullopt for a name that is not exactly of the pattern.
std::optional<pid_t> temporary_owner(std::string_view suffix) {
    const auto decimal = [](char c) { return c >= '0' && c <= '9'; };
    const auto hexadecimal = [&](char c) { return decimal(c) || (c >= 'a' && c <= 'f'); };
    const std::string_view pid_text = suffix.substr(0, suffix.find('-'));
    if (pid_text.size() > 9 || !take_field(suffix, decimal, '-') ||
        !take_field(suffix, decimal, '-') || !take_field(suffix, hexadecimal, '-') ||
        !take_field(suffix, decimal, 0)) {
        return std::nullopt;
    }
    return static_cast<pid_t>(std::stol(std::string(pid_text)));
}

// Removes the temporary files of `target` that saves killed before their
// rename left behind: names of the pattern whose process no longer runs.
// A save in progress, of this process or another, keeps its file.
void remove_stale_temporaries(const std::string& target) {
    const std::string folder = directory_prefix(target);
    const std::string prefix = temporary_prefix(target);
    DIR* const dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (dir == nullptr) {
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        const std::optional<pid_t> owner = temporary_owner(name.substr(prefix.size()));
        if (owner && *owner != ::getpid() && ::kill(*owner, 0) != 0 && errno == ESRCH) {
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
        }
    }
    ::closedir(dir);
}

// Gives the temporary file the owner, group and permission bits of the file
// it replaces, as far as this process may: only root gives a file away, and
// a group needs membership.
void take_over_ownership(int fd, const struct stat& replaced, const std::string& path) {
    if (::fchown(fd, replaced.st_uid, replaced.st_gid) != 0 &&
        ::fchown(fd, static_cast<uid_t>(-1), replaced.st_gid) != 0) {
        // Neither: the new file keeps this process's owner and group.
    }
    // After the owner, since a change of owner clears the set-user-ID bit.
    if (::fchmod(fd, replaced.st_mode & 07777) != 0) {
        fail(path, errno);
    }
}

// Whether a failure to create the temporary file means that the folder
// takes no new file, while the target itself may still be writable.
bool folder_refuses_new_files(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

void write_all(const std::string& path, int fd, std::string_view text) {
    while (!text.empty()) {
        const ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            fail(path, errno);
        }
        if (n == 0) {
            fail(path, EIO);
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

// Makes a rename in `directory` durable; a file system that cannot sync a
// directory loses nothing but that guarantee, so errors are ignored.
void sync_directory(const std::string& directory) {
    const int fd =
        ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;
    }
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path, OutputBuffer::LineEndings line_endings)
    : path_(std::move(path)), line_endings_(line_endings) {
    if (path_.empty()) {
        fail(path_, ENOENT);
    }
    target_path_ = final_target(path_);
    struct stat status {};
    const bool exists = ::stat(target_path_.c_str(), &status) == 0;
    if (!exists && errno != ENOENT) {
        fail(path_, errno);
    }
    if (exists && S_ISDIR(status.st_mode)) {
        fail(path_, EISDIR);
    }
    if (exists && !S_ISREG(status.st_mode)) {
        // A device or a pipe cannot be replaced; it takes the text directly.
        fd_ = ::open(target_path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd_ < 0) {
            fail(path_, errno);
        }
        return;
    }
    remove_stale_temporaries(target_path_);
    for (unsigned attempt = 0; fd_ < 0; ++attempt) {
        temp_path_ = temporary_name(target_path_, attempt);
        fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temp_path_.clear();
            if (exists && folder_refuses_new_files(error)) {
                open_in_place(error);
                return;
            }
            fail(path_, error);
        }
    }
    if (exists) {
        take_over_ownership(fd_, status, path_);
    }
}

void SafeFileWriter::open_in_place(int temporary_error) {
    fd_ = ::open(target_path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (fd_ < 0) {
        fail(path_, errno);
    }
    in_place_ = true;
    // The old text stays until commit: nothing reaches the file before the
    // whole text is there.
    buffer_.hold_until_flush();
    std::cerr << "Writing \"" << path_ << "\" in place: no temporary file can be made beside it ("
              << std::generic_category().message(temporary_error) << ")\n"
              << std::flush;
}

SafeFileWriter::~SafeFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !temp_path_.empty()) {
        ::unlink(temp_path_.c_str());
    }
}

void SafeFileWriter::write_block(std::string_view block) {
    write_all(path_, fd_, block);
    // Start the disk write of what was just written, so that it runs while
    // the rest is being made and the fsync at commit has little left to do.
    if (!temp_path_.empty()) {
        ::sync_file_range(fd_, static_cast<off_t>(buffer_.drained()),
                          static_cast<off_t>(block.size()), SYNC_FILE_RANGE_WRITE);
    }
}

void SafeFileWriter::commit() {
    buffer_.flush();
    if (in_place_ && ::ftruncate(fd_, static_cast<off_t>(buffer_.drained())) != 0) {
        fail(path_, errno);
    }
    if ((in_place_ || !temp_path_.empty()) && ::fsync(fd_) != 0) {
        fail(path_, errno);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR) {
        fail(path_, errno);
    }
    if (!temp_path_.empty()) {
        if (::rename(temp_path_.c_str(), target_path_.c_str()) != 0) {
            fail(path_, errno);
        }
        sync_directory(directory_prefix(target_path_));
    }
    committed_ = true;
}

}  // namespace zelvoth
