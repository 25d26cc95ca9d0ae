/*
 * Builds a tree by appending nodes under running ids and linking them, then turns it into the
 * finished tree. The node records, path ends and table entries share one id, and the constructor
 * enters the root as id 0. `append` does not check for a path already held, so a lookup must come
 * first. `finish` moves the paths and the table into the index, and an adapter then reads the
 * nodes from here and their paths from there.
 */
#include "QueryEngine/PackedWorkingSet.h"

#include "QueryEngine/DiskMapRules.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <utility>

namespace kelvane::DiskMapBuilder {
namespace {

// Finishing reads the paths from the index, which has taken the working set's bytes over.
class PackedFinish {
public:
    using SortKey = std::string;

    PackedFinish(const SegmentedVector<PackedWorkingSet::Node>& nodes,
                 const DiskMapPathIndex& index, std::string_view rootName)
        : nodes_(nodes), index_(index), rootName_(rootName) {}

    const PackedWorkingSet::Node& node(std::int64_t id) const {
        return nodes_[static_cast<std::size_t>(id)];
    }
    std::size_t childCount(std::int64_t id) const {
        return static_cast<std::size_t>(node(id).childCount);
    }
    template <typename Visit>
    void forEachChild(std::int64_t id, const Visit& visit) const {
        for (std::int32_t child = node(id).firstChild; child != PackedWorkingSet::noNode;
             child = node(child).nextSibling)
            visit(std::int64_t{child});
    }
    std::string sortKey(std::int64_t id) const { return unicode::lowercased(nameOf(id)); }
    rules::NodeTexts takeTexts(std::int64_t id) const {
        return {std::string(index_.pathOf(static_cast<std::size_t>(id))), std::string(nameOf(id))};
    }

private:
    std::string_view nameOf(std::int64_t id) const {
        return id == 0 ? rootName_
                       : rules::lastComponentOf(index_.pathOf(static_cast<std::size_t>(id)));
    }

    const SegmentedVector<PackedWorkingSet::Node>& nodes_;
    const DiskMapPathIndex& index_;
    std::string_view rootName_;
};

} // namespace

PackedWorkingSet::PackedWorkingSet(const RootParameters& root, std::size_t nodeReservation,
                                   std::size_t byteReservation)
    : rootName_(lastPathComponent(root.normalizedRoot)) {
    table_.reserve(nodeReservation);
    pathEnds_.reserve(nodeReservation);
    pathBytes_.reserve(byteReservation);
    append(root.normalizedRoot, PathIdTable::hashOf(root.normalizedRoot), FileNodeKind::directory);
}

std::string_view PackedWorkingSet::pathOf(std::int64_t id) const {
    const auto entry = static_cast<std::size_t>(id);
    const std::size_t start = entry == 0 ? 0 : pathEnds_[entry - 1];
    return std::string_view(pathBytes_).substr(start, pathEnds_[entry] - start);
}

std::optional<std::int64_t> PackedWorkingSet::find(std::string_view path, std::size_t hash) const {
    return table_.find(path, hash, [this](std::int64_t id) { return pathOf(id); });
}

std::optional<std::int64_t> PackedWorkingSet::findRecent(std::string_view path) {
    // Repeated lookups of one path skip the hash. `recentID_` starts at the root, which the
    // constructor has entered, and a miss leaves it alone, so it names a held node throughout.
    if (pathOf(recentID_) == path)
        return recentID_;
    const auto id = find(path, PathIdTable::hashOf(path));
    if (id)
        recentID_ = *id;
    return id;
}

std::int64_t PackedWorkingSet::append(std::string_view path, std::size_t hash, FileNodeKind kind) {
    const auto id = static_cast<std::int64_t>(nodes_.size());
    // Entered first because the table throws for an id of 2^31 or more; the other columns are then
    // still unchanged.
    table_.insert(hash, id);
    nodes_.emplace_back().kind = kind;
    pathBytes_.append(path);
    pathEnds_.push_back(pathBytes_.size());
    return id;
}

// Links the child behind the last one, so children keep the order of attachment without a walk
// along the list. A child may be attached once only, as it has a single sibling link.
void PackedWorkingSet::attach(std::int64_t parent, std::int64_t child) {
    Node& parentNode = node(parent);
    const auto childID = static_cast<std::int32_t>(child);
    if (parentNode.lastChild == noNode)
        parentNode.firstChild = childID;
    else
        node(parentNode.lastChild).nextSibling = childID;
    parentNode.lastChild = childID;
    ++parentNode.childCount;
    // A node with a child counts as a directory, whatever kind it was appended with.
    parentNode.kind = FileNodeKind::directory;
}

DiskMapBuildArtifacts PackedWorkingSet::finish() && {
    // From here on `pathOf` and the lookups of this set have nothing to read; the nodes and the
    // root's name stay for the adapter.
    DiskMapPathIndex index =
        DiskMapPathIndex::withPaths(std::move(pathBytes_), std::move(pathEnds_), std::move(table_));
    PackedFinish store(nodes_, index, rootName_);
    DiskMapNode root = rules::finishTree(store, 0, index);
    return DiskMapBuildArtifacts(std::move(root), std::move(index));
}

} // namespace kelvane::DiskMapBuilder
