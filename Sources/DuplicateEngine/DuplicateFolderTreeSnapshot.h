#pragma once

#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"

#include <sys/stat.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kelvane {

/// One folder tree as a folder walk found it: what a folder comparison may cover and what makes
/// a folder unprovable. Every path is standardised. Not compared, not encoded.
struct DuplicateFolderTreeSnapshot {
    std::string rootPath;
    /// The root and every folder entered (or accepted for entering), ascending.
    std::vector<std::string> folderPaths;
    /// Every recorded regular file, ascending by path.
    std::vector<DuplicateFileRecord> fileRecords;
    /// Package folders kept whole as one entry and not entered, ascending.
    std::vector<std::string> packageBoundaryPaths;
    /// Entries whose contents the snapshot does not cover exactly, ascending, each once; every
    /// folder above one of them is unprovable.
    std::vector<std::string> unprovenDescendantPaths;
    /// Per folder, the metadata-noise entries dropped directly in it; folders without any have no
    /// key.
    std::map<std::string, std::int64_t> excludedMetadataCountByFolder;
};

} // namespace kelvane

namespace kelvane::duplicateengine {

/// Walks the folder at `root` again, just before it is removed, for a fresh proof. Reads only.
/// The root is always walked, whatever its name. Packages are kept whole under the `boundary`
/// policy, metadata noise is counted and passed over, and anything else that a proof cannot
/// cover ends the walk: DuplicateFolderApplyRevalidationError `missing`, `symlink` or
/// `notDirectory` for the root, `symlink` for a link inside the tree and `unreadable` for an
/// entry whose status cannot be read, that is neither a folder nor a regular file, or that is a
/// kernel pseudo file system mounted in the tree (never entered). A folder that cannot be listed
/// throws FileSystemError ("opendir").
DuplicateFolderTreeSnapshot
snapshotFolderTree(const std::string& root, const DuplicateFolderScanConfiguration& configuration,
                   const MetadataScanFileSystem& fileSystem = {});

} // namespace kelvane::duplicateengine
