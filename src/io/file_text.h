// Reading a whole regular file into memory, byte for byte.
#pragma once

#include <string>

namespace zelvoth {

struct FileText {
    bool read = false;  // false when it could not be opened or read, or is no regular file
    std::string text;
    std::string error;  // why it could not, when `read` is false
};

FileText read_file_text(const std::string& path);

}  // namespace zelvoth
