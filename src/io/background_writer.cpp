/*
 * Moves text blocks from a producer to a drain on a second thread through a bounded queue under
 * one mutex and one condition variable. take queues a block and hands back a drained string's
 * memory; run drains blocks in order outside the lock, then keeps them in spare_. wait returns
 * once nothing is queued or held. A drain's exception ends the thread and is rethrown by take and
 * wait.
 */
#include "background_writer.h"

#include <utility>

namespace zelvoth {

BackgroundWriter::BackgroundWriter(TextSink drain, std::size_t depth)
    : drain_(std::move(drain)), depth_(depth == 0 ? 1 : depth), thread_([this] { run(); }) {}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Clearing before closing_ is set makes run find an empty queue and return instead of
        // draining the rest.
        queued_.clear();
        closing_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void BackgroundWriter::take(std::string& block) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // An error also wakes the caller, so it is rethrown here instead of queuing behind a
        // thread that has stopped.
        changed_.wait(lock, [this] { return error_ || queued_.size() < depth_; });
        rethrow_error();
        queued_.push_back(std::move(block));
        block.clear();  // a moved-from string is valid but unspecified
        if (!spare_.empty()) {
            block.swap(spare_.back());
            spare_.pop_back();
        }
    }
    changed_.notify_all();
}

void BackgroundWriter::wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    // draining_ keeps this waiting while the thread still writes the last block it popped.
    changed_.wait(lock, [this] { return error_ || (queued_.empty() && !draining_); });
    rethrow_error();
}

void BackgroundWriter::rethrow_error() const {
    if (error_) {
        std::rethrow_exception(error_);
    }
}

void BackgroundWriter::run() {
    for (;;) {
        std::string block;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return closing_ || !queued_.empty(); });
            if (queued_.empty()) {
                return;
            }
            block = std::move(queued_.front());
            queued_.pop_front();
            draining_ = true;
        }
        changed_.notify_all();
        std::exception_ptr error;
        try {
            drain_(block);
        } catch (...) {
            error = std::current_exception();
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            draining_ = false;
            if (error) {
                // Nothing after a failed block reaches the drain.
                error_ = error;
                queued_.clear();
            } else {
                block.clear();
                spare_.push_back(std::move(block));
            }
        }
        changed_.notify_all();
        if (error) {
            return;
        }
    }
}

}  // namespace zelvoth
