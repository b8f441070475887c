#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>

#include "file_ends.h"
#include "file_text.h"
#include "windows_text.h"

namespace zelvoth {
namespace {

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

FileText failure(const std::string& reason) {
    return {false, {}, reason};
}

FileText last_error() {
    return failure(windows::error_text(GetLastError()));
}

// Opens `path` for reading: INVALID_HANDLE_VALUE, with `error` set, when it
// cannot.
HANDLE open_for_reading(const std::string& path, std::string& error) {
    const auto wide = windows::wide_text(path);
    if (!wide) {
        error = std::generic_category().message(EILSEQ);
        return INVALID_HANDLE_VALUE;
    }
    if (wide->empty()) {
        error = std::generic_category().message(ENOENT);
        return INVALID_HANDLE_VALUE;
    }
    // Backup semantics open a directory too, so that it is named as one;
    // every sharing mode lets other programs go on using the file.
    const HANDLE handle =
        CreateFileW(wide->c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        error = windows::error_text(GetLastError());
    }
    return handle;
}

// A regular file opened for reading, with its size, or why it could not be.
struct OpenedFile {
    explicit OpenedFile(const std::string& path) : file(open_for_reading(path, error)) {
        if (file.get() == INVALID_HANDLE_VALUE) {
            return;
        }
        // A console or a pipe may never end; only disk files are read.
        if (GetFileType(file.get()) != FILE_TYPE_DISK) {
            error = "not a regular file";
            return;
        }
        BY_HANDLE_FILE_INFORMATION information{};
        if (!GetFileInformationByHandle(file.get(), &information)) {
            error = windows::error_text(GetLastError());
        } else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            error = std::generic_category().message(EISDIR);
        } else {
            size = (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) |
                   information.nFileSizeLow;
        }
    }

    std::string error;  // empty when it is open; set before `file` is made
    FileHandle file;
    std::uint64_t size = 0;
};

// Fills `out` with `count` bytes from `offset`; false when a read fails. A
// file that shrank meanwhile leaves `out` shorter.
bool read_at(HANDLE file, std::uint64_t offset, std::size_t count, std::string& out) {
    out.resize(count);
    std::size_t filled = 0;
    while (filled < count) {
        OVERLAPPED at{};
        const std::uint64_t position = offset + filled;
        at.Offset = static_cast<DWORD>(position & 0xffffffffu);
        at.OffsetHigh = static_cast<DWORD>(position >> 32);
        const DWORD wanted = static_cast<DWORD>(std::min<std::size_t>(count - filled, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file, &out[filled], wanted, &got, &at)) {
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

FileText read_file_text(const std::string& path) {
    const OpenedFile opened(path);
    if (!opened.error.empty()) {
        return failure(opened.error);
    }
    const FileHandle& file = opened.file;

    constexpr std::size_t chunk = 64 * 1024;
    const std::uint64_t size = opened.size;
    FileText result{true, {}, {}};
    std::string& text = result.text;
    // One read past the expected size shows the end of the file at once.
    text.resize(static_cast<std::size_t>(size) + 1);
    std::size_t filled = 0;
    for (;;) {
        if (filled == text.size()) {
            text.resize(text.size() + std::max(chunk, text.size() / 2));
        }
        const DWORD wanted =
            static_cast<DWORD>(std::min<std::size_t>(text.size() - filled, 1 << 30));
        DWORD got = 0;
        if (!ReadFile(file.get(), &text[filled], wanted, &got, nullptr)) {
            return last_error();
        }
        if (got == 0) {
            break;
        }
        filled += got;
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
        return FileEnds{false, 0, {}, {}, windows::error_text(GetLastError())};
    }
    ends.read = true;
    return ends;
}

}  // namespace zelvoth
