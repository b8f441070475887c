/*
 * Gathers written text into one block, turning line feeds into the platform ending when asked, and
 * hands each full block to the sink, either in line or through a background writer; flush() hands
 * on the rest and waits.
 */
#include "output_buffer.h"

#include <utility>

#include "platform.h"

namespace zelvoth {

OutputBuffer::OutputBuffer(TextSink drain, LineEndings line_endings, std::size_t block_size,
                           Drainage drainage)
    : drain_(std::move(drain)),
      line_ending_(line_endings == LineEndings::platform ? platform_line_ending() : "\n"),
      converts_line_endings_(line_ending_ != "\n"),
      block_size_(block_size) {
    if (drainage == Drainage::background) {
        background_ = std::make_unique<BackgroundWriter>(drain_);
    }
}

void OutputBuffer::write_text(std::string_view text) {
    if (!converts_line_endings_) {
        put(text);
        return;
    }
    // With CR LF, "a", LF, "b" becomes put("a"), put(CR LF), put("b"); a text ending in a line
    // feed leaves the loop once nothing is left.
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
    // While held, the block only grows; otherwise the held text goes first, keeping the order, and
    // a text of a whole block or more is passed on without being copied.
    if (!hold_ && held_.size() + text.size() > block_size_) {
        hand_on_held();
        if (text.size() >= block_size_) {
            drain(text);
            return;
        }
    }
    // Reserving the full block is what lets the inline write() take its fast path.
    if (held_.capacity() < block_size_) {
        held_.reserve(block_size_);
    }
    held_.append(text);
}

void OutputBuffer::flush() {
    hand_on_held();
    if (background_) {
        background_->wait();
    }
}

void OutputBuffer::hand_on_held() {
    if (!held_.empty()) {
        drain(held_);
        held_.clear();
    }
}

void OutputBuffer::drain(std::string_view text) {
    if (!background_) {
        drain_(text);
        drained_ += text.size();
        return;
    }
    // The block itself goes to the writer's thread, which gives back the
    // memory of one it has written; a text passed on whole is copied first.
    if (text.data() != held_.data()) {
        held_.assign(text);
    }
    drained_ += held_.size();
    background_->take(held_);
}

}  // namespace zelvoth
