// The two ends of a regular file that may be too large to read whole: a
// sliced G-code file of hundreds of megabytes keeps its settings at its end
// and names its slicer at its start. Implemented beside read_file_text
// (file_text_*.cpp), which opens a file the same way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelvoth {

struct FileEnds {
    bool read = false;        // false when it could not be opened or read, or is no regular file
    std::uint64_t size = 0;   // the whole file's size in bytes
    std::string head;         // its first bytes, at most the number asked for
    std::string tail;         // its last bytes, at most the number asked for; the whole
                              // file when it is no larger
    std::string error;        // why it could not, when `read` is false
};

// Reads the first `head_bytes` and the last `tail_bytes` of the regular file
// at `path`, and nothing between them.
FileEnds read_file_ends(const std::string& path, std::size_t head_bytes, std::size_t tail_bytes);

}  // namespace zelvoth
