#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform.h"
#include "windows_text.h"

namespace zelvoth {
namespace {

[[noreturn]] void fail(const char* what, const std::string& folder, const std::string& cause) {
    throw FolderError(std::string(what) + " \"" + folder + "\": " + cause);
}

}  // namespace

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

std::string documents_folder(std::string_view name) {
    wchar_t* path = nullptr;
    const HRESULT found = SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &path);
    std::wstring documents;
    if (SUCCEEDED(found) && path != nullptr) {
        documents = path;
    }
    CoTaskMemFree(path);
    if (documents.empty()) {
        throw FolderError("cannot find the Documents folder: " +
                          windows::error_text(static_cast<unsigned long>(HRESULT_CODE(found))));
    }
    return windows::utf8_text(documents) + "\\" + std::string(name);
}

void enter_folder(const std::string& folder) {
    const auto wide = windows::wide_text(folder);
    if (!wide || wide->empty()) {
        fail("cannot make the folder", folder, std::generic_category().message(EINVAL));
    }
    // The parents first; a failure among them shows in the folder's own.
    for (std::size_t i = 1; i < wide->size(); ++i) {
        if (windows::is_separator((*wide)[i]) && !windows::is_separator((*wide)[i - 1])) {
            CreateDirectoryW(wide->substr(0, i).c_str(), nullptr);
        }
    }
    if (!CreateDirectoryW(wide->c_str(), nullptr) && GetLastError() != ERROR_ALREADY_EXISTS) {
        fail("cannot make the folder", folder, windows::error_text(GetLastError()));
    }
    if (!SetCurrentDirectoryW(wide->c_str())) {
        fail("cannot work in the folder", folder, windows::error_text(GetLastError()));
    }
}

}  // namespace zelvoth
