#pragma once
// The pages of a pass worked ahead of their turn: each worker takes the next page no one
// has taken, as long as it is no further ahead of the page being finished than the ring of
// slots holds, and the pass takes them back in page order. Taking a page costs a lock, not
// a hand-off, and a worker sleeps only when the ring is full: sharing many small pages must
// not cost more than working them.

#include "PageRewriter.h"
#include "RecordedOccurrences.h"

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace wendrix {

class WorkerPool;

// What a page's work ahead of its turn left for it.
struct AheadSlot {
    std::optional<OpenedPage> opened; // opened, not worked: the run's plan leaves it alone
    std::optional<WorkedPage> worked;
    // For a preview: the page's own listener, or what it told, till the page's turn.
    std::unique_ptr<OccurrenceListener> own;
    std::optional<RecordedOccurrences> told;
    std::exception_ptr failure;
    bool inTurn = false; // left for its turn: a link, followed in page order
};

class PagesAhead {
public:
    // On a worker, with that worker's buffers; what it throws is kept as the slot's failure.
    using Work = std::function<void(std::size_t page, AheadSlot& slot, PassBuffers& buffers)>;
    // On the pass's thread, for a slot before any worker may take its page.
    using Prepare = std::function<void(AheadSlot& slot)>;

    // The pages are shared by serving of the workers, with no more than mostAtOnce of them in
    // work or waiting for their turn: each holds descriptors.
    PagesAhead(WorkerPool& workers, std::size_t serving, std::size_t pages, std::size_t mostAtOnce,
               Work work, Prepare prepare);
    // No page is taken any more; those in work are waited for, and go with their slots.
    ~PagesAhead();
    PagesAhead(const PagesAhead&) = delete;
    PagesAhead& operator=(const PagesAhead&) = delete;

    // The slot of page, once its work is done; in page order.
    AheadSlot& await(std::size_t page);
    // Done with page: its slot is emptied for a page further on.
    void release(std::size_t page);

private:
    struct Held {
        AheadSlot slot;
        bool ready = false; // under lock_
    };
    Held& heldFor(std::size_t page) { return ring_[page % ring_.size()]; }
    void serve(std::size_t worker);
    std::optional<std::size_t> take();

    const std::size_t pages_;
    Work work_;
    Prepare prepare_;
    WorkerPool& workers_;
    std::vector<Held> ring_;
    std::mutex lock_;
    std::condition_variable forPass_;
    std::condition_variable forWorkers_;
    std::size_t next_ = 0;     // the first page no worker took
    std::size_t finished_ = 0; // the pages before it are released
    std::size_t awaited_;      // the page the pass waits for, if any
    std::size_t waiting_ = 0;  // workers asleep for a free slot
    std::size_t serving_ = 0;  // workers not gone yet
    bool closing_ = false;
};

} // namespace wendrix
