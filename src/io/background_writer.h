// Blocks of text handed to a sink on a thread of its own, so that whoever
// makes the text goes on making the next block while the sink writes this
// one: a program written into a pipe is then made on one core while the
// pipe's copies run on the other. OutputBuffer uses it for its background
// drainage.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "text_sink.h"

namespace zelvoth {

class BackgroundWriter {
public:
    // `drain` gets every block, in order, on the writer's thread; at most
    // `depth` blocks wait for it.
    explicit BackgroundWriter(TextSink drain, std::size_t depth = 4);
    // Blocks still waiting are dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Queues the text of `block` and leaves in its place an empty string,
    // with the memory of a block drained before where there is one. Waits
    // while `depth` blocks wait. What the drain threw is thrown here.
    void take(std::string& block);
    // Returns once the drain has had every block; throws what it threw.
    void wait();

private:
    void run();
    void rethrow_error() const;

    TextSink drain_;
    std::size_t depth_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> queued_;
    std::vector<std::string> spare_;  // drained blocks, kept for their memory
    bool draining_ = false;           // the thread holds a block
    bool closing_ = false;
    std::exception_ptr error_;
    std::thread thread_;  // last: it starts once the rest is ready
};

}  // namespace zelvoth
