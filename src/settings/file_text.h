// Reading a whole file into memory, byte for byte.
#pragma once

#include <string>

namespace zelvoth {

struct FileText {
    bool read = false;  // false when the file could not be opened or read
    std::string text;
    std::string error;  // why it could not, when `read` is false
};

FileText read_file_text(const std::string& path);

}  // namespace zelvoth
