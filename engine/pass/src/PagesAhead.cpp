#include "PagesAhead.h"

#include "WorkerPool.h"

#include <algorithm>
#include <cstdint>

namespace wendrix {

namespace {

constexpr std::size_t noPage = SIZE_MAX;
// Pages ahead for each worker: enough that the workers go on while the pass puts a batch
// of copies in place.
constexpr std::size_t slotsPerWorker = 64;

// As many slots as pages, no more than slotsPerWorker for each worker, and no more than may
// be open at once; at least one.
std::size_t slotsFor(std::size_t pages, std::size_t workers, std::size_t mostAtOnce) {
    return std::max<std::size_t>(1, std::min({pages, slotsPerWorker * workers, mostAtOnce}));
}

} // namespace

PagesAhead::PagesAhead(WorkerPool& workers, std::size_t serving, std::size_t pages,
                       std::size_t mostAtOnce, Work work, Prepare prepare)
    : pages_(pages), work_(std::move(work)), prepare_(std::move(prepare)), workers_(workers),
      ring_(slotsFor(pages, serving, mostAtOnce)), awaited_(noPage) {
    for (Held& held : ring_)
        prepare_(held.slot);
    // A worker holds its page's slot: more workers than slots would only wait.
    serving = std::min({pages, serving, workers.size(), ring_.size()});
    for (std::size_t i = 0; i < serving; ++i) {
        {
            const std::lock_guard guard(lock_);
            ++serving_;
        }
        try {
            workers.submit([this](std::size_t worker) { serve(worker); });
        } catch (...) { // the workers already serving take the pages
            const std::lock_guard guard(lock_);
            --serving_;
            if (serving_ == 0)
                throw;
            break;
        }
    }
}

PagesAhead::~PagesAhead() {
    std::unique_lock guard(lock_);
    closing_ = true;
    forWorkers_.notify_all();
    forPass_.wait(guard, [this] { return serving_ == 0; });
}

// The next page for a worker, once its slot is free; none when all are taken or the pass
// closes.
std::optional<std::size_t> PagesAhead::take() {
    std::unique_lock guard(lock_);
    for (;;) {
        if (closing_ || next_ >= pages_)
            return std::nullopt;
        if (next_ < finished_ + ring_.size())
            return next_++;
        ++waiting_;
        forWorkers_.wait(guard);
        --waiting_;
    }
}

void PagesAhead::serve(std::size_t worker) {
    while (const std::optional<std::size_t> page = take()) {
        Held& held = heldFor(*page);
        try {
            work_(*page, held.slot, workers_.buffersOf(worker));
        } catch (...) {
            held.slot.failure = std::current_exception();
        }
        const std::lock_guard guard(lock_);
        held.ready = true;
        if (awaited_ == *page)
            forPass_.notify_one();
    }
    const std::lock_guard guard(lock_);
    if (--serving_ == 0)
        forPass_.notify_one();
}

AheadSlot& PagesAhead::await(std::size_t page) {
    Held& held = heldFor(page);
    std::unique_lock guard(lock_);
    awaited_ = page;
    forPass_.wait(guard, [&] { return held.ready; });
    awaited_ = noPage;
    return held.slot;
}

void PagesAhead::release(std::size_t page) {
    Held& held = heldFor(page);
    held.slot = AheadSlot{}; // a copy not saved goes now
    if (page + ring_.size() < pages_)
        prepare_(held.slot);
    const std::lock_guard guard(lock_);
    held.ready = false;
    finished_ = page + 1;
    // Sleeping workers are woken once half the ring is free, not at every page.
    if (waiting_ > 0 &&
        finished_ + ring_.size() >= next_ + std::max<std::size_t>(1, ring_.size() / 2))
        forWorkers_.notify_all();
}

} // namespace wendrix
