/*
 * Joins two footprints into one table of paths and answers diff and child queries from it. The
 * constructor adds the baseline rows, then the target rows, then links each compared path to its
 * parent; the queries after that only read. Nodes refer to each other by position and are found
 * through an open-addressing hash table. Their paths are views into the caller's entries or into
 * ownedPaths_, so the entries must outlive the index. Queries sift nodes into light candidates and
 * build full rows for those that survive the cut.
 */
#include "ReportsEngine/SnapshotDiffIndex.h"

#include "ReportsEngine/FootprintPaths.h"
#include "Support/Paths.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <stdexcept>

namespace kelvane {

namespace {

// Holds a query's limits after clamping: a minimum of -5 becomes 0, a maximum of 0 becomes 1. A
// negative maximum would turn into a huge number in the cast to size_t.
struct Limits {
    std::int64_t minimumDeltaBytes;
    std::size_t maxEntries;

    Limits(std::int64_t minimumDelta, std::int64_t maximumEntries)
        : minimumDeltaBytes(std::max<std::int64_t>(minimumDelta, 0)),
          maxEntries(static_cast<std::size_t>(std::max<std::int64_t>(maximumEntries, 1))) {}
};

// Goes by size, not by presence: a path with a row of 0 bytes in the baseline and 100 in the
// target is new, and 0 against 0 is unchanged. addRows lifts negative sizes to 0, so the
// subtraction cannot overflow.
SnapshotDiffChangeKind classify(std::int64_t oldBytes, std::int64_t newBytes) {
    if (oldBytes == 0 && newBytes >= 1)
        return SnapshotDiffChangeKind::new_;
    if (oldBytes >= 1 && newBytes == 0)
        return SnapshotDiffChangeKind::removed;
    const std::int64_t delta = newBytes - oldBytes;
    if (delta >= 1)
        return SnapshotDiffChangeKind::grew;
    if (delta <= -1)
        return SnapshotDiffChangeKind::shrank;
    return SnapshotDiffChangeKind::unchanged;
}

// The minimum is inclusive and applies to grew and shrank alone: at 100 a change of -100 is listed
// and one of 99 is not, while a new path of 1 byte is.
bool isListed(std::int64_t delta, SnapshotDiffChangeKind kind, std::int64_t minimumDeltaBytes) {
    switch (kind) {
    case SnapshotDiffChangeKind::new_:
    case SnapshotDiffChangeKind::removed:
        return true;
    case SnapshotDiffChangeKind::grew:
        return delta >= minimumDeltaBytes;
    case SnapshotDiffChangeKind::shrank:
        return -delta >= minimumDeltaBytes;
    case SnapshotDiffChangeKind::unchanged:
        return false;
    }
    return false;
}

std::uint64_t magnitude(std::int64_t value) {
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

void countChange(SnapshotDiffSummary& summary, SnapshotDiffChangeKind kind) {
    switch (kind) {
    case SnapshotDiffChangeKind::grew:
        ++summary.grownCount;
        break;
    case SnapshotDiffChangeKind::shrank:
        ++summary.shrankCount;
        break;
    case SnapshotDiffChangeKind::new_:
        ++summary.newCount;
        break;
    case SnapshotDiffChangeKind::removed:
        ++summary.removedCount;
        break;
    case SnapshotDiffChangeKind::unchanged:
        ++summary.unchangedCount;
        break;
    }
}

/// A listed path before its row is made: only the rows kept after the cut are.
struct Candidate {
    std::string_view path;
    std::int64_t oldBytes;
    std::int64_t newBytes;
    SnapshotDiffChangeKind kind;

    std::int64_t delta() const { return newBytes - oldBytes; }

    SnapshotDiffEntry row() const {
        std::optional<double> percent;
        // 200 to 150 bytes gives -50 / 200 * 100 = -25. From 0 there is no base to divide by.
        if (oldBytes != 0)
            percent = static_cast<double>(delta()) / static_cast<double>(oldBytes) * 100.0;
        return {std::string(path), oldBytes, newBytes, delta(), percent, kind};
    }
};

/// Largest absolute change first, equal changes by path.
bool precedesInDiffOrder(const Candidate& lhs, const Candidate& rhs) {
    const std::uint64_t left = magnitude(lhs.delta());
    const std::uint64_t right = magnitude(rhs.delta());
    if (left != right)
        return left > right;
    return lhs.path < rhs.path;
}

/// The rows of the `maxEntries` first candidates in diff order.
std::vector<SnapshotDiffEntry> sortedRows(std::vector<Candidate> candidates,
                                          std::size_t maxEntries) {
    // Moves the first maxEntries to the front unordered, so that the sort below handles just
    // those: changes of 10, 30 and 20 cut to 2 leave 30 and 20. The check also keeps the middle
    // iterator within the range.
    if (candidates.size() > maxEntries) {
        std::nth_element(candidates.begin(),
                         candidates.begin() + static_cast<std::ptrdiff_t>(maxEntries),
                         candidates.end(), precedesInDiffOrder);
        candidates.resize(maxEntries);
    }
    std::sort(candidates.begin(), candidates.end(), precedesInDiffOrder);
    std::vector<SnapshotDiffEntry> rows;
    rows.reserve(candidates.size());
    for (const Candidate& candidate : candidates)
        rows.push_back(candidate.row());
    return rows;
}

/// The folder a row lies in for "does this folder hold entries": a direct-files row lies in
/// the folder it sums.
std::string_view folderHolding(std::string_view path, SnapshotFootprintEntryKind kind) {
    if (kind == SnapshotFootprintEntryKind::directFiles) {
        if (const auto folder = footprint::directFilesFolder(path))
            return *folder;
    }
    return footprint::parentFolder(path);
}

/// The folder whose children list a row: a direct-files row is a child of the folder it sums.
std::string_view parentInFootprint(std::string_view path, SnapshotFootprintEntryKind kind) {
    if (kind == SnapshotFootprintEntryKind::directFiles) {
        if (const auto folder = footprint::directFilesFolder(path))
            return *folder;
    }
    return parentPath(path);
}

// Keeps the upper 32 bits of the hash and clears the lower ones, where a slot stores its node
// number. Differing tags let a probe pass over another path without comparing texts.
constexpr std::uint64_t tagOf(std::size_t hash) {
    return static_cast<std::uint64_t>(hash) >> 32 << 32;
}

} // namespace

SnapshotDiffIndex::SnapshotDiffIndex(const std::vector<SnapshotFootprintEntry>& baselineEntries,
                                     const std::vector<SnapshotFootprintEntry>& targetEntries,
                                     std::string_view homeDirectory) {
    const std::size_t rows = baselineEntries.size() + targetEntries.size();
    // A row can add up to four nodes: its path, its home-expanded path, the folder holding it and
    // its parent. An eighth of the 32-bit range leaves the node numbers room in a slot's lower
    // half and keeps noParent free.
    if (rows >= std::numeric_limits<std::uint32_t>::max() / 8)
        throw std::length_error("too many footprint rows to compare");
    nodes_.reserve(std::max(baselineEntries.size(), targetEntries.size()) + 64);
    std::size_t capacity = 16;
    // A power of two, so that a mask can stand in for the modulo: 1000 rows ask for 2128 slots and
    // get 4096.
    while (capacity < 2 * rows + 128)
        capacity *= 2;
    slots_.resize(capacity);
    addRows(baselineEntries, homeDirectory, &Node::onOldSide, &Node::oldBytes);
    addRows(targetEntries, homeDirectory, &Node::onNewSide, &Node::newBytes);
    indexChildren();
}

void SnapshotDiffIndex::addRows(const std::vector<SnapshotFootprintEntry>& entries,
                                std::string_view home, bool Node::*present,
                                std::int64_t Node::*bytes) {
    for (const SnapshotFootprintEntry& entry : entries) {
        // A path already in standard form serves as both keys and is viewed in place. Another is
        // standardised into text the index owns, here without the home directory and further down
        // with it.
        const bool standard = isStandardizedAbsolutePath(entry.path);
        const std::string_view footprintPath = standard
                                                   ? std::string_view(entry.path)
                                                   : owned(footprint::standardizedPath(entry.path));
        const std::uint32_t at = insert(footprintPath);
        Node& node = nodes_[at];
        // The first row of a path on each side sets its bytes; a repeat leaves them. The kind is
        // overwritten by each row, so with both sides present the target's stays.
        if (!std::exchange(node.*present, true))
            node.*bytes = std::max<std::int64_t>(entry.bytes, 0);
        node.rowKind = entry.kind;

        std::string_view homePath = footprintPath;
        if (!standard) {
            std::string expanded = standardizedPathString(entry.path, home);
            if (expanded != footprintPath)
                homePath = owned(std::move(expanded));
        }
        // From here on insert may move the nodes, so the reference above is no longer used. The
        // kind is filed under the home-expanded path.
        nodes_[homePath == footprintPath ? at : insert(homePath)].kind = entry.kind;
        const std::string_view folder = folderHolding(homePath, entry.kind);
        if (folder != homePath)
            nodes_[insert(folder)].holdsEntries = true;
    }
}

// Lays the child lists end to end in one array by a counting sort. Parents with 2, 0 and 1
// children give counts 0, 2, 0, 1, summed to 0, 2, 2, 3: the lists begin at 0, 2 and 2 and end at
// 2, 2 and 3.
void SnapshotDiffIndex::indexChildren() {
    const std::size_t paths = nodes_.size();
    constexpr std::uint32_t noParent = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> parents(paths, noParent);
    for (std::size_t index = 0; index < paths; ++index) {
        const Node& node = nodes_[index];
        // Parents may be appended here; the bound, fixed before the loop, keeps them out of it,
        // and counts is sized afterwards to include them.
        if (node.isCompared())
            parents[index] = insert(parentInFootprint(node.path, *node.rowKind));
    }
    std::vector<std::uint32_t> counts(nodes_.size() + 1, 0);
    for (const std::uint32_t parent : parents) {
        if (parent != noParent)
            ++counts[parent + 1];
    }
    for (std::size_t index = 1; index < counts.size(); ++index)
        counts[index] += counts[index - 1];
    for (std::size_t index = 0; index < nodes_.size(); ++index) {
        nodes_[index].childrenBegin = counts[index];
        nodes_[index].childrenEnd = counts[index];
    }
    children_.resize(counts.back());
    for (std::size_t index = 0; index < paths; ++index) {
        if (parents[index] != noParent)
            children_[nodes_[parents[index]].childrenEnd++] = static_cast<std::uint32_t>(index);
    }
}

std::string_view SnapshotDiffIndex::owned(std::string path) {
    return ownedPaths_.emplace_back(std::move(path));
}

// Returns the node of a path, adding a blank one when there is none. The table is kept at most
// half full, so probing is sure to meet an empty slot and stop.
std::uint32_t SnapshotDiffIndex::insert(std::string_view path) {
    if (2 * (nodes_.size() + 1) > slots_.size())
        growSlots();
    const std::size_t hash = std::hash<std::string_view>{}(path);
    const std::uint64_t tag = tagOf(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        std::uint64_t& slot = slots_[index];
        if (slot == 0) {
            Node& node = nodes_.emplace_back();
            node.path = path;
            node.hash = hash;
            // Stores the position plus one: the first node gives 1, so an occupied slot is never
            // 0, even with a zero tag.
            slot = tag | nodes_.size();
            return static_cast<std::uint32_t>(nodes_.size() - 1);
        }
        if ((slot >> 32 << 32) == tag) {
            const auto place = static_cast<std::uint32_t>((slot & 0xFFFF'FFFFu) - 1);
            if (nodes_[place].path == path)
                return place;
        }
    }
}

const SnapshotDiffIndex::Node* SnapshotDiffIndex::find(std::string_view path) const {
    // Without slots the mask would wrap to the largest size_t and the first probe would read out
    // of bounds.
    if (slots_.empty())
        return nullptr;
    const std::size_t hash = std::hash<std::string_view>{}(path);
    const std::uint64_t tag = tagOf(hash);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t index = hash & mask;; index = (index + 1) & mask) {
        const std::uint64_t slot = slots_[index];
        if (slot == 0)
            return nullptr;
        if ((slot >> 32 << 32) == tag) {
            const Node& node = nodes_[(slot & 0xFFFF'FFFFu) - 1];
            if (node.path == path)
                return &node;
        }
    }
}

void SnapshotDiffIndex::growSlots() {
    std::vector<std::uint64_t> slots(std::max<std::size_t>(16, 2 * slots_.size()));
    const std::size_t mask = slots.size() - 1;
    // Places nodes by their stored hashes; their paths are distinct, so the first empty slot will
    // do without comparing.
    for (std::size_t place = 0; place < nodes_.size(); ++place) {
        std::size_t index = nodes_[place].hash & mask;
        while (slots[index] != 0)
            index = (index + 1) & mask;
        slots[index] = tagOf(nodes_[place].hash) | (place + 1);
    }
    slots_ = std::move(slots);
}

// A row is top when its parent is not a compared row. With /a of 100 bytes and /a/b of 60 the
// total is 100, not 160. Finding the parent's node is not enough, since indexChildren inserts
// nodes for parents without a row too.
bool SnapshotDiffIndex::isTopRow(const Node& node) const {
    const std::string_view parent = parentInFootprint(node.path, *node.rowKind);
    if (parent == node.path)
        return true;
    const Node* holder = find(parent);
    return holder == nullptr || !holder->isCompared();
}

SnapshotDiffReport SnapshotDiffIndex::diff(const SnapshotSession& baseline,
                                           const SnapshotSession& target,
                                           std::int64_t minimumDeltaBytes,
                                           std::int64_t maxEntries) const {
    const Limits limits(minimumDeltaBytes, maxEntries);
    SnapshotDiffSummary summary;
    std::vector<Candidate> candidates;
    for (const Node& node : nodes_) {
        if (!node.isCompared())
            continue;
        // The totals are the root's: a nested row's bytes are already in its parent's.
        if (isTopRow(node)) {
            summary.totalOldBytes += node.oldBytes;
            summary.totalNewBytes += node.newBytes;
        }
        const SnapshotDiffChangeKind kind = classify(node.oldBytes, node.newBytes);
        countChange(summary, kind);
        if (isListed(node.newBytes - node.oldBytes, kind, limits.minimumDeltaBytes))
            candidates.push_back({node.path, node.oldBytes, node.newBytes, kind});
    }
    summary.netDeltaBytes = summary.totalNewBytes - summary.totalOldBytes;
    return {baseline, target, Date::now(), summary,
            sortedRows(std::move(candidates), limits.maxEntries)};
}

std::vector<SnapshotDiffEntry> SnapshotDiffIndex::children(std::string_view directoryPath,
                                                           std::int64_t minimumDeltaBytes,
                                                           std::int64_t maxEntries) const {
    return childRows(directoryPath, minimumDeltaBytes, maxEntries, false);
}

std::vector<SnapshotDiffEntry> SnapshotDiffIndex::childrenLeadingToChanges(
    std::string_view directoryPath, std::int64_t minimumDeltaBytes, std::int64_t maxEntries) const {
    return childRows(directoryPath, minimumDeltaBytes, maxEntries, true);
}

std::vector<SnapshotDiffEntry> SnapshotDiffIndex::childRows(std::string_view directoryPath,
                                                            std::int64_t minimumDeltaBytes,
                                                            std::int64_t maxEntries,
                                                            bool leadingToChanges) const {
    const Limits limits(minimumDeltaBytes, maxEntries);
    // Standardised without the home directory, as addRows does for the compared rows, so that the
    // two match.
    const Node* directory = find(footprint::standardizedPath(directoryPath));
    if (!directory)
        return {};
    std::vector<Candidate> candidates;
    for (std::uint32_t index = directory->childrenBegin; index < directory->childrenEnd; ++index) {
        const Node& child = nodes_[children_[index]];
        const SnapshotDiffChangeKind kind = classify(child.oldBytes, child.newBytes);
        // An unchanged folder can hide changes that cancel out: +50 and -50 below it leave 0. With
        // leadingToChanges it is listed for their sake; the walk below runs only if the child is
        // not listed itself.
        if (isListed(child.newBytes - child.oldBytes, kind, limits.minimumDeltaBytes) ||
            (leadingToChanges && holdsListedChangeBelow(child, limits.minimumDeltaBytes)))
            candidates.push_back({child.path, child.oldBytes, child.newBytes, kind});
    }
    return sortedRows(std::move(candidates), limits.maxEntries);
}

// Walks the child lists with its own stack, so deep trees do not deepen the call stack. The node's
// own change is not tested; the first listed one below it ends the walk.
bool SnapshotDiffIndex::holdsListedChangeBelow(const Node& node,
                                               std::int64_t minimumDeltaBytes) const {
    std::vector<const Node*> pending{&node};
    while (!pending.empty()) {
        const Node& folder = *pending.back();
        pending.pop_back();
        for (std::uint32_t index = folder.childrenBegin; index < folder.childrenEnd; ++index) {
            const Node& child = nodes_[children_[index]];
            const SnapshotDiffChangeKind kind = classify(child.oldBytes, child.newBytes);
            if (isListed(child.newBytes - child.oldBytes, kind, minimumDeltaBytes))
                return true;
            // A path that is its own parent appears among its own children, and pushing it again
            // would never end.
            if (&child != &folder)
                pending.push_back(&child);
        }
    }
    return false;
}

// Looks the path up as given, without standardising it. A node that no row gave a kind yields
// nothing, just as an unknown path does.
std::optional<SnapshotFootprintEntryKind> SnapshotDiffIndex::kind(std::string_view path) const {
    const Node* node = find(path);
    return node ? node->kind : std::nullopt;
}

bool SnapshotDiffIndex::holdsEntries(std::string_view path) const {
    const Node* node = find(path);
    return node && node->holdsEntries;
}

} // namespace kelvane
