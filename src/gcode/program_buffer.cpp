/*
 * Fills the buffer's last block up to block_size_ bytes, and opens a new, reserved block only when
 * that one is full.
 */
#include "program_buffer.h"

#include <algorithm>

namespace zelvoth {

// A block size of 0 becomes 1, so each pass of append's loop takes at least one byte and the loop
// ends.
ProgramBuffer::ProgramBuffer(std::size_t block_size)
    : block_size_(std::max<std::size_t>(block_size, 1)) {}

void ProgramBuffer::append(std::string_view chunk) {
    size_ += chunk.size();
    while (!chunk.empty()) {
        if (blocks_.empty() || blocks_.back().size() == block_size_) {
            blocks_.emplace_back().reserve(block_size_);
        }
        std::string& block = blocks_.back();
        const std::size_t taken = std::min(chunk.size(), block_size_ - block.size());
        block.append(chunk.substr(0, taken));
        chunk.remove_prefix(taken);
    }
}

}  // namespace zelvoth
