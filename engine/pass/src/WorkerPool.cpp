/*
 * Runs tasks from one shared queue on a bounded set of threads, and works out how many a run and a
 * directory get. submit() queues a task and wakes a thread; serve() takes tasks from the front.
 * close() lets the queue run dry before it joins the threads.
 */
#include "WorkerPool.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sched.h>

namespace wendrix {

namespace {

constexpr std::size_t mostWorkers = 16;

std::size_t processorsAllowed() {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (::sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return 1;
    return static_cast<std::size_t>(std::max(CPU_COUNT(&allowed), 1));
}

} // namespace

// All the sets of buffers exist from the start, so grow() never moves one a worker holds.
WorkerPool::WorkerPool(std::size_t workers) : buffers_(mostWorkers) {
    try {
        grow(workers);
    } catch (...) { // the threads made so far must not outlive the pool
        close();
        throw;
    }
}

void WorkerPool::grow(std::size_t workers) {
    for (std::size_t i = workers_.size(); i < std::min(workers, mostWorkers); ++i)
        workers_.emplace_back([this, i] { serve(i); });
}

WorkerPool::~WorkerPool() {
    close();
}

void WorkerPool::close() {
    {
        const std::lock_guard guard(lock_);
        // Set under the lock, so that a worker about to sleep cannot miss the wake.
        closing_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_)
        worker.join();
}

void WorkerPool::submit(Task task) {
    {
        const std::lock_guard guard(lock_);
        tasks_.push_back(std::move(task));
    }
    wake_.notify_one();
}

void WorkerPool::serve(std::size_t worker) {
    for (;;) {
        Task task;
        {
            std::unique_lock guard(lock_);
            wake_.wait(guard, [this] { return closing_ || !tasks_.empty(); });
            // Empty here means closing_ is set.
            if (tasks_.empty())
                return;
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        // Run without the lock, so that other workers can take tasks meanwhile.
        task(worker);
    }
}

std::size_t workersFor(std::size_t pages, std::size_t count) {
    constexpr std::size_t pagesPerWorker = 8;
    // Rounded up: 17 pages give 3 workers, 200 give 25, cut to count.
    return std::min(count, std::max<std::size_t>(2, (pages + pagesPerWorker - 1) / pagesPerWorker));
}

std::size_t workerCount(std::size_t asked) {
    std::size_t count = asked;
    if (const char* set = std::getenv("WENDRIX_THREADS"); count == 0 && set && *set) {
        std::size_t value = 0;
        const char* end = set + std::strlen(set);
        // The whole value must be a number above zero: "8x" is ignored.
        if (std::from_chars(set, end, value).ptr == end && value > 0)
            count = value;
    }
    if (count == 0)
        count = processorsAllowed();
    return std::min(count, mostWorkers);
}

} // namespace wendrix
