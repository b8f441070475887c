/*
 * Expands a glob pattern one path part at a time, starting from the pattern's root: each literal
 * part is kept where it exists, and each patterned part is matched against the entries of every
 * folder found so far, one character at a time by recursion. The surviving paths are returned
 * sorted, as UTF-8.
 */
#include "path_patterns.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zelvoth {
namespace {

namespace fs = std::filesystem;

// Whether `name` from `n` matches the bracket set at `pattern[p]` ("[")
// and where the set ends; a "[" without its "]" stands for itself.
bool set_matches(std::string_view pattern, std::size_t& p, char c) {
    std::size_t q = p + 1;
    // A "]" right after "[" or "[!" is a member, not the end, so "[]a]" matches "]" or "a".
    const bool negated = q < pattern.size() && pattern[q] == '!';
    q += negated;
    const std::size_t first = q;
    bool matched = false;
    while (q < pattern.size() && (pattern[q] != ']' || q == first)) {
        // "a-z" is a range; a "-" just before the closing "]", as in "[a-]", is itself a member.
        if (q + 2 < pattern.size() && pattern[q + 1] == '-' && pattern[q + 2] != ']') {
            matched = matched || (pattern[q] <= c && c <= pattern[q + 2]);
            q += 3;
        } else {
            matched = matched || pattern[q] == c;
            ++q;
        }
    }
    // With no closing "]", the "[" matches only itself and the pattern moves on by one.
    if (q >= pattern.size()) {
        matched = c == '[';
        ++p;
        return matched;
    }
    p = q + 1;
    return matched != negated;
}

bool name_matches(std::string_view pattern, std::string_view name) {
    if (pattern.empty()) {
        return name.empty();
    }
    if (pattern[0] == '*') {
        // A star tries every suffix of the name, the empty one included, so "a*c" matches "abc" by
        // skipping "b".
        for (std::size_t skip = 0; skip <= name.size(); ++skip) {
            if (name_matches(pattern.substr(1), name.substr(skip))) {
                return true;
            }
        }
        return false;
    }
    if (name.empty()) {
        return false;
    }
    std::size_t p = 0;
    if (pattern[0] == '[') {
        if (!set_matches(pattern, p, name[0])) {
            return false;
        }
    } else if (pattern[0] != '?' && pattern[0] != name[0]) {
        return false;
    } else {
        p = 1;
    }
    return name_matches(pattern.substr(p), name.substr(1));
}

// Extends each of `bases` by the path's next part `part`.
std::vector<fs::path> step(const std::vector<fs::path>& bases, const fs::path& part) {
    std::vector<fs::path> next;
    const std::string pattern = part.u8string();
    for (const fs::path& base : bases) {
        if (!has_pattern(pattern)) {
            std::error_code error;
            if (fs::exists(base / part, error)) {
                next.push_back(base / part);
            }
            continue;
        }
        std::error_code error;
        // A relative pattern starts from the empty path, which is listed as the working folder; a
        // folder that cannot be read adds nothing.
        fs::directory_iterator entries(base.empty() ? fs::path(".") : base, error);
        for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
            const std::string name = entries->path().filename().u8string();
            // Hidden names match only a part that itself starts with ".".
            if ((name[0] != '.' || pattern[0] == '.') && name_matches(pattern, name)) {
                next.push_back(base / entries->path().filename());
            }
        }
    }
    return next;
}

}  // namespace

bool has_pattern(std::string_view pattern) {
    return pattern.find_first_of("*?[") != std::string_view::npos;
}

std::vector<std::string> paths_matching(const std::string& pattern) {
    const fs::path whole = fs::u8path(pattern);
    std::vector<fs::path> found{whole.root_path()};
    for (const fs::path& part : whole.relative_path()) {
        if (!part.empty()) {
            found = step(found, part);
        }
    }
    std::vector<std::string> paths;
    for (const fs::path& path : found) {
        paths.push_back(path.u8string());
    }
    std::sort(paths.begin(), paths.end());
    return paths;
}

}  // namespace zelvoth
