// Text as the program's writers put it in a file or on a text stream: each
// line feed as the platform's line ending (CR LF on Windows).
#pragma once

#include <string>
#include <string_view>

#include "platform.h"

namespace zelvoth::test {

inline std::string platform_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '\n') {
            out += platform_line_ending();
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace zelvoth::test
