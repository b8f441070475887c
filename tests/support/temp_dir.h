// A fresh directory per test, removed with everything in it afterwards, and
// byte-for-byte whole-file helpers for test fixtures. Paths are UTF-8 texts,
// as the program takes them, on Windows too.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace zelvoth::test {

class TempDir {
public:
    TempDir() {
        const std::filesystem::path base = std::filesystem::u8path(testing::TempDir());
        std::random_device random;
        for (int attempt = 0;; ++attempt) {
            char name[32];
            std::snprintf(name, sizeof name, "zelvoth-test-%08x", random());
            path_ = base / name;
            std::error_code error;
            // false without an error: the name is taken, so try another.
            if (std::filesystem::create_directory(path_, error)) {
                return;
            }
            if (error || attempt == 100) {
                throw std::system_error(error, "cannot create " + path_.u8string());
            }
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const {
        return (path_ / std::filesystem::u8path(name)).u8string();
    }

    // Names of the directory's entries.
    std::set<std::string> entries() const;

private:
    std::filesystem::path path_;
};

// Names of the entries of `folder` (a UTF-8 path).
inline std::set<std::string> entries_of(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(folder))) {
        names.insert(entry.path().filename().u8string());
    }
    return names;
}

inline std::set<std::string> TempDir::entries() const {
    return entries_of(path_.u8string());
}

inline std::string read_file(const std::string& path) {
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + path);
    }
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, std::string_view bytes) {
    std::ofstream out(std::filesystem::u8path(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        throw std::runtime_error("cannot write fixture " + path);
    }
}

// `text` with the first occurrence of `from` replaced by `to`; throws when
// `from` is missing, so a fixture cannot silently drift from the text.
inline std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const std::size_t at = text.find(from);
    if (at == std::string::npos) {
        throw std::logic_error("fixture text lacks " + from);
    }
    return text.replace(at, from.size(), to);
}

}  // namespace zelvoth::test
