#pragma once

#include "QueryEngine/DiskMapBuildArtifacts.h"
#include "QueryEngine/DiskMapBuilder.h"
#include "QueryEngine/PathIdTable.h"
#include "Support/HugePageAllocator.h"
#include "Support/SegmentedVector.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kelvane::DiskMapBuilder {

/// The working set of one build, which is finished once and dropped: the nodes of the tree under
/// construction, packed so that a build touches as little fresh memory as it can. A node is a
/// 48-byte record; its path lies in one byte array, which the finished tree's index takes over
/// as it is; its children are links; its name and sort key are made only when the tree is
/// finished. A store of working nodes in the sense of DiskMapRules.h.
class PackedWorkingSet {
public:
    struct Node {
        std::optional<Date> modifiedAt;
        std::int64_t explicitSizeInBytes = 0;
        std::int32_t firstChild = noNode;
        std::int32_t lastChild = noNode;
        std::int32_t nextSibling = noNode;
        std::int32_t childCount = 0;
        FileNodeKind kind = FileNodeKind::directory;
        bool isSynthetic = false;
        bool hasDeepAccumulation = false;
    };
    static constexpr std::int32_t noNode = -1;

    /// Holds the root node (id 0), with room for about `nodeReservation` nodes whose paths take
    /// `byteReservation` bytes together.
    PackedWorkingSet(const RootParameters& root, std::size_t nodeReservation,
                     std::size_t byteReservation);

    std::optional<std::int64_t> find(std::string_view path, std::size_t hash) const;
    std::optional<std::int64_t> findRecent(std::string_view path);
    std::int64_t append(std::string_view path, std::size_t hash, FileNodeKind kind);
    void attach(std::int64_t parent, std::int64_t child);
    void prefetch(std::size_t hash) const { table_.prefetch(hash); }
    Node& node(std::int64_t id) { return nodes_[static_cast<std::size_t>(id)]; }
    std::size_t size() const { return nodes_.size(); }

    /// The tree of every node admitted; the set is spent.
    DiskMapBuildArtifacts finish() &&;

private:
    std::string_view pathOf(std::int64_t id) const;

    SegmentedVector<Node> nodes_;
    /// Node i's path ends at pathEnds_[i] and starts where node i - 1's ends.
    HugePageString pathBytes_;
    HugePageVector<std::uint64_t> pathEnds_;
    PathIdTable table_;
    std::int64_t recentID_ = 0;
    std::string rootName_;
};

} // namespace kelvane::DiskMapBuilder
