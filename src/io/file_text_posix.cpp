#include "file_text.h"
#include "file_ends.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

namespace zelvoth {
namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

std::string errno_text(int error) {
    return std::generic_category().message(error);
}

FileText failure(int error) {
    return {false, {}, errno_text(error)};
}

// A regular file opened for reading, with its size, or why it could not be.
struct OpenedFile {
    explicit OpenedFile(const std::string& path)
        // Not blocking, so that opening a FIFO returns at once instead of
        // waiting for a writer; it is refused below like any non-regular file.
        : file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK)) {
        if (file.get() < 0) {
            error = errno_text(errno);
            return;
        }
        struct stat status {};
        if (::fstat(file.get(), &status) != 0) {
            error = errno_text(errno);
        } else if (S_ISDIR(status.st_mode)) {
            error = errno_text(EISDIR);
        } else if (!S_ISREG(status.st_mode)) {
            // A pipe may never end and a device such as /dev/zero never does.
            error = "not a regular file";
        } else {
            size = static_cast<std::uint64_t>(status.st_size);
        }
    }

    FileDescriptor file;
    std::uint64_t size = 0;
    std::string error;  // empty when it is open
};

// Fills `out` with `count` bytes from `offset`; false with errno set when a
// read fails. A file that shrank meanwhile leaves `out` shorter.
bool read_at(int fd, std::uint64_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t filled = 0;
    while (filled < count) {
        const ssize_t n =
            ::pread(fd, &out[filled], count - filled, static_cast<off_t>(offset + filled));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    out.resize(filled);
    return true;
}

}  // namespace

FileText read_file_text(const std::string& path) {
    const OpenedFile opened(path);
    if (!opened.error.empty()) {
        return {false, {}, opened.error};
    }
    const FileDescriptor& file = opened.file;

    constexpr std::size_t chunk = 64 * 1024;
    FileText result{true, {}, {}};
    std::string& text = result.text;
    // One read past the expected size shows the end of the file at once.
    text.resize(static_cast<std::size_t>(opened.size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            text.resize(text.size() + std::max(chunk, text.size() / 2));
        }
        const ssize_t n = ::read(file.get(), &text[filled], text.size() - filled);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return failure(errno);
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    text.resize(filled);
    return result;
}

FileEnds read_file_ends(const std::string& path, std::size_t head_bytes, std::size_t tail_bytes) {
    const OpenedFile opened(path);
    FileEnds ends;
    if (!opened.error.empty()) {
        ends.error = opened.error;
        return ends;
    }
    ends.size = opened.size;
    const auto head = static_cast<std::size_t>(std::min<std::uint64_t>(ends.size, head_bytes));
    const auto tail = static_cast<std::size_t>(std::min<std::uint64_t>(ends.size, tail_bytes));
    if (!read_at(opened.file.get(), 0, head, ends.head) ||
        !read_at(opened.file.get(), ends.size - tail, tail, ends.tail)) {
        return FileEnds{false, 0, {}, {}, errno_text(errno)};
    }
    ends.read = true;
    return ends;
}

}  // namespace zelvoth
