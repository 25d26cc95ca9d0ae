#pragma once

#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"

#include <sys/stat.h>

#include <string>
#include <string_view>
#include <vector>

// How the folder engine's walks read one directory. Both the scan's metadata walk and the
// revalidation snapshot see the same entries in the same order, so a folder proved by a scan is
// listed alike when it is checked again.
namespace kelvane::duplicateengine {

/// One entry of a listed folder. Metadata noise is recognised by its name alone and its status
/// is never read, so noise costs no system call and cannot fail.
struct FolderListingEntry {
    std::string name;
    /// The folder's path, "/" and the name.
    std::string path;
    bool isMetadataNoise = false;
    /// Read without following a symbolic link; only for entries that are not noise.
    struct stat status {};
    /// The error number of the failed status read; 0 when `status` holds.
    int statError = 0;
    /// A directory on another device than the folder that holds a kernel pseudo file system:
    /// the walks neither enter nor count it.
    bool isPseudoFileSystemMount = false;
};

/// A folder's entries in the duplicate path order of their names, or the error number of the
/// failed open or listing.
struct FolderListing {
    int error = 0;
    std::vector<FolderListingEntry> entries;
};

/// Lists the folder at the standardised `path`, hidden entries included, opened by `fileSystem`
/// without following a symbolic link.
FolderListing listFolder(const std::string& path,
                         const DuplicateFolderMetadataExclusionPolicy& metadataPolicy,
                         const MetadataScanFileSystem& fileSystem);

/// Sorts the walks' path lists into the duplicate path order.
void sortFolderWalkPaths(std::vector<std::string>& paths);

/// Whether the directory at `path` is a package, kept whole as one opaque entry: its extension,
/// lower-cased, is one the folder engine always treats as a package, or else the platform's
/// package list names it.
bool isPackageDirectory(std::string_view path);

} // namespace kelvane::duplicateengine
