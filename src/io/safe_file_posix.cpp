#include "safe_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <system_error>

namespace zelvoth {
namespace {

constexpr std::size_t buffer_capacity = 1 << 20;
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

// A name beside the target that no other writer uses at the same moment.
std::string temporary_name(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%ld-%u-%llx-%u", static_cast<long>(::getpid()),
                  counter.fetch_add(1), ticks, attempt);
    const std::string prefix = directory_prefix(target);
    return prefix + "." + target.substr(prefix.size()) + suffix;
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

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)) {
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
    for (unsigned attempt = 0; fd_ < 0; ++attempt) {
        temp_path_ = temporary_name(target_path_, attempt);
        fd_ = ::open(temp_path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temp_path_.clear();
            fail(path_, error);
        }
    }
    // A replaced file keeps its permission bits.
    if (exists && ::fchmod(fd_, status.st_mode & 07777) != 0) {
        fail(path_, errno);
    }
}

SafeFileWriter::~SafeFileWriter() {
    if (fd_ >= 0) {
        ::close(fd_);
    }
    if (!committed_ && !temp_path_.empty()) {
        ::unlink(temp_path_.c_str());
    }
}

void SafeFileWriter::write(std::string_view text) {
    if (buffer_.size() + text.size() > buffer_capacity) {
        flush_buffer();
    }
    if (text.size() >= buffer_capacity) {
        write_all(path_, fd_, text);
        return;
    }
    if (buffer_.capacity() < buffer_capacity) {
        buffer_.reserve(buffer_capacity);
    }
    buffer_.append(text);
}

void SafeFileWriter::flush_buffer() {
    write_all(path_, fd_, buffer_);
    // Start the disk write of what was just written, so that it runs while
    // the rest is being made and the fsync at commit has little left to do.
    if (!temp_path_.empty() && !buffer_.empty()) {
        ::sync_file_range(fd_, flushed_, static_cast<long long>(buffer_.size()),
                          SYNC_FILE_RANGE_WRITE);
    }
    flushed_ += static_cast<long long>(buffer_.size());
    buffer_.clear();
}

void SafeFileWriter::commit() {
    flush_buffer();
    if (!temp_path_.empty() && ::fsync(fd_) != 0) {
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

void write_file_safely(const std::string& path, std::string_view text) {
    SafeFileWriter writer(path);
    writer.write(text);
    writer.commit();
}

}  // namespace zelvoth
