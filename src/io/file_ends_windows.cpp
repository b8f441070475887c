/*
 * Reads the first and last bytes of a regular Windows file without reading what lies between them.
 * read_file_ends converts the path to UTF-16, opens it with every sharing mode, refuses anything
 * that is not a disk file or is a directory, takes the 64-bit size from the file information and
 * reads each clamped end through read_at at an explicit offset. Failures return a FileEnds whose
 * read is false and whose error holds the system's or the C library's text.
 */
#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "file_ends.h"
#include "windows_text.h"

namespace zelvoth {
namespace {

// Closes the handle on every early return below; copying is deleted so that it is closed once.
class FileHandle {
public:
    explicit FileHandle(HANDLE handle) : handle_(handle) {}
    ~FileHandle() {
        if (handle_ != INVALID_HANDLE_VALUE) {
            CloseHandle(handle_);
        }
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

FileEnds failure(const std::string& reason) {
    FileEnds ends;
    ends.error = reason;
    return ends;
}

// Fills `out` with `count` bytes from `offset`; false when a read fails. A
// file that shrank meanwhile leaves `out` shorter.
bool read_at(HANDLE file, std::uint64_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t filled = 0;
    while (filled < count) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + filled;
        // OVERLAPPED carries the position as two 32-bit halves: position 0x100000010 gives
        // OffsetHigh 1 and Offset 0x10.
        at.Offset = static_cast<DWORD>(position & 0xffffffffu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        // ReadFile takes a DWORD count, so each call asks for at most 1 << 30 bytes (1 GiB) and a
        // longer range takes several passes.
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(count - filled, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file, &out[filled], wanted, &got, &at)) {
            // A read at or past the end fails with ERROR_HANDLE_EOF; that ends the range like a
            // zero-byte read, leaving out shorter.
            if (GetLastError() == ERROR_HANDLE_EOF) {
                break;
            }
            return false;
        }
        if (got == 0) {
            break;
        }
        filled += got;
    }
    out.resize(filled);
    return true;
}

}  // namespace

FileEnds read_file_ends(const std::string& path, std::size_t head_bytes, std::size_t tail_bytes) {
    const auto wide = windows::wide_text(path);
    if (!wide) {
        return failure(std::generic_category().message(EILSEQ));
    }
    // An empty path is reported as a missing file.
    if (wide->empty()) {
        return failure(std::generic_category().message(ENOENT));
    }
    // Backup semantics open a directory too, so that it is named as one.
    const FileHandle file(CreateFileW(wide->c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        return failure(windows::error_text(GetLastError()));
    }
    // Only disk files pass: a console or a pipe has no fixed size to take ends from.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        return failure("not a regular file");
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information)) {
        return failure(windows::error_text(GetLastError()));
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return failure(std::generic_category().message(EISDIR));
    }
    FileEnds ends;
    ends.size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                information.nFileSizeLow;
    const std::size_t head = static_cast<std::size_t>(std::min<std::uint64_t>(ends.size, head_bytes));
    const std::size_t tail = static_cast<std::size_t>(std::min<std::uint64_t>(ends.size, tail_bytes));
    if (!read_at(file.get(), 0, head, ends.head) ||
        !read_at(file.get(), ends.size - tail, tail, ends.tail)) {
        // read_at returns false only straight after a failed ReadFile, so the last error still
        // names the cause.
        return failure(windows::error_text(GetLastError()));
    }
    ends.read = true;
    return ends;
}

}  // namespace zelvoth
