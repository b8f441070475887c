/*
 * Converts text between UTF-8 and UTF-16 and turns GetLastError codes into message text. Each
 * conversion calls the Windows function twice: first to learn the length, then to fill a string of
 * that length. Error texts come from the POSIX table for the codes it lists, so they match other
 * platforms. For any other code the system message is used, trimmed of its trailing punctuation
 * and line break.
 */
#include "windows_text.h"

#include <windows.h>

#include <cerrno>
#include <system_error>

namespace zelvoth::windows {
namespace {

// The codes a user meets most, with the POSIX error that says the same, so
// that a message reads alike on every platform (the C runtime maps its own
// calls' errors the same way).
constexpr struct {
    DWORD code;
    int error;
} posix_errors[] = {
    {ERROR_FILE_NOT_FOUND, ENOENT},    {ERROR_PATH_NOT_FOUND, ENOENT},
    {ERROR_INVALID_NAME, ENOENT},      {ERROR_INVALID_DRIVE, ENOENT},
    {ERROR_BAD_NETPATH, ENOENT},       {ERROR_ACCESS_DENIED, EACCES},
    {ERROR_SHARING_VIOLATION, EACCES}, {ERROR_LOCK_VIOLATION, EACCES},
    {ERROR_WRITE_PROTECT, EACCES},     {ERROR_DISK_FULL, ENOSPC},
    {ERROR_HANDLE_DISK_FULL, ENOSPC},
};

}  // namespace

std::optional<std::wstring> wide_text(const std::string& utf8) {
    // A NUL inside the text is refused, not converted, because a wide path passed as a C string
    // would end at it.
    if (utf8.find('\0') != std::string::npos) {
        return std::nullopt;
    }
    // The empty string is answered here because MultiByteToWideChar fails on a zero length.
    if (utf8.empty()) {
        return std::wstring();
    }
    const int size = static_cast<int>(utf8.size());
    // With no buffer the call returns the UTF-16 length it needs. MB_ERR_INVALID_CHARS makes
    // invalid UTF-8 return 0, which becomes nullopt. The explicit size means no terminator is
    // counted.
    const int length =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, nullptr, 0);
    if (length <= 0) {
        return std::nullopt;
    }
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), size, wide.data(), length);
    return wide;
}

std::string utf8_text(const std::wstring& wide) {
    if (wide.empty()) {
        return {};
    }
    // The explicit size keeps the terminator out of the count, so the string holds exactly the
    // converted text.
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

std::string error_text(unsigned long code) {
    // The table is checked first, so a listed code reads as its POSIX text and never as the
    // system's own wording.
    for (const auto& known : posix_errors) {
        if (known.code == code) {
            return std::generic_category().message(known.error);
        }
    }
    wchar_t* message = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // into `message`, hence the cast of &message; LocalFree below releases it.
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    if (length == 0 || message == nullptr) {
        return "Windows error " + std::to_string(code);
    }
    std::wstring text(message, length);
    LocalFree(message);
    // Trailing CR, LF, spaces and full stops are stripped, so "Text ends.\r\n" becomes "Text
    // ends".
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' ' ||
                             text.back() == L'.')) {
        text.pop_back();
    }
    return utf8_text(text);
}

}  // namespace zelvoth::windows
