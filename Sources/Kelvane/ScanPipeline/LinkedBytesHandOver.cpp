/*
 * Works out which recorded sizes pass to another path when a cleanup took some names of a
 * hard-linked file and others stay, and what sizes restored items get after an undo. Device and
 * inode together identify a file. `linkedBytesHandOvers` has the disk walked for its names, then
 * asks the caller's `scannedSizes` which of them carry a size in the scan.
 * `stayingNamesWithoutNodes` reads the store through `scannedFileSizes` and makes nodes for grown
 * paths the scan has none for. The disk is read as it is at the call, so names made or removed
 * since the scan count as they now stand.
 */
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"

#include "ActionsEngine/CleanupResult.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Support/ModificationDate.h"
#include "Support/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <exception>
#include <utility>

namespace kelvane {
namespace {

using FileKey = std::pair<std::uint64_t, std::uint64_t>;

// Collects the paths under a root that are names of the wanted files. It keeps references to both
// constructor arguments, so they must outlive it.
class NameSearch {
public:
    NameSearch(const std::set<FileKey>& files, const std::vector<std::string>& skippedFolders)
        : files_(files), skippedFolders_(skippedFolders) {
        // The two halves of each key serve as quick tests on their own; only the pair decides.
        // With files (1, 10) and (2, 20), inode 20 on device 1 passes the inode test but is no
        // match, as (1, 20) is not in `files_`.
        for (const auto& [device, inode] : files) {
            devices_.insert(device);
            inodes_.insert(inode);
        }
    }

    // Keeps the open folders in a list instead of recursing, so depth costs no call stack and one
    // directory is open at a time. The root is read without the device and skip tests that folders
    // below it must pass.
    void walk(const std::string& root) {
        std::vector<std::string> folders{root};
        while (!folders.empty()) {
            // Taken out before the call, because `readFolder` appends to the same vector and could
            // move its elements.
            const std::string folder = std::move(folders.back());
            folders.pop_back();
            readFolder(folder, folders);
        }
        // `readdir` promises no order; sorting makes the first name, which later receives the
        // bytes, the same on every run.
        for (auto& [key, paths] : found_)
            std::ranges::sort(paths);
    }

    std::map<FileKey, std::vector<std::string>> takeFound() { return std::move(found_); }

private:
    void readFolder(const std::string& folder, std::vector<std::string>& folders) {
        // `O_NOFOLLOW` makes the open fail if the folder was replaced by a symbolic link since it
        // was listed. A folder that cannot be opened is passed over, and names inside it stay
        // unknown.
        const int descriptor =
            open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (descriptor < 0)
            return;
        DIR* directory = fdopendir(descriptor);
        if (directory == nullptr) {
            // `fdopendir` takes over the descriptor only when it succeeds; after that `closedir`
            // closes it.
            close(descriptor);
            return;
        }
        // Keeps the root from giving "//usr" instead of "/usr". Skipped folders are compared as
        // plain text, so they must be spelled the way this prefix builds them.
        const std::string prefix = folder == "/" ? folder : folder + "/";
        while (const dirent* entry = readdir(directory)) {
            const std::string_view name = entry->d_name;
            if (name == "." || name == "..")
                continue;
            // Some file systems do not report the type, so an unknown entry must get a status call
            // or its folder would be missed. Folders skip the inode test, since the wanted inodes
            // are those of files.
            const bool mayBeFolder = entry->d_type == DT_DIR || entry->d_type == DT_UNKNOWN;
            // The entry's inode number alone rules out almost every file without a status call.
            if (!mayBeFolder && !inodes_.contains(static_cast<std::uint64_t>(entry->d_ino)))
                continue;
            struct stat status {};
            // An entry can vanish between listing and status; it is then no name any more. Links
            // are not followed, so a symbolic link to a wanted file does not count as one of its
            // names.
            if (fstatat(dirfd(directory), entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0)
                continue;
            std::string path = prefix + std::string(name);
            if (S_ISDIR(status.st_mode)) {
                // A hard link cannot cross file systems, so a folder on a device that holds none
                // of the files cannot contain a name and is not entered.
                if (devices_.contains(static_cast<std::uint64_t>(status.st_dev)) &&
                    std::ranges::find(skippedFolders_, path) == skippedFolders_.end())
                    folders.push_back(std::move(path));
            } else if (const FileKey key{static_cast<std::uint64_t>(status.st_dev),
                                         static_cast<std::uint64_t>(status.st_ino)};
                       S_ISREG(status.st_mode) && files_.contains(key)) {
                found_[key].push_back(std::move(path));
            }
        }
        closedir(directory);
    }

    const std::set<FileKey>& files_;
    const std::vector<std::string>& skippedFolders_;
    std::set<std::uint64_t> devices_;
    std::set<std::uint64_t> inodes_;
    std::map<FileKey, std::vector<std::string>> found_;
};

} // namespace

std::map<FileKey, std::vector<std::string>>
namesBelow(const std::string& root, const std::set<FileKey>& files,
           const std::vector<std::string>& skippedFolders) {
    // With nothing to look for, the disk is not walked at all.
    if (files.empty())
        return {};
    NameSearch search(files, skippedFolders);
    search.walk(root);
    return search.takeFound();
}

std::optional<std::map<std::string, std::int64_t>>
scannedFileSizes(IndexStoreType& store, const UUID& sessionID, const std::set<std::string>& paths) {
    std::map<std::string, std::int64_t> sizes;
    const auto collect = [&](const std::vector<FileNode>& nodes) {
        // Paths must match exactly. If a path is visited more than once, the last size stands.
        for (const FileNode& node : nodes)
            if (node.kind != FileNodeKind::directory && paths.contains(node.path))
                sizes.insert_or_assign(node.path, node.sizeInBytes);
    };
    try {
        visitSessionNodes(store, sessionID, collect);
    } catch (const std::exception&) {
        // This is an empty optional, not an empty map: a failed read drops sizes already
        // collected, and the caller can tell it from a scan that holds none of the paths.
        return {};
    }
    return sizes;
}

// For a file whose name "/r/a" was taken and recorded with 500 bytes, while "/r/b" and "/r/c" stay
// unrecorded, the result is one hand-over of 500 from "/r/a" to "/r/b".
std::vector<LinkedBytesHandOver>
linkedBytesHandOvers(const std::vector<LinkedFileLeftBehind>& leftBehind, const std::string& root,
                     const std::vector<std::string>& skippedFolders,
                     const ScannedSizes& scannedSizes) {
    std::set<FileKey> files;
    for (const LinkedFileLeftBehind& file : leftBehind)
        files.insert({file.device, file.inode});
    std::map<FileKey, std::vector<std::string>> staying = namesBelow(root, files, skippedFolders);
    std::set<std::string> named;
    for (const LinkedFileLeftBehind& file : leftBehind) {
        // `operator[]` adds an empty list for a file the walk did not find, so it is treated like
        // one with no name left. The trimmed lists stay in the map for the second pass.
        std::vector<std::string>& names = staying[{file.device, file.inode}];
        std::erase_if(names,
                      [&](const std::string& path) { return file.namesTaken.contains(path); });
        if (names.empty())
            continue;
        named.insert(file.namesTaken.begin(), file.namesTaken.end());
        named.insert(names.begin(), names.end());
    }
    if (named.empty())
        return {};
    // One query for the names of all files, as asking the scan may mean going through a whole
    // session.
    const std::map<std::string, std::int64_t> sizes = scannedSizes(named);
    std::vector<LinkedBytesHandOver> handOvers;
    for (const LinkedFileLeftBehind& file : leftBehind) {
        const std::vector<std::string>& names = staying[{file.device, file.inode}];
        // A staying name that the scan already gives a size needs none handed over; adding one
        // would count the file twice.
        if (names.empty() || std::ranges::any_of(names, [&](const std::string& path) {
                return sizes.contains(path);
            }))
            continue;
        const auto carrier = std::ranges::find_if(
            file.namesTaken, [&](const std::string& path) { return sizes.contains(path); });
        // Without a recorded size on a taken name there are no bytes to pass on.
        if (carrier != file.namesTaken.end())
            handOvers.push_back({*carrier, names.front(), sizes.at(*carrier)});
    }
    return handOvers;
}

// Starts from the sizes in the result and replaces them by footprint where footprints are there.
// Either list is used only if its length matches the paths, since entries belong together by
// index.
std::map<std::string, std::int64_t> restoredSizesAsScanned(const CleanupUndoResult& result,
                                                           const ScannedSizes& scannedSizes) {
    std::map<std::string, std::int64_t> sizes;
    if (result.restoredSizes.size() == result.restoredPaths.size())
        for (std::size_t index = 0; index < result.restoredPaths.size(); ++index)
            sizes.emplace(result.restoredPaths[index], result.restoredSizes[index]);
    if (result.restoredFootprints.size() != result.restoredPaths.size())
        return sizes;
    std::set<std::string> sharedNames;
    for (const ItemFootprint& footprint : result.restoredFootprints)
        for (const auto& [key, file] : footprint.linkedFiles)
            if (file.keepsANameOutside())
                sharedNames.insert(file.namesHeld.begin(), file.namesHeld.end());
    const std::map<std::string, std::int64_t> scanned =
        sharedNames.empty() ? std::map<std::string, std::int64_t>{} : scannedSizes(sharedNames);
    for (std::size_t index = 0; index < result.restoredPaths.size(); ++index) {
        const ItemFootprint& footprint = result.restoredFootprints[index];
        // With 100 bytes of single-name files and a linked file of 40 that keeps a name outside,
        // the item gets 140 if the scan recorded one of the names it holds, else 100.
        std::int64_t size = footprint.singleNameBytes;
        for (const auto& [key, file] : footprint.linkedFiles)
            if (!file.keepsANameOutside() ||
                std::ranges::any_of(file.namesHeld, [&](const std::string& name) {
                    return scanned.contains(name);
                }))
                size += file.bytes;
        sizes.insert_or_assign(result.restoredPaths[index], size);
    }
    return sizes;
}

// Makes a plain file node with a new id. The size is not set here and keeps the node's default.
FileNode stayingNameNode(const std::string& path, std::optional<Date> modifiedAt) {
    FileNode node;
    node.id = UUID::random();
    node.path = path;
    node.name = std::string(lastPathComponent(path));
    node.kind = FileNodeKind::file;
    node.modifiedAt = modifiedAt;
    node.flags.isAccessible = true;
    return node;
}

std::vector<FileNode>
stayingNamesWithoutNodes(IndexStoreType& store, const UUID& sessionID,
                         const std::map<std::string, std::int64_t, std::less<>>& sizeChanges) {
    // Only paths that gained bytes matter: of changes +40 for "/r/b" and -40 for "/r/a", just
    // "/r/b" is looked up.
    std::set<std::string> grown;
    for (const auto& [path, change] : sizeChanges)
        if (change > 0)
            grown.insert(path);
    if (grown.empty())
        return {};
    const std::optional<std::map<std::string, std::int64_t>> scanned =
        scannedFileSizes(store, sessionID, grown);
    // After a failed read every grown path would look as if it had no node, and nodes would be
    // made for paths that have one already.
    if (!scanned)
        return {};
    std::vector<FileNode> names;
    for (const std::string& path : grown)
        if (!scanned->contains(path))
            if (const std::optional<Date> modifiedAt = modificationDateOf(path))
                names.push_back(stayingNameNode(path, modifiedAt));
    return names;
}

} // namespace kelvane
