#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#include <windows.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <system_error>

#include "safe_file.h"
#include "windows_text.h"

namespace zelvoth {
namespace {

[[noreturn]] void fail(const std::string& path, const std::string& reason) {
    throw FileWriteError("Cannot write \"" + path + "\": " + reason);
}

[[noreturn]] void fail(const std::string& path, int error) {
    fail(path, std::generic_category().message(error));
}

[[noreturn]] void fail_last_error(const std::string& path) {
    fail(path, windows::error_text(GetLastError()));
}

std::wstring wide_path(const std::string& path) {
    auto wide = windows::wide_text(path);
    if (!wide) {
        fail(path, EILSEQ);
    }
    return *wide;
}

// Both separators count, and "C:name" lies in drive C's current folder.
std::string directory_prefix(const std::string& path) {
    const std::size_t end = path.find_last_of("/\\:");
    return end == std::string::npos ? std::string() : path.substr(0, end + 1);
}

enum class TargetKind { file, read_only_file, directory, device };

// What `path` names now; a name that cannot be opened counts as a file to
// be created, and creating its temporary file then reports why not.
TargetKind target_kind(const std::wstring& path) {
    const HANDLE handle =
        CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        return TargetKind::file;
    }
    TargetKind kind = TargetKind::device;
    if (GetFileType(handle) == FILE_TYPE_DISK) {
        BY_HANDLE_FILE_INFORMATION information{};
        const DWORD attributes =
            GetFileInformationByHandle(handle, &information) ? information.dwFileAttributes : 0;
        kind = (attributes & FILE_ATTRIBUTE_DIRECTORY)  ? TargetKind::directory
               : (attributes & FILE_ATTRIBUTE_READONLY) ? TargetKind::read_only_file
                                                        : TargetKind::file;
    }
    CloseHandle(handle);
    return kind;
}

// A name beside the target that no other writer uses at the same moment.
std::string temporary_name(const std::string& target, unsigned attempt) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = static_cast<unsigned long long>(
        std::chrono::steady_clock::now().time_since_epoch().count());
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".tmp-%lu-%u-%llx-%u",
                  static_cast<unsigned long>(GetCurrentProcessId()), counter.fetch_add(1), ticks,
                  attempt);
    const std::string prefix = directory_prefix(target);
    return prefix + "." + target.substr(prefix.size()) + suffix;
}

void write_all(const std::string& path, int fd, std::string_view text) {
    while (!text.empty()) {
        const unsigned piece = static_cast<unsigned>(std::min<std::size_t>(text.size(), 1 << 30));
        const int n = ::_write(fd, text.data(), piece);
        if (n < 0) {
            fail(path, errno);
        }
        if (n == 0) {
            fail(path, EIO);
        }
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

SafeFileWriter::SafeFileWriter(std::string path, OutputBuffer::LineEndings line_endings)
    : path_(std::move(path)), line_endings_(line_endings) {
    if (path_.empty()) {
        fail(path_, ENOENT);
    }
    // Windows replaces a symbolic link itself, like any other file.
    target_path_ = path_;
    const std::wstring target = wide_path(target_path_);
    const TargetKind kind = target_kind(target);
    if (kind == TargetKind::directory) {
        fail(path_, EISDIR);
    }
    // Windows refuses to replace a read-only file; saying so before the
    // temporary file is written also holds where the file system would let
    // the move through (wine on a POSIX file system).
    if (kind == TargetKind::read_only_file) {
        fail(path_, EACCES);
    }
    if (kind == TargetKind::device) {
        // NUL, a console or a pipe cannot be replaced; it takes the text directly.
        fd_ = ::_wopen(target.c_str(), _O_WRONLY | _O_BINARY | _O_NOINHERIT);
        if (fd_ < 0) {
            fail(path_, errno);
        }
        return;
    }
    for (unsigned attempt = 0; fd_ < 0; ++attempt) {
        temp_path_ = temporary_name(target_path_, attempt);
        fd_ = ::_wopen(wide_path(temp_path_).c_str(),
                       _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                       _S_IREAD | _S_IWRITE);
        if (fd_ < 0 && (errno != EEXIST || attempt == 100)) {
            const int error = errno;
            temp_path_.clear();
            fail(path_, error);
        }
    }
}

SafeFileWriter::~SafeFileWriter() {
    if (fd_ >= 0) {
        ::_close(fd_);
    }
    if (!committed_ && !temp_path_.empty()) {
        DeleteFileW(wide_path(temp_path_).c_str());
    }
}

void SafeFileWriter::write_block(std::string_view block) {
    write_all(path_, fd_, block);
}

void SafeFileWriter::commit() {
    buffer_.flush();
    if (!temp_path_.empty() && !FlushFileBuffers(reinterpret_cast<HANDLE>(::_get_osfhandle(fd_)))) {
        fail_last_error(path_);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::_close(fd) != 0) {
        fail(path_, errno);
    }
    // A target that is read-only, or open elsewhere without delete sharing,
    // refuses the move and keeps its text; the destructor then removes the
    // temporary file.
    if (!temp_path_.empty() &&
        !MoveFileExW(wide_path(temp_path_).c_str(), wide_path(target_path_).c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        fail_last_error(path_);
    }
    committed_ = true;
}

}  // namespace zelvoth
