#pragma once
// Descriptors closed beside the work, by a thread of their own. Closing the last reference
// to a file that has no name left frees its blocks, which takes long where the file system
// discards them on the spot: an undo hands over so the run's copies that its renames
// replaced. Where no thread can be had, or enough descriptors wait already, one is closed
// at once.

#include "wendrix/fs/PosixFileOps.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace wendrix {

class DescriptorCloser {
public:
    DescriptorCloser() = default;
    ~DescriptorCloser(); // waits until every descriptor handed over is closed
    DescriptorCloser(const DescriptorCloser&) = delete;
    DescriptorCloser& operator=(const DescriptorCloser&) = delete;

    // Takes over fd (nothing where it is negative).
    void close(int fd);

private:
    void work();

    // Few enough to leave the process most of its descriptors.
    static constexpr std::size_t mostWaiting = 128;
    // Freeing files goes faster side by side, up to a few at once.
    static constexpr std::size_t threads = 4;

    PosixFileOps files_; // its own: the seam a caller was given need not be shared
    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<int> waiting_;
    bool ending_ = false;
    bool noThread_ = false;
    std::vector<std::thread> threads_;
};

} // namespace wendrix
