#pragma once
// A few threads that work the pages of a run side by side, each with buffers of its own;
// made once a run and grown as its directories need, so that a run over thousands of
// directories neither starts threads nor fills buffers for each.

#include "PageRewriter.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace wendrix {

class WorkerPool {
public:
    // Each task is handed the number of the worker that runs it, below size().
    using Task = std::function<void(std::size_t worker)>;

    explicit WorkerPool(std::size_t workers);
    ~WorkerPool(); // after the tasks handed in
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    std::size_t size() const { return workers_.size(); }
    // Up to workers threads, while no task is handed in. Throws std::system_error.
    void grow(std::size_t workers);
    void submit(Task task);
    // The buffers of the worker numbered worker, for its tasks alone.
    PassBuffers& buffersOf(std::size_t worker) { return buffers_[worker]; }

private:
    void serve(std::size_t worker);
    void close();

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool closing_ = false;
    std::vector<std::thread> workers_;
    std::vector<PassBuffers> buffers_; // one set for each worker there may be
};

// How many pages a run works side by side: as asked, else WENDRIX_THREADS when set, else
// the processors this process may run on (its affinity mask, which taskset narrows); at
// most 16.
std::size_t workerCount(std::size_t asked);

// How many of those a directory of pages is worth: starting a thread costs more than a
// few small pages take.
std::size_t workersFor(std::size_t pages, std::size_t count);

} // namespace wendrix
