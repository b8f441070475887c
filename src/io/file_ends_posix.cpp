/*
 * Reads the first and last bytes of a regular POSIX file, so a large file is never read whole.
 * read_file_ends opens without blocking, checks with fstat that it is a regular file, clamps both
 * lengths to its size and reads each end through read_at. Any failure returns a FileEnds whose
 * read is false and whose error holds the system's text.
 */
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "file_ends.h"

namespace zelvoth {
namespace {

// Closes the descriptor on every early return below; copying is deleted so that it is closed once.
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

FileEnds failure(const std::string& reason) {
    FileEnds ends;
    ends.error = reason;
    return ends;
}

std::string errno_text(int error) {
    return std::generic_category().message(error);
}

// Fills `out` with `count` bytes from `offset`; false with errno set when a
// read fails. A file that shrank meanwhile leaves `out` shorter.
bool read_at(int fd, std::uint64_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t filled = 0;
    while (filled < count) {
        // pread leaves the file offset alone, so the two reads need no seek between them.
        const ssize_t n = ::pread(fd, &out[filled], count - filled,
                                  static_cast<off_t>(offset + filled));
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

FileEnds read_file_ends(const std::string& path, std::size_t head_bytes, std::size_t tail_bytes) {
    // Not blocking, so that a FIFO is refused below at once.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        return failure(errno_text(errno));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return failure(errno_text(errno));
    }
    // A directory is named by the usual EISDIR message instead of "not a regular file".
    if (S_ISDIR(status.st_mode)) {
        return failure(errno_text(EISDIR));
    }
    if (!S_ISREG(status.st_mode)) {
        return failure("not a regular file");
    }
    FileEnds ends;
    ends.size = static_cast<std::uint64_t>(status.st_size);
    // With a 100-byte file, head_bytes 4096 and tail_bytes 10, head is 100 and tail is 10, read
    // from offset 90; the two ends may overlap.
    const std::size_t head = static_cast<std::size_t>(std::min<std::uint64_t>(ends.size, head_bytes));
    const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(ends.size, tail_bytes));
    if (!read_at(file.get(), 0, head, ends.head) ||
        !read_at(file.get(), ends.size - tail, tail, ends.tail)) {
        return failure(errno_text(errno));
    }
    ends.read = true;
    return ends;
}

}  // namespace zelvoth
