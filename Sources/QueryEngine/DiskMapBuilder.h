#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/DiskMapBuildArtifacts.h"
#include "QueryEngine/PathIdTable.h"
#include "Support/SegmentedVector.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

/// Turns flat lists of scanned nodes into disk-map trees. Every function is a function of its
/// inputs alone; any number of builds may run at once on different threads.
///
/// `maxDepth` is the number of levels below the root that get nodes of their own; under the root
/// "/" a top-level item such as /Users already has depth 0, so that tree keeps one level more.
/// `unlimitedDepth` means no limit; a negative depth counts as 0. Files deeper than the limit add
/// their bytes to their ancestor at the limit; deeper folders and empty deeper files are dropped.
/// Nodes outside the root are ignored. Negative sizes count as 0.
namespace kelvane::DiskMapBuilder {

inline constexpr std::int64_t unlimitedDepth = std::numeric_limits<std::int64_t>::max();
/// Reservation of the working set when the number of nodes is not known in advance.
inline constexpr std::size_t streamingReservation = 8192;

/// One node of a tree under construction; its id is its position in the working set.
struct MutableNode {
    std::string path;
    std::string name;
    /// `name` lower-cased (full Unicode mapping, independent of locale).
    std::string nameSortKey;
    std::optional<Date> modifiedAt;
    /// The size the node's own records carried, plus the bytes of deeper files folded into it.
    std::int64_t explicitSizeInBytes = 0;
    /// Ids of the children in the order they were created.
    std::vector<std::int64_t> children;
    /// Beside the flags, so that the small fields share one word.
    FileNodeKind kind = FileNodeKind::directory;
    bool isSynthetic = false;
    /// A folder at the depth limit whose content below it is counted but not built.
    bool hasDeepAccumulation = false;
};

/// Read at random by id while a tree is built; grows without moving the nodes it holds.
using MutableNodes = SegmentedVector<MutableNode>;

/// Nodes are only appended; every node's path is in `pathToNodeID` exactly once, read back
/// from `mutableNodes`.
struct WorkingSet {
    MutableNodes mutableNodes;
    PathIdTable pathToNodeID;
    /// The folder that a lookup of a parent or an ancestor at the limit found last, or -1.
    std::int64_t recentParentID = -1;
};

struct RootParameters {
    std::string normalizedRoot;
    /// "/" for the root "/", else `normalizedRoot` + "/".
    std::string rootPrefix;
    std::int64_t rootSlashCount = 1;
    /// The "/" count of the deepest paths that get nodes; `unlimitedDepth` without a limit.
    std::int64_t targetSlashCount = unlimitedDepth;
    std::int64_t maxDepth = unlimitedDepth;
};

/// Called by a node source with each batch of nodes, in order.
using NodeBatchSink = std::function<void(std::span<const FileNode>)>;
/// Calls the sink any number of times before it returns; may throw.
using NodeSource = std::function<void(const NodeBatchSink&)>;

DiskMapBuildArtifacts build(std::string_view rootPath, std::span<const FileNode> nodes,
                            std::int64_t maxDepth);
DiskMapBuildArtifacts build(std::span<const FileNode> nodes, std::string_view rootPath,
                            std::int64_t maxDepth);
DiskMapNode buildTree(std::string_view rootPath, std::span<const FileNode> nodes,
                      std::int64_t maxDepth);

/// Builds from nodes pulled batch by batch, so a large node file is never one list. Whatever
/// `nodeSource` throws passes through unchanged and no tree is returned.
DiskMapBuildArtifacts buildFromNodeSource(std::string_view rootPath, std::int64_t maxDepth,
                                          const NodeSource& nodeSource);

/// "" and "/" give "/"; otherwise trailing "/" are removed down to 1 character.
std::string normalizeRootPath(std::string_view rootPath);

RootParameters makeRootParameters(std::string_view rootPath, std::int64_t maxDepth);

/// A working set holding only the root node (id 0), with room for `reservation` nodes.
WorkingSet makeWorkingSet(const RootParameters& root, std::size_t reservation);

/// The id of the node for `path`, created with its missing ancestors when absent. An existing
/// node becomes a directory when `isDirectory` is true; a new one is a directory then, else of
/// kind `other`.
std::int64_t ensureNode(std::string_view path, bool isDirectory, WorkingSet& working);

/// Admits one scanned node. With `accumulate` false, nodes deeper than the limit change nothing.
void insertNode(const FileNode& node, const RootParameters& root, bool accumulate,
                WorkingSet& working);

/// The finished tree of `rootNodeID`: sizes rolled up, children ordered by size descending and
/// then lower-cased name ascending (stable), and the index of every path. Changes nothing.
DiskMapBuildArtifacts finalizeArtifacts(std::int64_t rootNodeID, const MutableNodes& mutableNodes);

/// The same as `finalizeArtifacts(0, working.mutableNodes)`, faster: the index reuses the
/// working set's path table.
DiskMapBuildArtifacts finalizeArtifacts(const WorkingSet& working);

} // namespace kelvane::DiskMapBuilder
