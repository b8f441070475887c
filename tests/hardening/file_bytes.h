// Whole-file reads and writes for test fixtures, byte for byte.
#pragma once

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zelvoth_test {

// Truncates the file, then writes the bytes in binary mode so no newline is translated; the stream
// state is checked only after the flush, so a failed open or write throws one runtime_error naming
// the path.
inline void write_bytes(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write fixture " + path);
}

// Binary mode and istreambuf_iterator give back every byte up to end of file, NUL bytes included;
// an empty file yields an empty string, and a path that cannot be opened throws.
inline std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace zelvoth_test
