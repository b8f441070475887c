#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>

#include "platform.h"

namespace zelvoth {

std::string_view platform_line_ending() {
    return "\n";
}

std::uint64_t platform_text_size(std::string_view text) {
    return text.size();
}

void widen_standard_output_pipe(std::size_t bytes) {
#ifdef F_SETPIPE_SZ
    struct stat status {};
    if (::fstat(STDOUT_FILENO, &status) != 0 || !S_ISFIFO(status.st_mode) || bytes > INT_MAX) {
        return;
    }
    const int size = ::fcntl(STDOUT_FILENO, F_GETPIPE_SZ);
    if (size >= 0 && static_cast<std::size_t>(size) < bytes) {
        // Above the system's limit for unprivileged processes the pipe keeps
        // its size, which serves as well, only slower.
        ::fcntl(STDOUT_FILENO, F_SETPIPE_SZ, static_cast<int>(bytes));
    }
#else
    static_cast<void>(bytes);
#endif
}

bool entry_exists(const std::string& path) {
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0;
}

std::vector<std::string> program_arguments(int argc, char** argv) {
    if (argc < 1) {
        return {};
    }
    return std::vector<std::string>(argv + 1, argv + argc);
}

}  // namespace zelvoth
