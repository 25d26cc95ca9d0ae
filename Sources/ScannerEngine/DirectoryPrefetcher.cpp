#include "ScannerEngine/DirectoryPrefetcher.h"

#include "Support/Concurrency/CancellationError.h"

namespace kelvane {

DirectoryPrefetcher::DirectoryPrefetcher(const DirectoryReader& reader,
                                         DirectoryReadOptions options, std::size_t workers,
                                         TaskPool& pool, std::stop_token stopToken, Limits limits)
    : reader_(reader), options_(options), limits_(limits), readsAhead_(workers >= 2),
      stopToken_(std::move(stopToken)) {
    if (!readsAhead_)
        return;
    for (std::size_t index = 0; index < workers; ++index)
        workers_.push_back(
            pool.submit(stopToken_, [this](std::stop_token token) { workLoop(std::move(token)); }));
}

DirectoryPrefetcher::~DirectoryPrefetcher() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (auto& worker : workers_)
        worker.wait();
}

void DirectoryPrefetcher::enqueue(std::string path) {
    {
        const std::lock_guard lock(mutex_);
        slots_.emplace_back().path = std::move(path);
    }
    if (readsAhead_)
        changed_.notify_all();
}

bool DirectoryPrefetcher::hasAssignableSlot() const {
    if (nextUnassigned_ >= slots_.size())
        return false;
    // The slot the walk waits for goes first whatever the budget, so the walk never stalls.
    return nextUnassigned_ == 0 || (nextUnassigned_ < limits_.directoriesAhead &&
                                    bufferedEntries_ < limits_.bufferedEntries);
}

void DirectoryPrefetcher::workLoop(std::stop_token stopToken) {
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, stopToken, [&] { return stopping_ || hasAssignableSlot(); });
        if (stopping_ || stopToken.stop_requested())
            return;
        // Slots live in a deque: pushing at the back keeps this reference valid, and the walk
        // pops a slot only once it is ready.
        Slot& slot = slots_[nextUnassigned_++];
        lock.unlock();
        DirectoryListing listing = reader_.read(slot.path, options_);
        lock.lock();
        bufferedEntries_ += listing.entries.size();
        slot.listing = std::move(listing);
        slot.ready = true;
        changed_.notify_all();
    }
}

DirectoryListing DirectoryPrefetcher::takeNext() {
    std::unique_lock lock(mutex_);
    if (!readsAhead_) {
        const std::string path = std::move(slots_.front().path);
        slots_.pop_front();
        lock.unlock();
        return reader_.read(path, options_);
    }
    changed_.wait(lock, stopToken_, [&] { return slots_.front().ready; });
    if (!slots_.front().ready)
        throw CancellationError();
    DirectoryListing listing = std::move(slots_.front().listing);
    slots_.pop_front();
    --nextUnassigned_;
    bufferedEntries_ -= listing.entries.size();
    lock.unlock();
    changed_.notify_all();
    return listing;
}

} // namespace kelvane
