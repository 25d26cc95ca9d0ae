#include "Kelvane/ScanPipeline/IncrementalMapFeed.h"

#include <algorithm>
#include <utility>

namespace kelvane {
namespace {

// Few enough that the map's thread starts on a walk's folder nodes while they still come, many
// enough that a hand-over per batch costs nothing beside the adding.
constexpr std::size_t nodesHandedOnAtOnce = 256;
constexpr std::size_t directoryNodeReservation = 4096;
/// Common trees hold fewer folder nodes than one for every this many items: room for that many is
/// made at once, and what is not used stays untouched memory.
constexpr std::int64_t itemsPerDirectoryNode = 8;

} // namespace

IncrementalMapFeed::IncrementalMapFeed(std::string_view rootPath, std::int64_t maxDepth)
    : builder_(rootPath, maxDepth, false) {
    directoryNodes_.reserve(directoryNodeReservation);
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

// The batches change hands whole, also while the map's thread is behind, as it is at a walk's end:
// no node is moved on the way, and in a steady stream no side allocates.
void IncrementalMapFeed::handOn() {
    if (pending_.empty())
        return;
    std::vector<FileNode> next;
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(pending_));
        waitingScannedItems_ = scannedItems_;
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
    std::vector<std::vector<FileNode>> batches;
    while (true) {
        std::int64_t scannedItems = 0;
        {
            std::unique_lock lock(mutex_);
            for (std::vector<FileNode>& batch : batches)
                spare_.push_back(std::move(batch));
            batches.clear();
            handedOn_.wait(lock, stopToken, [this] { return !waiting_.empty() || isFinished_; });
            if (stopToken.stop_requested() || waiting_.empty())
                return;
            batches.swap(waiting_);
            scannedItems = waitingScannedItems_;
        }
        for (std::vector<FileNode>& batch : batches) {
            for (FileNode& node : batch) {
                builder_.add(node);
                if (node.kind == FileNodeKind::directory)
                    keepDirectoryNode(std::move(node), scannedItems);
            }
            batch.clear();
        }
    }
}

// Growing the list by doubling would move every folder node kept so far at each step, so room
// for as many as the items scanned suggest is made at the first step.
void IncrementalMapFeed::keepDirectoryNode(FileNode&& node, std::int64_t scannedItems) {
    if (directoryNodes_.size() == directoryNodes_.capacity()) {
        const auto expected = static_cast<std::size_t>(scannedItems / itemsPerDirectoryNode);
        directoryNodes_.reserve(std::max(2 * directoryNodes_.capacity(), expected));
    }
    directoryNodes_.push_back(std::move(node));
}

} // namespace kelvane
