#pragma once

#include "ActionsEngine/ItemFootprint.h"
#include "DomainModels/FileNode.h"
#include "Support/Date.h"
#include "Support/UUID.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

/// A scan counts a file with several names once, under the first name its walk meets, and gives
/// the others no node. When a cleanup takes that name while another name of the file stays, the
/// data is still on the disk under the other name, and the scan's figures follow it there, as
/// the next scan would count it. Plain functions of their inputs; they read the disk, so they are
/// meant for a pool task.
namespace kelvane {

class IndexStoreType;
struct CleanupUndoResult;

/// The bytes the scan counted under a cleaned name, handed to a name of the same file that stays.
struct LinkedBytesHandOver {
    std::string fromPath;
    std::string toPath;
    std::int64_t bytes = 0;
    /// When the staying name was last modified, which the lists show it with; none when the
    /// search did not read it.
    std::optional<Date> modifiedAt = std::nullopt;

    friend bool operator==(const LinkedBytesHandOver&, const LinkedBytesHandOver&) = default;
};

/// The paths below `root` of the regular files of `files` (device and inode), each list in
/// ascending order. The walk follows no link, enters no folder on a device none of the files is
/// on, and skips `skippedFolders` (exact paths) with everything below them.
std::map<std::pair<std::uint64_t, std::uint64_t>, std::vector<std::string>>
namesBelow(const std::string& root, const std::set<std::pair<std::uint64_t, std::uint64_t>>& files,
           const std::vector<std::string>& skippedFolders);

/// The sizes the scan gave to those of `paths` it holds a node of.
using ScannedSizes =
    std::function<std::map<std::string, std::int64_t>(const std::set<std::string>&)>;

/// The sizes of the file nodes at `paths` among the nodes of `sessionID`, read from its node file,
/// else from its stored nodes; none when they cannot be read.
std::optional<std::map<std::string, std::int64_t>>
scannedFileSizes(IndexStoreType& store, const UUID& sessionID, const std::set<std::string>& paths);

/// For each file of `leftBehind` whose cleaned names carried its bytes in the scan (one of them
/// has a node) while a name below `root` outside `skippedFolders` stays and has none: the bytes
/// of that node, handed to the staying name that sorts first.
std::vector<LinkedBytesHandOver>
linkedBytesHandOvers(const std::vector<LinkedFileLeftBehind>& leftBehind, const std::string& root,
                     const std::vector<std::string>& skippedFolders,
                     const ScannedSizes& scannedSizes);

/// The size each item `result` brought back has now as a scan counts it, by path: what has a
/// single name, and each file with several names once where the item holds every name of it or
/// the scan counted it under a name the item holds (`scannedSizes` knows that name). An item
/// without a footprint keeps the size the undo measured.
std::map<std::string, std::int64_t> restoredSizesAsScanned(const CleanupUndoResult& result,
                                                           const ScannedSizes& scannedSizes);

/// The node the lists show for a staying name that took over bytes, which the scan gave none.
FileNode stayingNameNode(const std::string& path, std::optional<Date> modifiedAt);

/// The names among the paths that `sizeChanges` grows which the nodes of `sessionID` hold no file
/// node of and that are still on the disk: names that took over the bytes of a cleaned name, as
/// the cleaned-item store keeps them across a restart. Reads the node file; none when it cannot.
std::vector<FileNode>
stayingNamesWithoutNodes(IndexStoreType& store, const UUID& sessionID,
                         const std::map<std::string, std::int64_t, std::less<>>& sizeChanges);

} // namespace kelvane
