#include "file_text.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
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

FileText failure(int error) {
    return {false, {}, std::generic_category().message(error)};
}

}  // namespace

FileText read_file_text(const std::string& path) {
    // Not blocking, so that opening a FIFO returns at once instead of
    // waiting for a writer; it is refused below like any non-regular file.
    const FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (file.get() < 0) {
        return failure(errno);
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        return failure(errno);
    }
    if (S_ISDIR(status.st_mode)) {
        return failure(EISDIR);
    }
    // A pipe may never end and a device such as /dev/zero never does.
    if (!S_ISREG(status.st_mode)) {
        return {false, {}, "not a regular file"};
    }

    constexpr std::size_t chunk = 64 * 1024;
    FileText result{true, {}, {}};
    std::string& text = result.text;
    // One read past the expected size shows the end of the file at once.
    text.resize(static_cast<std::size_t>(status.st_size) + 1);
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

}  // namespace zelvoth
