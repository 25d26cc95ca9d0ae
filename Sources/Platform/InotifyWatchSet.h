#pragma once

#include "Platform/MountTable.h"

#include <cstddef>
#include <map>
#include <set>
#include <stop_token>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// The inotify instance of one monitored tree: a watch on every folder of the tree, the folders
/// that could not be watched for lack of permission, and a watch on each ancestor of the root
/// that tells when the root's path stops naming it. Used by one thread at a time.
///
/// A folder whose watch is refused with EACCES or EPERM is left out without failing: a scan run
/// with the same rights cannot read it either, and everything a scan could see of it (its
/// creation, removal, renaming and permission changes) is reported by its parent's watch. When
/// such a change comes, `retryDenied` tries to watch it again.
class InotifyWatchSet {
public:
    InotifyWatchSet(std::string rootPath, std::size_t watchCap,
                    std::vector<std::string> excludedFolders, MountTable mounts);
    /// Closes the instance, which drops every watch.
    ~InotifyWatchSet();
    InotifyWatchSet(const InotifyWatchSet&) = delete;
    InotifyWatchSet& operator=(const InotifyWatchSet&) = delete;

    /// Opens the instance and watches the root and every folder below it, walking the tree on a
    /// few threads at once. False when any of it failed (the root missing, no folder,
    /// unwatchable or on a pseudo file system, the cap or the kernel's limit reached, a stop
    /// requested on `stop`, any other error); the instance is then closed.
    bool watchTree(std::stop_token stop = {});
    /// The non-blocking inotify descriptor; -1 when closed.
    int descriptor() const { return descriptor_; }
    void close();

    /// Watches a folder that appeared in the tree and every folder below it. False when the cap
    /// or another error kept part of it unwatched. A folder that is gone again, excluded, on a
    /// pseudo file system or already watched counts as done.
    bool watchFolder(const std::string& path);
    /// Drops the watches and the permission records of `path` and of everything below it.
    void forgetFolder(const std::string& path);
    /// The kernel dropped `watch` (IN_IGNORED).
    void watchRemoved(int watch);
    /// Tries again to watch the refused folders at or below `path`; false as for `watchFolder`.
    bool retryDenied(const std::string& path);

    /// The folder `watch` was added for; null for an unknown watch.
    const std::string* folderOf(int watch) const;
    bool isRoot(int watch) const { return watch == rootWatch_; }
    bool isAncestor(int watch) const { return ancestorWatches_.contains(watch); }
    bool isExcluded(const std::string& path) const;
    std::size_t watchCount() const { return foldersByWatch_.size(); }

private:
    class TreeWalk;

    void watchAncestors();

    std::string rootPath_;
    std::size_t watchCap_;
    std::vector<std::string> excludedFolders_;
    MountTable mounts_;
    int descriptor_ = -1;
    int rootWatch_ = -1;
    std::unordered_map<int, std::string> foldersByWatch_;
    /// Sorted, so that a folder and everything below it form one range.
    std::map<std::string, int> watchesByFolder_;
    std::set<std::string> deniedFolders_;
    std::unordered_set<int> ancestorWatches_;
};

} // namespace kelvane
