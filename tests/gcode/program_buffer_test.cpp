#include "program_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelvoth {
namespace {

// Whatever the block size, the blocks hold the chunks' bytes in order, and
// every block but the last is full: chunks that cross a block's end,
// empty chunks and chunks longer than a block included.
TEST(ProgramBuffer, BlocksHoldTheChunksInOrder) {
    const std::vector<std::string> chunks = {"G28\n",
                                             "",
                                             "G1 X1.000 Y2.000 Z0.200 E0.12345 F1200.0\n",
                                             "",
                                             std::string(25, 'x'),
                                             "M107\n",
                                             "G0 X0 Y0 F9600.0"};
    std::string expected;
    for (const std::string& chunk : chunks) {
        expected += chunk;
    }
    for (std::size_t block_size : {1U, 3U, 8U, 64U, 1U << 20}) {
        SCOPED_TRACE(block_size);
        ProgramBuffer buffer(block_size);
        for (const std::string& chunk : chunks) {
            buffer.append(chunk);
        }
        std::string joined;
        for (std::size_t i = 0; i < buffer.blocks().size(); ++i) {
            const std::string& block = buffer.blocks()[i];
            if (i + 1 < buffer.blocks().size()) {
                EXPECT_EQ(block.size(), block_size) << "block " << i;
            }
            EXPECT_FALSE(block.empty()) << "block " << i;
            joined += block;
        }
        EXPECT_EQ(joined, expected);
        EXPECT_EQ(buffer.size(), expected.size());
    }
}

TEST(ProgramBuffer, EmptyProgramHasNoBlocks) {
    ProgramBuffer buffer;
    buffer.append("");
    EXPECT_TRUE(buffer.blocks().empty());
    EXPECT_EQ(buffer.size(), 0U);
}

}  // namespace
}  // namespace zelvoth
