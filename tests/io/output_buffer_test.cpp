#include "output_buffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/platform_text.h"

namespace zelvoth {
namespace {

using test::platform_text;

// Every text the drain received, with drained() as the drain saw it.
struct Drained {
    std::vector<std::string> blocks;
    std::vector<std::uint64_t> offsets;
    std::string all() const {
        std::string text;
        for (const std::string& block : blocks) {
            text += block;
        }
        return text;
    }
};

TEST(OutputBuffer, ShortTextsLeaveInFullBlocksAndALongOneWhole) {
    Drained drained;
    OutputBuffer* self = nullptr;
    OutputBuffer buffer(
        [&](std::string_view block) {
            drained.blocks.emplace_back(block);
            drained.offsets.push_back(self->drained());
        },
        OutputBuffer::LineEndings::as_given);
    self = &buffer;
    const std::string line = "G1 X1.000\n";
    std::string expected;
    for (int i = 0; i < 300000; ++i) {  // about 2.9 blocks
        buffer.write(line);
        expected += line;
    }
    const std::string long_text(OutputBuffer::block_size + 1, 'y');
    buffer.write(long_text);
    buffer.write("end");
    expected += long_text + "end";
    EXPECT_EQ(buffer.size(), expected.size());
    buffer.flush();

    ASSERT_EQ(drained.blocks.size(), 5u);
    EXPECT_EQ(drained.all(), expected);
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < drained.blocks.size(); ++i) {
        EXPECT_EQ(drained.offsets[i], offset) << i;
        offset += drained.blocks[i].size();
    }
    EXPECT_EQ(buffer.drained(), expected.size());
    for (std::size_t i : {0, 1}) {
        EXPECT_LE(drained.blocks[i].size(), OutputBuffer::block_size);
        EXPECT_GT(drained.blocks[i].size(), OutputBuffer::block_size - line.size());
    }
    EXPECT_EQ(drained.blocks[3], long_text);
    EXPECT_EQ(drained.blocks[4], "end");
}

TEST(OutputBuffer, LineEndingsAsGivenOrThePlatforms) {
    const struct {
        OutputBuffer::LineEndings endings;
        std::string expected;
    } cases[] = {
        {OutputBuffer::LineEndings::as_given, "a\n\nb\nc"},
        {OutputBuffer::LineEndings::platform, platform_text("a\n\nb\nc")},
    };
    for (const auto& c : cases) {
        std::string out;
        OutputBuffer buffer([&out](std::string_view block) { out += block; }, c.endings);
        for (const char* piece : {"a\n", "\nb", "", "\nc"}) {
            buffer.write(piece);
        }
        EXPECT_EQ(buffer.size(), c.expected.size());
        buffer.flush();
        EXPECT_EQ(out, c.expected);
    }
}

TEST(OutputBuffer, HeldTextWaitsForFlushWhateverItsSize) {
    std::vector<std::string> blocks;
    OutputBuffer buffer([&blocks](std::string_view block) { blocks.emplace_back(block); },
                        OutputBuffer::LineEndings::as_given);
    buffer.hold_until_flush();
    const std::string text(OutputBuffer::block_size, 'x');
    for (int i = 0; i < 3; ++i) {
        buffer.write(text);
    }
    EXPECT_TRUE(blocks.empty());
    EXPECT_EQ(buffer.size(), 3 * text.size());
    buffer.flush();
    EXPECT_EQ(blocks, std::vector<std::string>{text + text + text});
}

}  // namespace
}  // namespace zelvoth
