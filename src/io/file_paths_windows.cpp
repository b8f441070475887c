/*
 * Path helpers for Windows, where both "/" and "\" separate parts and names compare without regard
 * to case. full_path turns a UTF-8 path into an absolute UTF-16 path through GetFullPathNameW;
 * absolute_path, folder_of and same_file build on it, falling back to the given text or "." when
 * no full path can be made.
 */
#include <windows.h>

#include <algorithm>
#include <optional>

#include "file_paths.h"
#include "windows_text.h"

namespace zelvoth {
namespace {

// The absolute form of `path` from the working directory, with "." and
// ".." resolved; nothing when it cannot be made.
std::optional<std::wstring> full_path(const std::string& path) {
    const auto wide = windows::wide_text(path);
    if (!wide || wide->empty()) {
        return std::nullopt;
    }
    // With no buffer, the call returns the size needed, its terminating null included.
    const DWORD needed = GetFullPathNameW(wide->c_str(), 0, nullptr, nullptr);
    if (needed == 0) {
        return std::nullopt;
    }
    std::wstring full(needed, L'\0');
    const DWORD length = GetFullPathNameW(wide->c_str(), needed, full.data(), nullptr);
    // A result of needed or more is a size asked for, not a length written, so the buffer was too
    // small.
    if (length == 0 || length >= needed) {
        return std::nullopt;
    }
    full.resize(length);
    return full;
}

}  // namespace

std::string file_name_of(const std::string& path) {
    const std::size_t separator = path.find_last_of("/\\");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

std::string shown_path(const std::string& path) {
    std::string shown = path;
    std::replace(shown.begin(), shown.end(), '/', '\\');
    return shown;
}

std::string absolute_path(const std::string& path) {
    const std::optional<std::wstring> full = full_path(path);
    return full ? windows::utf8_text(*full) : path;
}

std::string folder_of(const std::string& path) {
    std::optional<std::wstring> full = full_path(path);
    if (!full) {
        return ".";
    }
    std::size_t end = full->size();
    // Steps back to just after the last separator: for "C:\a\petg.cfg" end stops at 5, after the
    // "\" before "petg.cfg".
    while (end > 0 && !windows::is_separator((*full)[end - 1])) {
        --end;
    }
    // "C:\petg.cfg" gives "C:\": a drive's root keeps its separator.
    if (end > 1 && (*full)[end - 2] != L':') {
        // Otherwise the separator itself is dropped: end 5 becomes 4, giving "C:\a".
        --end;
    }
    full->resize(end);
    return windows::utf8_text(*full);
}

bool same_file(const std::string& a, const std::string& b) {
    const std::optional<std::wstring> first = full_path(a);
    const std::optional<std::wstring> second = full_path(b);
    // When either path has no full form, only identical strings count as the same file.
    if (!first || !second) {
        return a == b;
    }
    // File names on Windows are compared without regard to case.
    return CompareStringOrdinal(first->c_str(), static_cast<int>(first->size()), second->c_str(),
                                static_cast<int>(second->size()), TRUE) == CSTR_EQUAL;
}

}  // namespace zelvoth
