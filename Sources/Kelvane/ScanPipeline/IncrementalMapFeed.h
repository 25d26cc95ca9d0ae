#pragma once

#include "DomainModels/FileNode.h"
#include "Kelvane/ScanPipeline/FolderNodeBatches.h"
#include "QueryEngine/IncrementalDiskMapBuilder.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace kelvane {

/// The incremental disk map of a running scan, built on a thread of its own, and the folder nodes
/// of the scan in the order they came. A walk hands its folder nodes on at its end, tens of
/// thousands in a row, and adding one to the map costs more than receiving it: the scan's event
/// loop passes the nodes on in batches and goes on receiving while they are added.
///
/// The map's memory is ordinary memory, not advised for huge pages: the first touch of an advised
/// block may wait for the kernel to compact memory, and the map fills most of its memory in the
/// moments the walk hands its folder nodes on, so that its thread, and the scan's end behind it,
/// waited for tens of milliseconds now and then. The map holds folders and a few of the largest
/// files, too few for huge pages to save much.
///
/// `add` and `finish` come from one thread; the map and the folder nodes are taken on that thread
/// once `finish` returned. A feed destroyed unfinished stops its thread and drops the nodes not
/// yet added.
class IncrementalMapFeed {
public:
    IncrementalMapFeed(std::string_view rootPath, std::int64_t maxDepth);
    IncrementalMapFeed(const IncrementalMapFeed&) = delete;
    IncrementalMapFeed& operator=(const IncrementalMapFeed&) = delete;

    void add(FileNode node);
    /// Returns once every node passed on is in the map.
    void finish();

    /// The map of every node passed on; once only.
    DiskMapBuildArtifacts takeMap();
    FolderNodeBatches takeDirectoryNodes() { return std::move(directoryNodes_); }

private:
    void handOn();
    void run(std::stop_token stopToken);
    void keepDirectoryNodes(std::vector<FileNode>&& batch);

    IncrementalDiskMapBuilder builder_;
    FolderNodeBatches directoryNodes_;
    // The event loop's own.
    std::vector<FileNode> pending_;
    // Shared under the lock: the batches handed on, in their order, and the emptied ones, which
    // the event loop fills again.
    std::mutex mutex_;
    std::condition_variable_any handedOn_;
    std::vector<std::vector<FileNode>> waiting_;
    std::vector<std::vector<FileNode>> spare_;
    bool isFinished_ = false;
    // Last, so that it is stopped and joined before anything it uses goes.
    std::jthread thread_;
};

} // namespace kelvane
