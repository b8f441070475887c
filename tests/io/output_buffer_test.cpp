#include "output_buffer.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>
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

// Drained in the caller's thread or in one of its own, the drain gets the
// same blocks in the same order, and flush() returns once it has them all.
TEST(OutputBuffer, BackgroundDrainageHandsOnTheSameBlocksFromAnotherThread) {
    std::vector<std::vector<std::string>> drained_per_drainage;
    for (const auto drainage :
         {OutputBuffer::Drainage::in_line, OutputBuffer::Drainage::background}) {
        std::vector<std::string> blocks;
        std::vector<std::thread::id> threads;
        OutputBuffer buffer(
            [&](std::string_view block) {
                blocks.emplace_back(block);
                threads.push_back(std::this_thread::get_id());
            },
            OutputBuffer::LineEndings::as_given, 64, drainage);
        std::string expected;
        for (int i = 0; i < 5000; ++i) {
            const std::string line = "G1 X" + std::to_string(i) + "\n";
            buffer.write(line);
            expected += line;
            if (i % 1000 == 999) {
                const std::string long_text(100, static_cast<char>('a' + i / 1000));
                buffer.write(long_text);
                expected += long_text;
            }
        }
        buffer.flush();
        std::string all;
        for (const std::string& block : blocks) {
            all += block;
        }
        EXPECT_EQ(all, expected);
        EXPECT_EQ(buffer.drained(), expected.size());
        const bool in_line = drainage == OutputBuffer::Drainage::in_line;
        for (const std::thread::id thread : threads) {
            EXPECT_EQ(thread == std::this_thread::get_id(), in_line);
        }
        drained_per_drainage.push_back(blocks);
    }
    EXPECT_EQ(drained_per_drainage[0], drained_per_drainage[1]);
}

// A drain that fails: the caller gets its error from a later write() or
// from flush(), and stops there; no block after the failed one reached the
// drain meanwhile.
TEST(OutputBuffer, DrainErrorsReachTheCallerAndStopTheBlocks) {
    for (const auto drainage :
         {OutputBuffer::Drainage::in_line, OutputBuffer::Drainage::background}) {
        int blocks = 0;
        OutputBuffer buffer(
            [&blocks](std::string_view) {
                if (++blocks == 3) {
                    throw std::runtime_error("disk full");
                }
            },
            OutputBuffer::LineEndings::as_given, 16, drainage);
        std::string error;
        try {
            for (int i = 0; i < 1000; ++i) {
                buffer.write("G1 X1.000\n");
            }
            buffer.flush();
        } catch (const std::runtime_error& e) {
            error = e.what();
        }
        EXPECT_EQ(error, "disk full");
        EXPECT_EQ(blocks, 3);
    }
}

// Left without flush(), a background buffer ends at once: what it held
// and what waited is dropped, as a failed program's text should be.
TEST(OutputBuffer, BackgroundBufferEndsWithoutFlush) {
    std::vector<std::string> blocks;
    {
        OutputBuffer buffer([&blocks](std::string_view block) { blocks.emplace_back(block); },
                            OutputBuffer::LineEndings::as_given, 64,
                            OutputBuffer::Drainage::background);
        buffer.write("held only");
    }
    EXPECT_TRUE(blocks.empty());
}

}  // namespace
}  // namespace zelvoth
