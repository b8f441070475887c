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
        OutputBuffer::LineEndings::as_given, 64);
    self = &buffer;
    const std::string line = "G1 X1.000\n";
    std::string expected;
    for (int i = 0; i < 20; ++i) {
        buffer.write(line);
        expected += line;
    }
    const std::string long_text(65, 'y');
    buffer.write(long_text);
    buffer.write("end");
    expected += long_text + "end";
    EXPECT_EQ(buffer.size(), expected.size());
    buffer.flush();

    EXPECT_EQ(drained.all(), expected);
    std::vector<std::size_t> sizes;
    std::uint64_t offset = 0;
    for (std::size_t i = 0; i < drained.blocks.size(); ++i) {
        sizes.push_back(drained.blocks[i].size());
        EXPECT_EQ(drained.offsets[i], offset) << i;
        offset += drained.blocks[i].size();
    }
    // Six lines fill a block; the rest leaves before the long text, which
    // leaves whole.
    EXPECT_EQ(sizes, (std::vector<std::size_t>{60, 60, 60, 20, 65, 3}));
    EXPECT_EQ(buffer.drained(), expected.size());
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
                        OutputBuffer::LineEndings::as_given, 64);
    buffer.hold_until_flush();
    const std::string text(64, 'x');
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
