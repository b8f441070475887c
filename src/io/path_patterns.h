// Paths that match a pattern as a shell or Python's glob.glob() matches
// them, for configurations that name their files so.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

// Whether `pattern` holds "*", "?" or "[", which make it a pattern.
bool has_pattern(std::string_view pattern);

// The existing paths that `pattern` matches, sorted: in each part of the
// path "*" matches any run of characters, "?" one, "[abc]", "[a-z]" and
// "[!abc]" one of (or none of) a set; a part that does not start with "."
// matches no name that does. A path without a pattern matches itself when
// it exists. Paths are UTF-8; folders that cannot be read match nothing.
std::vector<std::string> paths_matching(const std::string& pattern);

}  // namespace zelvoth
