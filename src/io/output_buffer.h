// Text gathered into large blocks on its way to a file or a stream, so that
// a program of millions of short lines reaches the system in a few dozen
// writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "text_sink.h"

namespace zelvoth {

class OutputBuffer {
public:
    static constexpr std::size_t block_size = std::size_t{1} << 20;

    // Whether each line feed reaches the drain as it stands, or as the
    // platform's line ending (CR LF on Windows), as text files get it.
    enum class LineEndings { as_given, platform };

    // `drain` receives the text in blocks of up to block_size bytes; a text
    // longer than that is passed on whole. What `drain` throws reaches the
    // caller of write() or flush().
    OutputBuffer(TextSink drain, LineEndings line_endings);

    void write(std::string_view text);
    // Hands on what is held.
    void flush();
    // From now on nothing reaches the drain before flush(), however much
    // is written.
    void hold_until_flush() { hold_ = true; }

    // The bytes written so far, line endings as the drain gets them.
    std::uint64_t size() const { return drained_ + held_.size(); }
    // The bytes handed on so far; inside the drain, where its text starts.
    std::uint64_t drained() const { return drained_; }

private:
    void put(std::string_view text);
    void drain(std::string_view text);

    TextSink drain_;
    std::string_view line_ending_;
    bool hold_ = false;
    std::string held_;
    std::uint64_t drained_ = 0;
};

}  // namespace zelvoth
