#include "ScannerEngine/DirectoryPrefetcher.h"

#include "Support/Concurrency/CancellationError.h"

#include <utility>

namespace kelvane {

DirectoryPrefetcher::DirectoryPrefetcher(const DirectoryReader& reader,
                                         DirectoryReadOptions options, bool encodesRecords,
                                         std::size_t workers, TaskPool& pool,
                                         std::stop_token stopToken, Limits limits)
    : reader_(reader), options_(options), encodesRecords_(encodesRecords), limits_(limits),
      readsAhead_(workers >= 2), stopToken_(std::move(stopToken)) {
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
    workAvailable_.notify_all();
    for (auto& worker : workers_)
        worker.wait();
}

void DirectoryPrefetcher::read(const DirectoryRequest& request, PrefetchedDirectory& into) const {
    reader_.readInto(request, options_, into.listing);
    if (encodesRecords_)
        into.records.encode(into.listing);
}

// What is kept for the next reads and what the window holds stay within the window's limits
// together, so that memory stays bounded by the window while every read of the steady state, also
// the bursts that refill a window the walk has drained, goes into storage read into before.
void DirectoryPrefetcher::keepOrFree(PrefetchedDirectory&& done) {
    const std::size_t entries = done.listing.entries.capacity();
    if (spare_.size() + nextUnassigned_ < limits_.directoriesAhead &&
        spareEntries_ + bufferedEntries_ + entries <= limits_.bufferedEntries) {
        spareEntries_ += entries;
        spare_.push_back(std::move(done));
    } else {
        done_.push_back(std::move(done));
    }
}

void DirectoryPrefetcher::enqueue(std::vector<DirectoryRequest>& directories,
                                  PrefetchedDirectory&& done) {
    if (!readsAhead_ && directories.empty())
        return;
    {
        const std::lock_guard lock(mutex_);
        if (readsAhead_)
            keepOrFree(std::move(done));
        for (auto& directory : directories)
            slots_.emplace_back().request = std::move(directory);
        if (!directories.empty())
            wakeWorkerIfUseful();
    }
    directories.clear();
}

bool DirectoryPrefetcher::hasAssignableSlot() const {
    if (nextUnassigned_ >= slots_.size())
        return false;
    // The slot the walk waits for goes first whatever the budget, so the walk never stalls.
    return nextUnassigned_ == 0 || (nextUnassigned_ < limits_.directoriesAhead &&
                                    bufferedEntries_ < limits_.bufferedEntries);
}

// Called with the lock held. A woken worker wakes the next one while work is left, so bursts
// spread over the workers without waking all of them for every directory.
void DirectoryPrefetcher::wakeWorkerIfUseful() {
    if (readsAhead_ && idleWorkers_ > 0 && hasAssignableSlot())
        workAvailable_.notify_one();
}

void DirectoryPrefetcher::workLoop(std::stop_token stopToken) {
    std::unique_lock lock(mutex_);
    while (true) {
        ++idleWorkers_;
        workAvailable_.wait(lock, stopToken, [&] { return stopping_ || hasAssignableSlot(); });
        --idleWorkers_;
        if (stopping_ || stopToken.stop_requested())
            return;
        // Slots live in a deque: pushing at the back keeps this reference valid, and the walk
        // pops a slot only once it is ready.
        const std::size_t index = nextUnassigned_++;
        Slot& slot = slots_[index];
        wakeWorkerIfUseful();
        std::vector<PrefetchedDirectory> done = std::exchange(done_, {});
        PrefetchedDirectory directory;
        if (!spare_.empty()) {
            directory = std::move(spare_.back());
            spare_.pop_back();
            spareEntries_ -= directory.listing.entries.capacity();
        }
        lock.unlock();
        done.clear();
        read(slot.request, directory);
        lock.lock();
        bufferedEntries_ += directory.listing.entries.size();
        slot.directory = std::move(directory);
        slot.ready = true;
        if (walkIsWaiting_ && &slot == &slots_.front())
            frontReady_.notify_one();
    }
}

PrefetchedDirectory DirectoryPrefetcher::takeNext() {
    std::unique_lock lock(mutex_);
    if (!readsAhead_) {
        const DirectoryRequest request = std::move(slots_.front().request);
        slots_.pop_front();
        lock.unlock();
        PrefetchedDirectory directory;
        read(request, directory);
        return directory;
    }
    if (!slots_.front().ready) {
        walkIsWaiting_ = true;
        frontReady_.wait(lock, stopToken_, [&] { return slots_.front().ready; });
        walkIsWaiting_ = false;
        if (!slots_.front().ready)
            throw CancellationError();
    }
    PrefetchedDirectory directory = std::move(slots_.front().directory);
    slots_.pop_front();
    --nextUnassigned_;
    bufferedEntries_ -= directory.listing.entries.size();
    // Workers held back by a full window resume once half of it has been taken, not at every
    // take: waking a worker per folder costs the walk more than the worker saves it.
    if (nextUnassigned_ == 0 || (2 * nextUnassigned_ <= limits_.directoriesAhead &&
                                 2 * bufferedEntries_ <= limits_.bufferedEntries))
        wakeWorkerIfUseful();
    return directory;
}

} // namespace kelvane
