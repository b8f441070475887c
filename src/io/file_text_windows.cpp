#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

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

}  // namespace

FileText read_file_text(const std::string& path) {
    const auto wide = windows::wide_text(path);
    if (!wide) {
        return failure(std::generic_category().message(EILSEQ));
    }
    if (wide->empty()) {
        return failure(std::generic_category().message(ENOENT));
    }
    // Backup semantics open a directory too, so that it is named as one;
    // every sharing mode lets other programs go on using the file.
    const FileHandle file(CreateFileW(wide->c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE) {
        return last_error();
    }
    // A console or a pipe may never end; only disk files are read.
    if (GetFileType(file.get()) != FILE_TYPE_DISK) {
        return failure("not a regular file");
    }
    BY_HANDLE_FILE_INFORMATION information{};
    if (!GetFileInformationByHandle(file.get(), &information)) {
        return last_error();
    }
    if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        return failure(std::generic_category().message(EISDIR));
    }

    constexpr std::size_t chunk = 64 * 1024;
    const auto size =
        (static_cast<std::uint64_t>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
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

}  // namespace zelvoth
