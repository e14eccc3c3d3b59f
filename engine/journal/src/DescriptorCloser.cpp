/*
 * Closes descriptors on worker threads, so that a caller seldom waits for a close. close() starts
 * the threads on first use and queues the descriptor, and work() takes it from there. One lock
 * guards the queue and the flags, and is let go around each close.
 */
#include "wendrix/journal/DescriptorCloser.h"

#include <system_error>

namespace wendrix {

DescriptorCloser::~DescriptorCloser() {
    {
        const std::lock_guard guard(lock_);
        ending_ = true;
    }
    changed_.notify_all();
    for (std::thread& thread : threads_)
        thread.join();
}

void DescriptorCloser::close(int fd) {
    if (fd < 0)
        return;
    std::unique_lock guard(lock_);
    if (threads_.empty() && !noThread_) {
        try {
            for (std::size_t started = 0; started < threads; ++started)
                threads_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            // If some threads started before the failure, those serve the queue; only with none
            // does each caller close its own.
            noThread_ = threads_.empty();
        }
    }
    if (noThread_ || waiting_.size() >= mostWaiting) {
        guard.unlock();
        std::error_code ignored; // read-only: nothing written can be lost
        files_.close(fd, ignored);
        return;
    }
    waiting_.push_back(fd);
    guard.unlock();
    changed_.notify_all();
}

void DescriptorCloser::work() {
    std::unique_lock guard(lock_);
    for (;;) {
        changed_.wait(guard, [this] { return ending_ || !waiting_.empty(); });
        // Reached with an empty queue only when ending, so descriptors still queued are closed
        // before the destructor's join returns.
        if (waiting_.empty())
            return;
        const int fd = waiting_.front();
        waiting_.pop_front();
        guard.unlock();
        std::error_code ignored;
        files_.close(fd, ignored);
        guard.lock();
    }
}

} // namespace wendrix
