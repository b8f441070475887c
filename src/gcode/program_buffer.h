// The text of a whole program in memory, as the window keeps it between
// generating and saving.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zelvoth {

// The chunks one after the other in a few large blocks: a program of
// millions of short lines costs little more than its bytes, and growing it
// never copies what it already holds.
class ProgramBuffer {
public:
    static constexpr std::size_t default_block_size = std::size_t{1} << 20;

    explicit ProgramBuffer(std::size_t block_size = default_block_size);

    void append(std::string_view chunk);

    // The text, in order, as consecutive blocks.
    const std::vector<std::string>& blocks() const { return blocks_; }
    std::size_t size() const { return size_; }

private:
    std::size_t block_size_;
    std::vector<std::string> blocks_;
    std::size_t size_ = 0;
};

}  // namespace zelvoth
