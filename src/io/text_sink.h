// Where text goes as it is made: the G-code program chunk by chunk, the
// preview element by element, and the blocks of an OutputBuffer on their
// way to a file or a stream.
#pragma once

#include <functional>
#include <string_view>

namespace zelvoth {

using TextSink = std::function<void(std::string_view text)>;

}  // namespace zelvoth
