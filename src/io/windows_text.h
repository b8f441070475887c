// UTF-8 and UTF-16 for the Windows calls, Windows' own error texts, and its
// path separators.
// Used only by the Windows implementations in this folder.
#pragma once

#include <optional>
#include <string>

namespace zelvoth::windows {

// `utf8` as UTF-16 for the wide-character calls; nothing when it is not
// valid UTF-8 or holds a NUL, which no file name can.
std::optional<std::wstring> wide_text(const std::string& utf8);

std::string utf8_text(const std::wstring& wide);

// The reason for a GetLastError() code: the POSIX text where there is one
// ("No such file or directory"), else the system's message without the
// final full stop and line break, so that it reads like a POSIX error text.
std::string error_text(unsigned long code);

// Whether `c` separates the parts of a Windows path: "\" or "/".
inline bool is_separator(wchar_t c) {
    return c == L'\\' || c == L'/';
}

}  // namespace zelvoth::windows
