#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <algorithm>

#include "platform.h"
#include "windows_text.h"

namespace zelvoth {

std::string_view platform_line_ending() {
    return "\r\n";
}

std::uint64_t platform_text_size(std::string_view text) {
    return text.size() + static_cast<std::uint64_t>(std::count(text.begin(), text.end(), '\n'));
}

// A Windows pipe's buffer is fixed when the pipe is made.
void widen_standard_output_pipe(std::size_t) {}

bool entry_exists(const std::string& path) {
    const auto wide = windows::wide_text(path);
    return wide && !wide->empty() && GetFileAttributesW(wide->c_str()) != INVALID_FILE_ATTRIBUTES;
}

std::vector<std::string> program_arguments(int, char**) {
    // argv holds the arguments in the ANSI code page, which loses every
    // letter outside it; the wide command line has them all.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; wide != nullptr && i < count; ++i) {
        arguments.push_back(windows::utf8_text(wide[i]));
    }
    LocalFree(wide);
    return arguments;
}

}  // namespace zelvoth
