#pragma once

#include "ScannerEngine/DirectoryReader.h"
#include "ScannerEngine/WalkState.h"
#include "Support/Concurrency/TaskPool.h"

#include <stop_token>
#include <string>

namespace kelvane {

/// The default walk: directories breadth-first from a queue, each read whole (names and
/// attributes of every entry at once), entries in the order the system returns them, with
/// directories read ahead by `maxParallelWorkers` workers. Every failure to read a directory or
/// an entry becomes an `inaccessible` event; cancellation ends it with CancellationError.
class BulkAttributeWalk {
public:
    BulkAttributeWalk(WalkState& state, const DirectoryReader& reader, TaskPool& pool,
                      std::stop_token stopToken, LogSink log);

    /// Walks from the state's root and finishes the state.
    void run();

private:
    struct Queue;

    void processDirectory(const std::string& directory, DirectoryListing& listing, Queue& queue);

    WalkState& state_;
    const DirectoryReader& reader_;
    TaskPool& pool_;
    std::stop_token stopToken_;
    LogSink log_;
};

} // namespace kelvane
