#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/DiskMapBuildArtifacts.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

/// Loading collapsed folders of a disk map on demand: the subtree is built from the session's
/// node file (or its stored nodes), grafted into a copy of the tree, and the root's residual is
/// recomputed so that the root keeps its size. Plain functions of their inputs; they may run on
/// any thread, and the large ones are meant for a pool task.
namespace kelvane {

class IndexStoreType;

/// Nodes of a subtree file are streamed in batches of this many.
inline constexpr std::int64_t subtreeNodeBatchSize = 8192;

/// The sum of the children's sizes, negative sizes counted as 0.
std::int64_t diskMapChildrenTotal(const DiskMapNode& node);

/// The size of the node's first synthetic "Other (not expanded)" child; 0 without one.
std::int64_t diskMapResidualSize(const DiskMapNode& node);

/// The paths of the folders whose children were never loaded, found within `depth` levels below
/// the node at `path` (that node included); each once. Empty when the index does not lead to a
/// node of `root`.
std::vector<std::string> collapsedDiskMapStubs(const DiskMapNode& root,
                                               const DiskMapPathIndex& index, std::string_view path,
                                               std::int64_t depth);

/// Gives the node at `indexPath` the children of `subtree` (copied) and marks them loaded.
/// Nothing else of it or of its ancestors changes, sizes included. False, with `root` unchanged,
/// when a position is outside the children of the node reached.
bool replaceDiskMapChildren(const DiskMapNode& subtree, DiskMapNode& root,
                            const std::vector<std::int64_t>& indexPath);

/// The node with its first residual child replaced by one for the bytes its other children do
/// not cover (none when they cover `expectedTotal`), its children ordered again and its size set
/// to `expectedTotal`. Writes the "[DiskMap] recalculateResidual" lines.
DiskMapNode recalculateResidual(DiskMapNode node, std::int64_t expectedTotal,
                                const LogSink& log = standardOutputSink());

/// The tree at `path`, `depth` levels deep, from the session's node file when the store has one,
/// else from its stored nodes; none when the file cannot be read or the store holds no nodes.
/// Writes the "[DiskMap] buildSubtree" lines. Runs as long as the build: call it off the main
/// thread. A stop requested on `stop` ends the read of a node file at its next batch, with none
/// and no line.
std::optional<DiskMapBuildArtifacts> buildSubtree(IndexStoreType& store, const UUID& sessionID,
                                                  const std::string& path, std::int64_t depth,
                                                  const LogSink& log = standardOutputSink(),
                                                  std::stop_token stop = {});

/// A tree with a subtree grafted in, with the figures the expansion reports.
struct DiskMapGraft {
    std::shared_ptr<const DiskMapNode> root;
    std::shared_ptr<const DiskMapPathIndex> index;
    std::int64_t childrenTotalBefore = 0;
    std::int64_t childrenTotalAfter = 0;
    std::int64_t residualBefore = 0;
    std::int64_t residualAfter = 0;
};

/// A copy of `tree` whose node at `path` carries the children of `subtree`, with the root's
/// residual recomputed against its size before, and the index of the result. None when `index`
/// does not lead to a node of `tree` at `path`. Copies and indexes the whole tree: call it off
/// the main thread.
std::optional<DiskMapGraft> graftDiskMapSubtree(const DiskMapNode& tree,
                                                const DiskMapPathIndex& index,
                                                std::string_view path, const DiskMapNode& subtree,
                                                const LogSink& log = standardOutputSink());

/// The nodes in their order, each path kept at its first occurrence only.
std::vector<FileNode> uniqueNodesByPath(const std::vector<FileNode>& nodes);

/// The analytics value of a collector source tag: "drag_and_drop", "largest", "disk_map" or
/// "selection".
std::string collectorAnalyticsSource(std::string_view sourceTag);

} // namespace kelvane
