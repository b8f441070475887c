// Text gathered into large blocks on its way to a file or a stream, so that
// a program of millions of short lines reaches the system in a few dozen
// writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "background_writer.h"
#include "text_sink.h"

namespace zelvoth {

class OutputBuffer {
public:
    static constexpr std::size_t default_block_size = std::size_t{1} << 20;

    // Whether each line feed reaches the drain as it stands, or as the
    // platform's line ending (CR LF on Windows), as text files get it.
    enum class LineEndings { as_given, platform };

    // Whether the drain runs in the caller's thread, or in a thread of its
    // own while the caller goes on writing (a few blocks ahead at most).
    enum class Drainage { in_line, background };

    // `drain` receives the text in blocks of up to `block_size` bytes; a
    // text longer than that is passed on whole. What `drain` throws reaches
    // the caller of write() or flush().
    OutputBuffer(TextSink drain, LineEndings line_endings,
                 std::size_t block_size = default_block_size,
                 Drainage drainage = Drainage::in_line);

    void write(std::string_view text) {
        // Inline, the common case of a short line that fits the block: a
        // program of millions of lines comes here once per line.
        if (!converts_line_endings_ && held_.capacity() >= block_size_ &&
            held_.size() + text.size() <= block_size_) {
            held_.append(text);
            return;
        }
        write_text(text);
    }
    // Hands on what is held, and returns once the drain has had it all.
    void flush();
    // From now on nothing reaches the drain before flush(), however much
    // is written.
    void hold_until_flush() { hold_ = true; }

    // The bytes written so far, line endings as the drain gets them.
    std::uint64_t size() const { return drained_ + held_.size(); }
    // The bytes handed on so far; inside an in-line drain, where its text
    // starts.
    std::uint64_t drained() const { return drained_; }

private:
    void write_text(std::string_view text);
    void put(std::string_view text);
    void hand_on_held();
    void drain(std::string_view text);

    TextSink drain_;
    std::string_view line_ending_;
    bool converts_line_endings_;
    std::size_t block_size_;
    bool hold_ = false;
    std::string held_;
    std::uint64_t drained_ = 0;
    std::unique_ptr<BackgroundWriter> background_;  // last: it stops first
};

}  // namespace zelvoth
