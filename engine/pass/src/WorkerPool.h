#pragma once
// A few threads that work the pages of a run side by side; made once a run, so that a run
// over thousands of directories does not start threads for each.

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
    void submit(Task task);

private:
    void serve(std::size_t worker);

    std::mutex lock_;
    std::condition_variable wake_;
    std::deque<Task> tasks_;
    bool closing_ = false;
    std::vector<std::thread> workers_;
};

// How many pages a run works side by side: as asked, else WENDRIX_THREADS when set, else
// the processors this process may run on (its affinity mask, which taskset narrows); at
// most 16.
std::size_t workerCount(std::size_t asked);

} // namespace wendrix
