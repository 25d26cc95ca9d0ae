#pragma once

#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"
#include "Support/Logging.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

/// The helpers every producer of a disk map uses before it publishes a tree: the residual node
/// that keeps a tree's total at the session's discovered bytes, the placeholder root, the preview
/// choice and the index by path. All of them are plain functions of their inputs and may run on
/// any thread; trees and indexes are built off the main thread and handed over whole.
namespace kelvane {

inline constexpr std::string_view residualNodeName = "Other (not expanded)";
/// The last component of a residual node's path. Such a path marks the node as synthetic: no file
/// of that name is ever read or touched.
inline constexpr std::string_view residualFileName = ".kelvane-other";
/// Paths of the map's own nodes carry it; they name nothing on disk.
inline constexpr std::string_view syntheticPathMarker = "/.kelvane-";
inline constexpr std::size_t previewTopFoundLimit = 120;
inline constexpr std::string_view summaryNamePrefix = "[Summary] ";

/// The order of siblings in a disk map: the larger first, equal sizes by name, case-insensitively.
bool isLargerOrNamedBefore(const DiskMapNode& lhs, const DiskMapNode& rhs);

/// The tree, with one synthetic child "Other (not expanded)" added to the root carrying the bytes
/// by which the root falls short of `expectedTotal` (clamped to 0), the root's children sorted
/// again and the root raised to the expected total. A tree that is not smaller comes back
/// unchanged; deeper levels are never looked at. Taken by value so that callers move a large
/// tree in. The index of the input stays valid for the output only when the root's size and
/// child count are unchanged; otherwise rebuild it.
DiskMapNode normalizedDiskMapTree(DiskMapNode tree, std::int64_t expectedTotal,
                                  const LogSink& sink = standardOutputSink());

/// The path of the residual child of `parentPath` (standardised first) that no path of
/// `existingChildPaths` takes: ".kelvane-other", else ".kelvane-other-2", "-3", ….
std::string residualChildPath(std::string_view parentPath,
                              const std::unordered_set<std::string_view>& existingChildPaths);

/// `parentPath` joined with `baseName`, or with `baseName` + "-" + `index` when one is given;
/// no double slash below "/".
std::string syntheticChildPath(std::optional<std::int64_t> index, std::string_view baseName,
                               std::string_view parentPath);

/// A synthetic, childless, loaded directory standing for the session's whole root until a tree
/// is built.
DiskMapNode placeholderDiskMapRoot(const ScanSession& session);

/// The node that stands for the whole session when nothing else can be shown; a new id each call.
FileNode summaryFileNode(const ScanSession& session);

/// The candidates when there are any, else the first 120 top-found nodes, else the session's
/// summary node: never empty.
std::vector<FileNode> choosePreviewNodes(const ScanSession& session,
                                         std::vector<FileNode> candidates,
                                         const std::vector<FileNode>& topFound);

/// Enters `node` as the child at `position` of the entry `parentEntry` (or as a root with
/// `DiskMapPathIndex::noParent`), then every node below it, parents before children; answers the
/// entry of `node`. Of two nodes with one path the one entered later wins, except that an entry
/// is never moved below itself, which would leave its positions without an end.
std::int64_t indexDiskMapSubtree(const DiskMapNode& node, std::int64_t parentEntry,
                                 std::int64_t position, DiskMapPathIndex& index);

/// The index of the whole tree; the root maps to no positions.
DiskMapPathIndex rebuildDiskMapIndex(const DiskMapNode& tree);

/// The index of `normalized`, what `normalizedDiskMapTree` made of a tree whose index was
/// `index`. Normalisation moves only the root's children and adds the residual among them, so
/// only they are entered again: the same index as `rebuildDiskMapIndex(normalized)`, without a
/// walk of the whole tree.
DiskMapPathIndex indexOfNormalizedTree(const DiskMapNode& normalized, DiskMapPathIndex index);

/// The number of nodes of the tree, the root included.
std::size_t countDiskMapNodes(const DiskMapNode& tree);

} // namespace kelvane
