#pragma once

#include "DomainModels/CleanedItem.h"
#include "QueryEngine/DiskMapNode.h"
#include "QueryEngine/DiskMapPathIndex.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

/// Taking cleaned items out of a disk map and putting them back after an undo, so that the map
/// and every folder's size follow the Trash without a new scan. Plain functions of their inputs;
/// they copy and index the whole tree, so they are meant for a pool task.
namespace kelvane {

/// A tree changed by a cleanup or by its undo, with the index of the result.
struct DiskMapPruning {
    std::shared_ptr<const DiskMapNode> root;
    std::shared_ptr<const DiskMapPathIndex> index;
    /// The nodes taken out, each with its subtree, in the order of the paths asked for.
    std::vector<DiskMapNode> removed;
};

/// A copy of `tree` without the nodes of `items`, every folder above each of them smaller by its
/// size and its siblings ordered again. An item inside a folder whose children were never loaded
/// makes that folder and every one above it smaller by the item's size, and is taken out as a
/// childless node of that size. Items inside another item, and items the tree has no place for,
/// are skipped. When the root is at or below an item, the root stays without children and size,
/// and the whole tree is the one node taken out.
DiskMapPruning removingDiskMapItems(const DiskMapNode& tree, const std::vector<CleanedItem>& items);

/// A copy of `tree` with `items` back among the children of their parent folders, every folder
/// above each of them larger by its size. An item at the root's path takes the place of the whole
/// tree. An item inside a folder whose children were never loaded makes that folder and every one
/// above it larger by its size. An item whose path the tree already holds, or that has no place in
/// it, is skipped.
DiskMapPruning restoringDiskMapItems(const DiskMapNode& tree, std::vector<DiskMapNode> items);

/// A copy of `tree` in which the node at each path of `changes` and every folder above it are
/// larger by that path's change (smaller when it is negative, never below 0), siblings ordered
/// again. A growing path the tree has no node for, below a folder whose children are loaded,
/// comes in as a file of that size with the folders between them (a name of a file with several
/// names that took over the bytes of a cleaned name, in folders that held no bytes before), and
/// such a file leaves the tree when a change leaves it with no bytes; a scanned file stays, as an
/// undo may measure it empty or sparse. A path inside a folder whose children were never loaded
/// changes that folder and every one above it; a path the tree has no place for is skipped. No
/// change may lie inside another's path.
DiskMapPruning
resizingDiskMapItems(const DiskMapNode& tree,
                     const std::vector<std::pair<std::string, std::int64_t>>& changes);

} // namespace kelvane
