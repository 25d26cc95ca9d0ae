#pragma once

#include "DomainModels/FileNode.h"
#include "QueryEngine/DiskMapBuildArtifacts.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <string_view>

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

} // namespace kelvane::DiskMapBuilder
