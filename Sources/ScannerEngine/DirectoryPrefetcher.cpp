#include "ScannerEngine/DirectoryPrefetcher.h"

#include "Support/Concurrency/CancellationError.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

// The ready listings the walk takes in one turn of the lock: enough to spare it most turns, few
// enough that the listings it holds back from the workers' reuse stay few.
constexpr std::size_t listingsTakenAtOnce = 64;
// The walk, once it waits, is woken for a run of this many ready listings rather than for each:
// a wake-up per folder costs both sides a round trip of the scheduler. The walk goes through a
// run faster than the readers fill the next, so a longer run is fewer waits, not a later end;
// it is one turn's worth, which the window holds many times over.
constexpr std::size_t listingsWokenFor = listingsTakenAtOnce;
constexpr std::size_t readsClaimedAtOnce = 8;

} // namespace

bool TrackedDirectories::includes(std::string_view path) const {
    return areTracked &&
           (!maxSlashCount || std::count(path.begin(), path.end(), '/') <= *maxSlashCount);
}

DirectoryPrefetcher::DirectoryPrefetcher(const DirectoryReader& reader,
                                         DirectoryReadOptions options, bool encodesRecords,
                                         TrackedDirectories tracked, std::size_t workers,
                                         TaskPool& pool, std::stop_token stopToken, Limits limits)
    : reader_(reader), options_(options), encodesRecords_(encodesRecords), tracked_(tracked),
      limits_(limits), readsAhead_(workers >= 2), workerCount_(std::max<std::size_t>(workers, 1)),
      stopToken_(std::move(stopToken)) {
    if (!readsAhead_)
        return;
    runningWorkers_ = workers;
    for (std::size_t index = 0; index < workers; ++index)
        workers_.push_back(
            pool.submit(stopToken_, [this](std::stop_token token) { workLoop(std::move(token)); }));
}

DirectoryPrefetcher::~DirectoryPrefetcher() {
    stop();
    for (auto& worker : workers_)
        worker.wait();
}

void DirectoryPrefetcher::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workAvailable_.notify_all();
}

void DirectoryPrefetcher::read(DirectoryRequest&& request, PrefetchedDirectory& into) const {
    reader_.readInto(request, options_, into.listing);
    if (encodesRecords_)
        into.records.encode(into.listing);
    into.graphemeCounts.assign(into.listing.entries.size(), 0);
    for (std::size_t index = 0; index < into.listing.entries.size(); ++index) {
        const DirectoryEntry& entry = into.listing.entries[index];
        if (entry.kind == FileNodeKind::directory && tracked_.includes(entry.path))
            into.graphemeCounts[index] = unicode::graphemeCount(entry.path);
    }
    into.path = std::move(request.path);
}

// What is kept for the next reads and what the window holds stay within the window's limits
// together, so that memory stays bounded by the window while every read of the steady state, also
// the bursts that refill a window the walk has drained, goes into storage read into before.
void DirectoryPrefetcher::keepOrFree(Listing done) {
    const std::size_t entries = done->listing.entries.capacity();
    if (spare_.size() + nextUnassigned_ < limits_.directoriesAhead &&
        spareEntries_ + bufferedEntries_ + entries <= limits_.bufferedEntries) {
        spareEntries_ += entries;
        spare_.push_back(std::move(done));
    } else {
        done_.push_back(std::move(done));
    }
}

void DirectoryPrefetcher::enqueue(std::vector<DirectoryRequest>& directories, Listing done) {
    if (!readsAhead_) {
        if (!directories.empty()) {
            const std::lock_guard lock(mutex_);
            for (auto& directory : directories)
                slots_.emplace_back().request = std::move(directory);
        }
        directories.clear();
        return;
    }
    for (auto& directory : directories)
        unpublishedRequests_.push_back(std::move(directory));
    directories.clear();
    if (done)
        unpublishedDone_.push_back(std::move(done));
    // Workers with nothing left to read get the new directories at once; the others find them at
    // the walk's next turn of the lock, which it takes once for a run of listings instead of
    // three times a folder.
    if (workersAwaitRequests_.load(std::memory_order_relaxed) && !unpublishedRequests_.empty()) {
        const std::lock_guard lock(mutex_);
        publish();
    }
}

void DirectoryPrefetcher::publish() {
    for (auto& done : unpublishedDone_)
        keepOrFree(std::move(done));
    unpublishedDone_.clear();
    for (auto& directory : unpublishedRequests_)
        slots_.emplace_back().request = std::move(directory);
    if (unpublishedRequests_.empty())
        return;
    unpublishedRequests_.clear();
    workersAwaitRequests_.store(false, std::memory_order_relaxed);
    wakeWorkerIfUseful();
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

// A worker claims a share of the directories waiting, up to a few, and reads them in one turn of
// the lock: with one turn per directory, waiting for each other on it costs the workers about a
// tenth of their time.
void DirectoryPrefetcher::workLoop(std::stop_token stopToken) {
    std::vector<Slot*> claimed;
    std::vector<Listing> reads;
    std::unique_lock lock(mutex_);
    while (true) {
        ++idleWorkers_;
        if (nextUnassigned_ >= slots_.size())
            workersAwaitRequests_.store(true, std::memory_order_relaxed);
        workAvailable_.wait(lock, stopToken, [&] { return stopping_ || hasAssignableSlot(); });
        --idleWorkers_;
        if (stopping_ || stopToken.stop_requested()) {
            freeShareOfSpare(lock);
            return;
        }
        // Slots live in a deque: pushing at the back keeps these pointers valid, and the walk
        // pops a slot only once it is ready.
        const std::size_t share = std::clamp<std::size_t>(
            (slots_.size() - nextUnassigned_) / workerCount_, 1, readsClaimedAtOnce);
        claimed.clear();
        while (claimed.size() < share && hasAssignableSlot())
            claimed.push_back(&slots_[nextUnassigned_++]);
        wakeWorkerIfUseful();
        std::vector<Listing> done = std::exchange(done_, {});
        reads.resize(claimed.size());
        for (Listing& directory : reads) {
            if (spare_.empty())
                break;
            directory = std::move(spare_.back());
            spare_.pop_back();
            spareEntries_ -= directory->listing.entries.capacity();
        }
        lock.unlock();
        done.clear();
        for (std::size_t index = 0; index < claimed.size(); ++index) {
            if (!reads[index])
                reads[index] = std::make_unique<PrefetchedDirectory>();
            read(std::move(claimed[index]->request), *reads[index]);
        }
        lock.lock();
        for (std::size_t index = 0; index < claimed.size(); ++index) {
            bufferedEntries_ += reads[index]->listing.entries.size();
            claimed[index]->directory = std::move(reads[index]);
            claimed[index]->ready = true;
        }
        if (walkIsWaiting_ && isWorthWakingTheWalk())
            frontReady_.notify_one();
    }
}

// The listings kept for reads are freed by the workers as they stop, a share each, rather than by
// the walk's thread alone once it is done: thousands of listings take it milliseconds.
void DirectoryPrefetcher::freeShareOfSpare(std::unique_lock<std::mutex>& lock) {
    const std::size_t count = (spare_.size() + runningWorkers_ - 1) / runningWorkers_;
    const auto shareBegin = spare_.end() - static_cast<std::ptrdiff_t>(count);
    std::vector<Listing> share(std::make_move_iterator(shareBegin),
                               std::make_move_iterator(spare_.end()));
    spare_.erase(shareBegin, spare_.end());
    --runningWorkers_;
    lock.unlock();
}

// Called with the lock held. Once no read in flight could lengthen the run in front, the walk is
// woken for whatever is ready, so that it never waits for reads that nobody makes.
bool DirectoryPrefetcher::isWorthWakingTheWalk() const {
    std::size_t ready = 0;
    while (ready < nextUnassigned_ && ready < listingsWokenFor && slots_[ready].ready)
        ++ready;
    return ready > 0 && (ready == listingsWokenFor || ready == nextUnassigned_);
}

DirectoryPrefetcher::Listing DirectoryPrefetcher::takeNext() {
    if (!taken_.empty())
        return takeFirstTaken();
    std::unique_lock lock(mutex_);
    if (!readsAhead_) {
        DirectoryRequest request = std::move(slots_.front().request);
        slots_.pop_front();
        lock.unlock();
        auto directory = std::make_unique<PrefetchedDirectory>();
        read(std::move(request), *directory);
        return directory;
    }
    publish();
    if (!slots_.front().ready) {
        walkIsWaiting_ = true;
        frontReady_.wait(lock, stopToken_, [&] { return slots_.front().ready; });
        walkIsWaiting_ = false;
        if (!slots_.front().ready)
            throw CancellationError();
    }
    while (!slots_.empty() && slots_.front().ready && taken_.size() < listingsTakenAtOnce) {
        taken_.push_back(std::move(slots_.front().directory));
        slots_.pop_front();
        --nextUnassigned_;
        bufferedEntries_ -= taken_.back()->listing.entries.size();
    }
    // Workers held back by a full window resume once half of it has been taken, not at every
    // take: waking a worker per folder costs the walk more than the worker saves it.
    if (nextUnassigned_ == 0 || (2 * nextUnassigned_ <= limits_.directoriesAhead &&
                                 2 * bufferedEntries_ <= limits_.bufferedEntries))
        wakeWorkerIfUseful();
    lock.unlock();
    return takeFirstTaken();
}

DirectoryPrefetcher::Listing DirectoryPrefetcher::takeFirstTaken() {
    Listing directory = std::move(taken_.front());
    taken_.pop_front();
    return directory;
}

} // namespace kelvane
