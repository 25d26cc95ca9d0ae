#include "Platform/InotifyWatchSet.h"

#include "Platform/PseudoFileSystem.h"
#include "Support/FileDescriptor.h"
#include "Support/Paths.h"
#include "Support/UsableProcessorCount.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <system_error>
#include <thread>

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

/// Adding a watch is serialised in the kernel, but opening, checking and listing folders are
/// not: a few threads take most of the walk's time away, more only contend.
unsigned walkThreadCount() {
    return static_cast<unsigned>(std::clamp<std::size_t>(usableProcessorCount(), 1, 8));
}

} // namespace

/// Watches a folder and every folder below it, on the calling thread and, when asked, a few
/// helpers that share one stack of folders still to watch. Each folder's watch is added before
/// it is listed, so its subfolders are only found once their parent is watched; a folder reached
/// twice (through a bind mount) is listed once; the first failure stops every thread.
class InotifyWatchSet::TreeWalk {
public:
    TreeWalk(InotifyWatchSet& watches, std::string top, bool topIsRoot, std::stop_token stop = {})
        : watches_(watches), topIsRoot_(topIsRoot), stop_(std::move(stop)) {
        pending_.push_back(std::move(top));
    }

    bool run(unsigned threadCount) {
        std::vector<Findings> findings(threadCount);
        {
            std::vector<std::jthread> helpers;
            // A helper the system cannot start leaves its share to the others.
            try {
                helpers.reserve(threadCount - 1);
                for (unsigned index = 1; index < threadCount; ++index)
                    helpers.emplace_back([this, &own = findings[index]] { work(own); });
            } catch (const std::system_error&) {
            }
            work(findings.front());
        }
        for (auto& own : findings)
            keep(own);
        return !failed_;
    }

private:
    /// What one thread found, kept apart so that the threads share only the stack and the
    /// watch numbers.
    struct Findings {
        std::vector<std::pair<std::string, int>> watched;
        std::vector<std::string> denied;
    };
    struct alignas(dirent64) ListingBuffer {
        char bytes[listingBufferSize];
    };
    enum class NewWatch { added, alreadyWatched, overCap };

    // Running out of memory fails the walk, not the process, and leaves no thread waiting for
    // a folder that will never be finished.
    void work(Findings& findings) {
        try {
            const auto buffer = std::make_unique<ListingBuffer>();
            std::vector<std::string> subfolders;
            while (auto folder = nextFolder()) {
                if (stop_.stop_requested()) {
                    fail();
                    return;
                }
                subfolders.clear();
                const bool watched =
                    watchOneFolder(std::move(*folder), findings, *buffer, subfolders);
                finishFolder(watched, subfolders);
            }
        } catch (const std::bad_alloc&) {
            fail();
        }
    }

    void fail() {
        {
            const std::lock_guard lock(pendingMutex_);
            failed_ = true;
        }
        pendingChanged_.notify_all();
    }

    /// None once every folder is done or the walk failed.
    std::optional<std::string> nextFolder() {
        std::unique_lock lock(pendingMutex_);
        pendingChanged_.wait(lock,
                             [&] { return failed_ || outstanding_ == 0 || !pending_.empty(); });
        if (failed_ || pending_.empty())
            return std::nullopt;
        std::string folder = std::move(pending_.back());
        pending_.pop_back();
        return folder;
    }

    void finishFolder(bool watched, std::vector<std::string>& subfolders) {
        const std::size_t found = subfolders.size();
        bool walkEnded = false;
        {
            const std::lock_guard lock(pendingMutex_);
            failed_ = failed_ || !watched;
            outstanding_ = outstanding_ - 1 + found;
            for (auto& subfolder : subfolders)
                pending_.push_back(std::move(subfolder));
            walkEnded = failed_ || outstanding_ == 0;
        }
        if (walkEnded || found > 1)
            pendingChanged_.notify_all();
        else if (found == 1)
            pendingChanged_.notify_one();
    }

    // The watch is added before the folder is listed: whatever appears after the listing is
    // reported by the new watch, whatever appeared before it is in the listing.
    bool watchOneFolder(std::string folder, Findings& findings, ListingBuffer& buffer,
                        std::vector<std::string>& subfolders) {
        const bool isRoot = topIsRoot_ && folder == watches_.rootPath_;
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
                findings.denied.push_back(folder);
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
        const auto isPseudo = isOnPseudoFileSystem(
            descriptor.get(), static_cast<std::uint64_t>(status.st_dev), watches_.mounts_);
        if (!isPseudo)
            return false;
        if (*isPseudo)
            return !isRoot;
        const int watch = ::inotify_add_watch(watches_.descriptor_, folder.c_str(), treeMask);
        if (watch < 0)
            return errno != ENOSPC && skipUnlessRoot(errno);
        switch (record(watch, folder, isRoot)) {
        case NewWatch::overCap:
            return false;
        // The same folder reached again, through a bind mount or an event for a folder the walk
        // already found: its subfolders are watched.
        case NewWatch::alreadyWatched:
            return true;
        case NewWatch::added:
            break;
        }
        const bool listed = listSubfolders(descriptor.get(), folder, buffer, subfolders);
        findings.watched.emplace_back(std::move(folder), watch);
        return listed;
    }

    /// The kernel hands out the same watch for a folder reached twice; only the first is new.
    /// The cap is checked once the watch is known to be new, so that it counts folders, not
    /// paths; a watch past the cap is dropped again.
    NewWatch record(int watch, const std::string& folder, bool isRoot) {
        const std::lock_guard lock(watchesMutex_);
        auto& foldersByWatch = watches_.foldersByWatch_;
        if (!foldersByWatch.emplace(watch, folder).second)
            return NewWatch::alreadyWatched;
        if (foldersByWatch.size() > watches_.watchCap_) {
            foldersByWatch.erase(watch);
            ::inotify_rm_watch(watches_.descriptor_, watch);
            return NewWatch::overCap;
        }
        if (isRoot)
            watches_.rootWatch_ = watch;
        return NewWatch::added;
    }

    bool listSubfolders(int folderDescriptor, const std::string& folder, ListingBuffer& buffer,
                        std::vector<std::string>& subfolders) const {
        while (true) {
            const ssize_t read = ::getdents64(folderDescriptor, buffer.bytes, sizeof buffer.bytes);
            if (read == 0)
                return true;
            if (read < 0)
                return false;
            for (ssize_t offset = 0; offset < read;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer.bytes + offset);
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
                if (!watches_.isExcluded(path))
                    subfolders.push_back(std::move(path));
            }
        }
    }

    void keep(Findings& findings) {
        for (auto& [folder, watch] : findings.watched)
            watches_.watchesByFolder_.insert_or_assign(std::move(folder), watch);
        for (auto& folder : findings.denied)
            watches_.deniedFolders_.insert(std::move(folder));
    }

    InotifyWatchSet& watches_;
    const bool topIsRoot_;
    const std::stop_token stop_;
    std::mutex watchesMutex_;
    std::mutex pendingMutex_;
    std::condition_variable pendingChanged_;
    std::vector<std::string> pending_;
    /// Folders on the stack or being watched.
    std::size_t outstanding_ = 1;
    bool failed_ = false;
};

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

bool InotifyWatchSet::watchTree(std::stop_token stop) {
    close();
    if (rootPath_.empty())
        return false;
    descriptor_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (descriptor_ < 0)
        return false;
    // Ancestors first, so that a rename of one while the tree is being walked is reported.
    watchAncestors();
    if (TreeWalk(*this, rootPath_, true, std::move(stop)).run(walkThreadCount()))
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
    return TreeWalk(*this, path, false).run(1);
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
