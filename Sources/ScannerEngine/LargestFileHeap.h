#pragma once

#include "DomainModels/FileNode.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kelvane {

/// Keeps the `capacity` largest file nodes offered. Among nodes of equal size at the boundary the
/// one whose path sorts first stays. Directories, and nodes smaller than `minimumSize`, never
/// enter.
class LargestFileHeap {
public:
    LargestFileHeap(std::size_t capacity, std::int64_t minimumSize);

    /// True when the node was kept.
    bool offer(const FileNode& node);
    /// Whether a file of this size and path would be kept: a walk asks before it builds a node.
    bool wouldKeep(std::int64_t sizeInBytes, std::string_view path) const;
    /// The kept nodes, largest first, equal sizes by path.
    std::vector<FileNode> sortedLargestFirst() const;
    std::size_t size() const { return nodes_.size(); }

private:
    std::size_t capacity_;
    std::int64_t minimumSize_;
    std::vector<FileNode> nodes_;
};

} // namespace kelvane
