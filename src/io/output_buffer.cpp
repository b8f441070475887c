#include "output_buffer.h"

#include <utility>

#include "platform.h"

namespace zelvoth {

OutputBuffer::OutputBuffer(TextSink drain, LineEndings line_endings)
    : drain_(std::move(drain)),
      line_ending_(line_endings == LineEndings::platform ? platform_line_ending() : "\n") {}

void OutputBuffer::write(std::string_view text) {
    if (line_ending_ == "\n") {
        put(text);
        return;
    }
    while (!text.empty()) {
        const std::size_t line_feed = text.find('\n');
        put(text.substr(0, line_feed));
        if (line_feed == std::string_view::npos) {
            return;
        }
        put(line_ending_);
        text.remove_prefix(line_feed + 1);
    }
}

void OutputBuffer::put(std::string_view text) {
    if (!hold_ && held_.size() + text.size() > block_size) {
        flush();
        if (text.size() >= block_size) {
            drain(text);
            return;
        }
    }
    if (held_.capacity() < block_size) {
        held_.reserve(block_size);
    }
    held_.append(text);
}

void OutputBuffer::flush() {
    if (!held_.empty()) {
        drain(held_);
        held_.clear();
    }
}

void OutputBuffer::drain(std::string_view text) {
    drain_(text);
    drained_ += text.size();
}

}  // namespace zelvoth
