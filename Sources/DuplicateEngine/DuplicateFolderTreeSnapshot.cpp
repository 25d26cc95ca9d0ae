#include "DuplicateEngine/DuplicateFolderTreeSnapshot.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/DuplicateFolderApplyRevalidationError.h"
#include "DuplicateEngine/DuplicateFolderListing.h"
#include "DuplicateEngine/DuplicateMetadataScan.h"
#include "Support/FileSystemError.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane::duplicateengine {

namespace {

void checkRoot(const std::string& rootPath) {
    struct stat status {};
    if (::lstat(rootPath.c_str(), &status) != 0)
        throw DuplicateFolderApplyRevalidationError::missing(rootPath);
    if (S_ISLNK(status.st_mode))
        throw DuplicateFolderApplyRevalidationError::symlink(rootPath);
    if (!S_ISDIR(status.st_mode))
        throw DuplicateFolderApplyRevalidationError::notDirectory(rootPath);
}

class RevalidationWalk {
public:
    RevalidationWalk(const DuplicateFolderScanConfiguration& configuration,
                     const MetadataScanFileSystem& fileSystem)
        : configuration_(configuration), fileSystem_(fileSystem) {}

    DuplicateFolderTreeSnapshot run(const std::string& rootPath) {
        snapshot_.rootPath = rootPath;
        snapshot_.folderPaths.push_back(rootPath);
        pending_.push_back(rootPath);
        while (!pending_.empty()) {
            const std::string folder = std::move(pending_.back());
            pending_.pop_back();
            walkFolder(folder);
        }
        return finish();
    }

private:
    void walkFolder(const std::string& folder) {
        const FolderListing listing =
            listFolder(folder, configuration_.metadataPolicy, fileSystem_);
        if (listing.error != 0)
            throw FileSystemError("opendir", folder, listing.error);
        for (const FolderListingEntry& entry : listing.entries)
            examine(folder, entry);
    }

    void examine(const std::string& folder, const FolderListingEntry& entry) {
        if (entry.isMetadataNoise) {
            ++snapshot_.excludedMetadataCountByFolder[folder];
            return;
        }
        // A kernel mount inside the tree is never entered, and the tree is not removed with it.
        if (entry.statError != 0 || entry.isPseudoFileSystemMount)
            throw DuplicateFolderApplyRevalidationError::unreadable(entry.path);
        const mode_t mode = entry.status.st_mode;
        if (S_ISLNK(mode))
            throw DuplicateFolderApplyRevalidationError::symlink(entry.path);
        if (S_ISDIR(mode))
            return subfolder(entry.path);
        if (!S_ISREG(mode))
            throw DuplicateFolderApplyRevalidationError::unreadable(entry.path);
        snapshot_.fileRecords.push_back(fileRecordOf(entry.path, entry.status, std::nullopt));
    }

    void subfolder(const std::string& path) {
        if (configuration_.packagePolicy == DuplicateFolderPackagePolicy::boundary &&
            isPackageDirectory(path)) {
            snapshot_.packageBoundaryPaths.push_back(path);
            return;
        }
        snapshot_.folderPaths.push_back(path);
        pending_.push_back(path);
    }

    DuplicateFolderTreeSnapshot finish() {
        sortFolderWalkPaths(snapshot_.folderPaths);
        sortByPath(snapshot_.fileRecords);
        sortFolderWalkPaths(snapshot_.packageBoundaryPaths);
        snapshot_.unprovenDescendantPaths = snapshot_.packageBoundaryPaths;
        return std::move(snapshot_);
    }

    const DuplicateFolderScanConfiguration& configuration_;
    const MetadataScanFileSystem& fileSystem_;
    std::vector<std::string> pending_;
    DuplicateFolderTreeSnapshot snapshot_;
};

} // namespace

DuplicateFolderTreeSnapshot
snapshotFolderTree(const std::string& root, const DuplicateFolderScanConfiguration& configuration,
                   const MetadataScanFileSystem& fileSystem) {
    const std::string rootPath = standardizedFilePath(root);
    checkRoot(rootPath);
    return RevalidationWalk(configuration, fileSystem).run(rootPath);
}

} // namespace kelvane::duplicateengine
