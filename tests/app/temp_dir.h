// A fresh directory per test, removed afterwards, and whole-file helpers.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace zelvoth::test {

class TempDir {
public:
    TempDir() {
        std::string pattern = testing::TempDir() + "zelvoth-app-XXXXXX";
        // A constructor cannot use ASSERT, so a failed mkdtemp throws instead.
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The whole tree is removed, and errors are ignored so the destructor never throws.
        std::filesystem::remove_all(path_, ignored);
    }
    // Copying is disabled so that two objects never remove the same directory.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // This only joins the name onto the directory path; it does not create the file.
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string read_file(const std::string& path) {
    // Binary mode keeps "\r\n" as written; a missing file reads as "".
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// `text` with the first occurrence of `from` replaced by `to`.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    // Only the first match is replaced, and a text without `from` comes back unchanged; for
    // example, replaced("a-b-c", "-", "+") gives "a+b-c".
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace zelvoth::test
