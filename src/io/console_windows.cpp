#include <windows.h>

#include <cstdio>
#include <string>

#include "console.h"

namespace zelvoth {

namespace {

// Whether a standard handle leads somewhere: a console, a file or a pipe.
bool leads_somewhere(DWORD which) {
    const HANDLE handle = GetStdHandle(which);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    SetLastError(NO_ERROR);
    return GetFileType(handle) != FILE_TYPE_UNKNOWN || GetLastError() == NO_ERROR;
}

// UTF-16 for the message box; a byte that is not UTF-8 shows as U+FFFD
// rather than losing the whole text.
std::wstring shown_text(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0) {
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                            size);
    }
    return wide;
}

}  // namespace

void connect_console_streams() {
    const bool output = leads_somewhere(STD_OUTPUT_HANDLE);
    const bool error = leads_somewhere(STD_ERROR_HANDLE);
    if ((output && error) || !AttachConsole(ATTACH_PARENT_PROCESS)) {
        return;
    }
    // The C and C++ streams write through the C runtime's stdout and
    // stderr; those that led nowhere now lead to the console.
    if (!output) {
        std::freopen("CONOUT$", "w", stdout);
    }
    if (!error) {
        std::freopen("CONOUT$", "w", stderr);
    }
}

bool show_system_error_box(const std::string& title, const std::string& text) {
    MessageBoxW(nullptr, shown_text(text).c_str(), shown_text(title).c_str(),
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
    return true;
}

}  // namespace zelvoth
