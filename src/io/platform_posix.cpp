#include <sys/stat.h>

#include "platform.h"

namespace zelvoth {

std::string_view platform_line_ending() {
    return "\n";
}

std::uint64_t platform_text_size(std::string_view text) {
    return text.size();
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
