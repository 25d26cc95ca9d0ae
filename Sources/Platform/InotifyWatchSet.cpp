#include "Platform/InotifyWatchSet.h"

#include "Platform/PseudoFileSystem.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kelvane {
namespace {

// Opening, reading and listing are left out on purpose: the scanner reads every folder it
// walks. Events about files already unlinked cannot change what a scan finds.
constexpr std::uint32_t treeMask = IN_ATTRIB | IN_MODIFY | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                   IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                                   IN_EXCL_UNLINK | IN_ONLYDIR | IN_DONT_FOLLOW;
constexpr std::uint32_t ancestorMask = IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW;
constexpr std::size_t listingBufferSize = 32 * 1024;

std::string withoutTrailingSeparators(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

/// What every path strictly below `folder` starts with.
std::string belowPrefix(const std::string& folder) {
    return folder.back() == '/' ? folder : folder + '/';
}

/// The first text after every path that starts with `prefix` (which ends in '/').
std::string afterPrefix(std::string prefix) {
    prefix.back() = '0'; // the character after '/'
    return prefix;
}

bool isAtOrBelow(const std::string& path, const std::string& folder) {
    return path == folder || path.starts_with(belowPrefix(folder));
}

/// Removes `path` and every key below it from a sorted container, handing each to `visit`.
template <typename Sorted, typename Visit>
void eraseAtOrBelow(Sorted& sorted, const std::string& path, Visit visit) {
    if (const auto exact = sorted.find(path); exact != sorted.end()) {
        visit(*exact);
        sorted.erase(exact);
    }
    const std::string prefix = belowPrefix(path);
    const auto first = sorted.lower_bound(prefix);
    const auto last = sorted.lower_bound(afterPrefix(prefix));
    for (auto it = first; it != last; ++it)
        visit(*it);
    sorted.erase(first, last);
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

} // namespace

InotifyWatchSet::InotifyWatchSet(std::string rootPath, std::size_t watchCap,
                                 std::vector<std::string> excludedFolders, MountTable mounts)
    : rootPath_(withoutTrailingSeparators(std::move(rootPath))), watchCap_(watchCap),
      mounts_(std::move(mounts)) {
    for (auto& folder : excludedFolders)
        if (!folder.empty())
            excludedFolders_.push_back(withoutTrailingSeparators(std::move(folder)));
}

InotifyWatchSet::~InotifyWatchSet() {
    close();
}

bool InotifyWatchSet::watchTree() {
    close();
    if (rootPath_.empty())
        return false;
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0)
        return false;
    // Ancestors first, so that a rename of one while the tree is being walked is reported.
    watchAncestors();
    if (watchFolderTree(rootPath_, true))
        return true;
    close();
    return false;
}

void InotifyWatchSet::close() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    descriptor_ = -1;
    rootWatch_ = -1;
    foldersByWatch_.clear();
    watchesByFolder_.clear();
    deniedFolders_.clear();
    ancestorWatches_.clear();
}

bool InotifyWatchSet::watchFolder(const std::string& path) {
    if (isExcluded(path))
        return true;
    return watchFolderTree(path, false);
}

void InotifyWatchSet::forgetFolder(const std::string& path) {
    eraseAtOrBelow(watchesByFolder_, path, [this](const auto& entry) {
        ::inotify_rm_watch(descriptor_, entry.second);
        foldersByWatch_.erase(entry.second);
    });
    eraseAtOrBelow(deniedFolders_, path, [](const auto&) {});
}

void InotifyWatchSet::watchRemoved(int watch) {
    const auto found = foldersByWatch_.find(watch);
    if (found == foldersByWatch_.end())
        return;
    if (const auto byFolder = watchesByFolder_.find(found->second);
        byFolder != watchesByFolder_.end() && byFolder->second == watch)
        watchesByFolder_.erase(byFolder);
    foldersByWatch_.erase(found);
}

bool InotifyWatchSet::retryDenied(const std::string& path) {
    std::vector<std::string> retried;
    eraseAtOrBelow(deniedFolders_, path,
                   [&](const std::string& folder) { retried.push_back(folder); });
    for (const auto& folder : retried)
        if (!watchFolder(folder))
            return false;
    return true;
}

const std::string* InotifyWatchSet::folderOf(int watch) const {
    const auto found = foldersByWatch_.find(watch);
    return found == foldersByWatch_.end() ? nullptr : &found->second;
}

bool InotifyWatchSet::isExcluded(const std::string& path) const {
    for (const auto& folder : excludedFolders_)
        if (isAtOrBelow(path, folder))
            return true;
    return false;
}

bool InotifyWatchSet::watchFolderTree(const std::string& top, bool isRoot) {
    std::vector<std::string> pending{top};
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        if (!watchOneFolder(folder, isRoot && folder == top, pending))
            return false;
    }
    return true;
}

// The watch is added before the folder is listed: whatever appears after the listing is
// reported by the new watch, whatever appeared before it is in the listing.
bool InotifyWatchSet::watchOneFolder(const std::string& folder, bool isRoot,
                                     std::vector<std::string>& subfolders) {
    const auto skipUnlessRoot = [&](int error) {
        if (isRoot)
            return false;
        switch (error) {
        // Gone or replaced since its parent was listed: the parent's watch reports that.
        case ENOENT:
        case ENOTDIR:
        case ELOOP:
            return true;
        case EACCES:
        case EPERM:
            deniedFolders_.insert(folder);
            return true;
        default:
            return false;
        }
    };
    const FileDescriptor descriptor(
        ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!descriptor)
        return skipUnlessRoot(errno);
    struct stat status {};
    if (::fstat(descriptor.get(), &status) != 0)
        return false;
    // Kernel pseudo file systems report no changes through inotify and are never scanned.
    const auto isPseudo =
        isOnPseudoFileSystem(descriptor.get(), static_cast<std::uint64_t>(status.st_dev), mounts_);
    if (!isPseudo)
        return false;
    if (*isPseudo)
        return !isRoot;
    if (foldersByWatch_.size() >= watchCap_)
        return false;
    const int watch = ::inotify_add_watch(descriptor_, folder.c_str(), treeMask);
    if (watch < 0)
        return errno != ENOSPC && skipUnlessRoot(errno);
    // The same folder reached again, through a bind mount or an event for a folder the walk
    // already found: its subfolders are watched.
    if (!foldersByWatch_.emplace(watch, folder).second)
        return true;
    watchesByFolder_[folder] = watch;
    if (isRoot)
        rootWatch_ = watch;
    return listSubfolders(descriptor.get(), folder, subfolders);
}

bool InotifyWatchSet::listSubfolders(int folderDescriptor, const std::string& folder,
                                     std::vector<std::string>& subfolders) {
    alignas(dirent64) thread_local char buffer[listingBufferSize];
    while (true) {
        const ssize_t read = ::getdents64(folderDescriptor, buffer, sizeof buffer);
        if (read == 0)
            return true;
        if (read < 0)
            return false;
        for (ssize_t offset = 0; offset < read;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
            if (isDotOrDotDot(entry->d_name))
                continue;
            bool isFolder = entry->d_type == DT_DIR;
            struct stat status {};
            if (entry->d_type == DT_UNKNOWN &&
                ::fstatat(folderDescriptor, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) == 0)
                isFolder = S_ISDIR(status.st_mode);
            if (!isFolder)
                continue;
            std::string path = joinedPath(folder, entry->d_name);
            if (!isExcluded(path))
                subfolders.push_back(std::move(path));
        }
    }
}

// Best effort: an ancestor that cannot be watched (unreadable, a symbolic link) is left out.
void InotifyWatchSet::watchAncestors() {
    std::string ancestor = rootPath_;
    while (true) {
        const std::string_view parent = parentPath(ancestor);
        if (parent == "/" || parent == ".")
            return;
        ancestor = std::string(parent);
        const int watch = ::inotify_add_watch(descriptor_, ancestor.c_str(), ancestorMask);
        if (watch >= 0)
            ancestorWatches_.insert(watch);
    }
}

} // namespace kelvane
