/*
 * Selects the largest files in bounded memory with a binary heap whose front is the weakest node
 * kept. Once the heap is full, a new file has to beat only that front node, so a refusal costs one
 * comparison and no copy.
 */
#include "ScannerEngine/LargestFileHeap.h"

#include <algorithm>

namespace kelvane {
namespace {

/// The heap's order, inverted for the standard heap functions, which keep the largest first:
/// the front is the smallest node and, among the smallest, the one whose path sorts first.
bool isLarger(const FileNode& lhs, const FileNode& rhs) {
    if (lhs.sizeInBytes != rhs.sizeInBytes)
        return lhs.sizeInBytes > rhs.sizeInBytes;
    return lhs.path > rhs.path;
}

} // namespace

LargestFileHeap::LargestFileHeap(std::size_t capacity, std::int64_t minimumSize)
    : capacity_(capacity), minimumSize_(minimumSize) {
    nodes_.reserve(capacity_);
}

bool LargestFileHeap::wouldKeep(std::int64_t sizeInBytes, std::string_view path) const {
    // The zero-capacity test must come first: with nothing kept, front() below would read an empty
    // vector.
    if (capacity_ == 0 || sizeInBytes < minimumSize_)
        return false;
    if (nodes_.size() < capacity_)
        return true;
    // With capacity 2 holding 10 "/a" and 5 "/m", a 5-byte "/c" replaces "/m", while a 5-byte "/z"
    // is refused.
    const FileNode& least = nodes_.front();
    return sizeInBytes > least.sizeInBytes ||
           (sizeInBytes == least.sizeInBytes && path < least.path);
}

bool LargestFileHeap::offer(const FileNode& node) {
    if (node.kind == FileNodeKind::directory || !wouldKeep(node.sizeInBytes, node.path))
        return false;
    if (nodes_.size() < capacity_) {
        nodes_.push_back(node);
        std::push_heap(nodes_.begin(), nodes_.end(), isLarger);
        return true;
    }
    // pop_heap moves the weakest node to the back, where the new one overwrites it.
    std::pop_heap(nodes_.begin(), nodes_.end(), isLarger);
    nodes_.back() = node;
    std::push_heap(nodes_.begin(), nodes_.end(), isLarger);
    return true;
}

std::vector<FileNode> LargestFileHeap::sortedLargestFirst() const {
    std::vector<FileNode> sorted = nodes_;
    // isLarger cannot serve here, as it puts equal sizes in descending path order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const FileNode& lhs, const FileNode& rhs) {
        if (lhs.sizeInBytes != rhs.sizeInBytes)
            return lhs.sizeInBytes > rhs.sizeInBytes;
        return lhs.path < rhs.path;
    });
    return sorted;
}

} // namespace kelvane
