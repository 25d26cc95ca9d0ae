#pragma once

#include "ScannerEngine/DirectoryPrefetcher.h"
#include "ScannerEngine/DirectoryReader.h"
#include "ScannerEngine/FileNodeSink.h"
#include "ScannerEngine/LargestFileHeap.h"
#include "ScannerEngine/WalkState.h"
#include "Support/Concurrency/TaskPool.h"

#include <memory>
#include <optional>
#include <stop_token>
#include <string>

namespace kelvane {

/// The default walk: directories breadth-first from a queue, each read whole (names and
/// attributes of every entry at once), entries in the order the system returns them, with
/// directories read ahead by `maxParallelWorkers` workers. Every failure to read a directory or
/// an entry becomes an `inaccessible` event; cancellation ends it with CancellationError.
///
/// With a `files` sink (in `all` mode) the file nodes go there as records that the readers
/// encoded, instead of one event each; the accounting and every other event stay the same.
class BulkAttributeWalk {
public:
    BulkAttributeWalk(WalkState& state, const DirectoryReader& reader, TaskPool& pool,
                      std::stop_token stopToken, LogSink log, FileNodeSink* files = nullptr);
    ~BulkAttributeWalk();
    BulkAttributeWalk(const BulkAttributeWalk&) = delete;
    BulkAttributeWalk& operator=(const BulkAttributeWalk&) = delete;

    /// Walks from the state's root and finishes the state.
    void run();

private:
    /// A queued folder: what its files add their bytes to, and its own tracked directory (none
    /// beyond the depth limit), so that no folder's path is looked up again once it is queued.
    struct QueuedFolder {
        WalkState::Directory* tracked = nullptr;
        std::int64_t* ancestorBytes = nullptr;
    };
    struct Queue;
    class RecordBatch;
    class RecordRun;

    void processDirectory(const QueuedFolder& folder, PrefetchedDirectory& read, Queue& queue);
    void handOnFileRecord(const DirectoryEntry& entry, std::size_t index,
                          const DirectoryRecords& records, RecordRun& run,
                          std::int64_t* ancestorBytes);

    WalkState& state_;
    const DirectoryReader& reader_;
    TaskPool& pool_;
    std::stop_token stopToken_;
    LogSink log_;
    FileNodeSink* files_;
    /// The largest files handed to `files_`.
    std::optional<LargestFileHeap> largestFiles_;
    /// The records on their way to `files_`.
    std::unique_ptr<RecordBatch> records_;
};

} // namespace kelvane
