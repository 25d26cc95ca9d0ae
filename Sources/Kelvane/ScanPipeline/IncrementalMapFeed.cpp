#include "Kelvane/ScanPipeline/IncrementalMapFeed.h"

#include "Support/HugePageAllocator.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

// Few enough that the map's thread starts on a walk's folder nodes while they still come, many
// enough that a hand-over per batch costs nothing beside the adding.
constexpr std::size_t nodesHandedOnAtOnce = 256;

IncrementalDiskMapBuilder builderInOrdinaryPages(std::string_view rootPath, std::int64_t maxDepth) {
    const hugepages::OrdinaryPagesScope ordinaryPages;
    return IncrementalDiskMapBuilder(rootPath, maxDepth, false);
}

} // namespace

IncrementalMapFeed::IncrementalMapFeed(std::string_view rootPath, std::int64_t maxDepth)
    : builder_(builderInOrdinaryPages(rootPath, maxDepth)) {
    pending_.reserve(nodesHandedOnAtOnce);
    thread_ = std::jthread([this](std::stop_token stopToken) { run(std::move(stopToken)); });
}

void IncrementalMapFeed::add(FileNode node) {
    pending_.push_back(std::move(node));
    if (pending_.size() >= nodesHandedOnAtOnce)
        handOn();
}

void IncrementalMapFeed::finish() {
    handOn();
    {
        const std::lock_guard lock(mutex_);
        isFinished_ = true;
    }
    handedOn_.notify_one();
    thread_.join();
}

DiskMapBuildArtifacts IncrementalMapFeed::takeMap() {
    const hugepages::OrdinaryPagesScope ordinaryPages;
    return std::move(builder_).finish();
}

// The batches change hands whole, also while the map's thread is behind, as it is at a walk's end:
// no node is moved on the way.
void IncrementalMapFeed::handOn() {
    if (pending_.empty())
        return;
    std::vector<FileNode> next;
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(pending_));
        if (!spare_.empty()) {
            next = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    handedOn_.notify_one();
    pending_ = std::move(next);
    pending_.reserve(nodesHandedOnAtOnce);
}

void IncrementalMapFeed::run(std::stop_token stopToken) {
    const hugepages::OrdinaryPagesScope ordinaryPages;
    std::vector<std::vector<FileNode>> batches;
    while (true) {
        {
            std::unique_lock lock(mutex_);
            for (std::vector<FileNode>& batch : batches) {
                if (batch.capacity() != 0)
                    spare_.push_back(std::move(batch));
            }
            batches.clear();
            handedOn_.wait(lock, stopToken, [this] { return !waiting_.empty() || isFinished_; });
            if (stopToken.stop_requested() || waiting_.empty())
                return;
            batches.swap(waiting_);
        }
        for (std::vector<FileNode>& batch : batches) {
            for (const FileNode& node : batch)
                builder_.add(node);
            keepDirectoryNodes(std::move(batch));
        }
    }
}

// A batch of folder nodes is kept whole; the other nodes leave it, and a batch left empty goes
// back to be filled again.
void IncrementalMapFeed::keepDirectoryNodes(std::vector<FileNode>&& batch) {
    std::erase_if(batch, [](const FileNode& node) { return node.kind != FileNodeKind::directory; });
    if (!batch.empty())
        directoryNodes_.batches.push_back(std::move(batch));
}

} // namespace kelvane
