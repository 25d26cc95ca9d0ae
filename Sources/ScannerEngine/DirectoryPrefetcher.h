#pragma once

#include "ScannerEngine/DirectoryReader.h"
#include "ScannerEngine/DirectoryRecords.h"
#include "Support/Concurrency/TaskPool.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// The directories a walk tracks, whose paths' user-perceived characters it needs: none, or
/// those with at most `maxSlashCount` slashes in their path (all when there is no limit).
struct TrackedDirectories {
    bool areTracked = true;
    std::optional<std::int64_t> maxSlashCount;

    bool includes(std::string_view path) const;
};

struct PrefetchedDirectory {
    /// The directory's path, as it was enqueued.
    std::string path;
    DirectoryListing listing;
    /// For each directory entry of the listing that the walk tracks, the user-perceived
    /// characters of its path (0 for the other entries): what the walk orders its final directory
    /// nodes by, counted here so that the walk's own thread does not.
    std::vector<std::size_t> graphemeCounts;
    /// The records of the listing's file entries when the prefetcher encodes them; else empty.
    DirectoryRecords records;
};

/// Reads directories ahead of a breadth-first walk. The walk enqueues each directory when it
/// queues it and takes the listings back in exactly that order, so what it sees does not depend
/// on how many workers read ahead. With fewer than two workers every directory is read when it
/// is taken, on the walk's own thread.
///
/// Workers stay within a window of directories and of buffered entries past the one the walk
/// waits for, which bounds memory; that one is always read first.
///
/// With `encodesRecords` the workers also encode the node-stream records of each listing's
/// files (DirectoryRecords), so that this work too is spread over them.
class DirectoryPrefetcher {
public:
    /// Wide enough that the workers stay busy while the walk goes through a level of folders
    /// that hold little but folders (every listing of the next level waits behind them): the
    /// walk takes about a millisecond for each thousand subfolders it queues, so a level of 50,000
    /// folders queued below 200 would keep a window of 8,192 directories full and the workers
    /// idle for most of that time. The entries bound the memory: a window of 131,072 entries
    /// holds some 60 MB.
    struct Limits {
        std::size_t directoriesAhead = 32'768;
        std::size_t bufferedEntries = 131'072;
    };

    DirectoryPrefetcher(const DirectoryReader& reader, DirectoryReadOptions options,
                        bool encodesRecords, TrackedDirectories tracked, std::size_t workers,
                        TaskPool& pool, std::stop_token stopToken, Limits limits);
    /// Stops the workers and waits for them.
    ~DirectoryPrefetcher();
    DirectoryPrefetcher(const DirectoryPrefetcher&) = delete;
    DirectoryPrefetcher& operator=(const DirectoryPrefetcher&) = delete;

    /// Adds directories to read, in walk order, and hands back a directory the walk is done
    /// with (or none): the workers read the next directories into its storage, or free it when
    /// enough is kept (a million names freed on the walk's thread cost it more than the walk
    /// itself). Workers that have nothing left to read get the directories at once, the others
    /// at the next takeNext that takes the lock.
    void enqueue(std::vector<DirectoryRequest>& directories,
                 std::unique_ptr<PrefetchedDirectory> done);
    /// The listing of the oldest enqueued directory not yet taken. Throws CancellationError when
    /// the walk is stopped while it waits.
    std::unique_ptr<PrefetchedDirectory> takeNext();
    /// Tells the workers to stop once the walk took its last listing, without waiting for them:
    /// they free the kept listings while the walk sends its last events.
    void stop();

private:
    // Listings change hands by pointer: a slot stays small, queued by the tens of thousands, and
    // the walk and the workers pass a listing on without moving each of its parts.
    using Listing = std::unique_ptr<PrefetchedDirectory>;
    struct Slot {
        DirectoryRequest request;
        bool ready = false;
        Listing directory;
    };

    void read(DirectoryRequest&& request, PrefetchedDirectory& into) const;
    /// Called with the lock held.
    void keepOrFree(Listing done);
    /// Hands the workers what the walk enqueued since the last call. Called with the lock held.
    void publish();
    Listing takeFirstTaken();

    void workLoop(std::stop_token stopToken);
    /// Called with the lock held, by a worker that stops; returns with the lock released.
    void freeShareOfSpare(std::unique_lock<std::mutex>& lock);
    bool hasAssignableSlot() const;
    void wakeWorkerIfUseful();
    bool isWorthWakingTheWalk() const;

    const DirectoryReader& reader_;
    const DirectoryReadOptions options_;
    const bool encodesRecords_;
    const TrackedDirectories tracked_;
    const Limits limits_;
    const bool readsAhead_;
    const std::size_t workerCount_;
    std::stop_token stopToken_;

    // Workers and the walk wait on separate conditions and are woken one at a time: waking
    // every thread on every change costs more than the reading itself.
    std::mutex mutex_;
    std::condition_variable_any workAvailable_;
    std::condition_variable_any frontReady_;
    std::deque<Slot> slots_;
    /// Directories the walk is done with: storage for the next reads, and what is to be freed.
    std::vector<Listing> spare_;
    /// The entries the spare listings have room for.
    std::size_t spareEntries_ = 0;
    std::vector<Listing> done_;
    std::size_t nextUnassigned_ = 0;
    std::size_t bufferedEntries_ = 0;
    std::size_t idleWorkers_ = 0;
    /// The workers that have not stopped yet.
    std::size_t runningWorkers_ = 0;
    /// Set with the lock held when a worker finds no directory left to read, cleared when the
    /// walk hands new ones over; read without the lock by the walk, for which it is a reason to
    /// hand its new directories over now rather than at its next turn of the lock.
    std::atomic<bool> workersAwaitRequests_ = false;
    bool walkIsWaiting_ = false;
    bool stopping_ = false;
    // The walk's own, used without the lock: listings it took from the front in one turn, and
    // what it enqueued and handed back since its last turn.
    std::deque<Listing> taken_;
    std::vector<DirectoryRequest> unpublishedRequests_;
    std::vector<Listing> unpublishedDone_;
    std::vector<TaskHandle<void>> workers_;
};

} // namespace kelvane
