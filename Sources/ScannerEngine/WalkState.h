#pragma once

#include "ScannerEngine/FileIdentity.h"
#include "ScannerEngine/LargestFileHeap.h"
#include "ScannerEngine/ScanEvent.h"
#include "ScannerEngine/ScannerEngine.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Concurrency/AsyncChannel.h"
#include "Support/Logging.h"

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// A file, symbolic link or other non-directory item a walk found.
struct NonDirectoryItem {
    std::string path;
    std::string name;
    std::int64_t sizeInBytes = 0;
    FileNodeKind kind = FileNodeKind::file;
    std::optional<Date> modifiedAt;
    bool isPackage = false;
};

/// The accounting every walker shares: counts, hard links counted once, bytes attributed to the
/// tracked directory no deeper than the depth limit, which file nodes go out while the walk runs,
/// and the final events (progress, largest nodes, rolled-up directory nodes, the session).
/// Owned and used by the one task that runs the walk; events go to `events` in rule order.
class WalkState {
public:
    /// A directory the walk tracks, or one its files add their bytes to.
    struct Directory {
        bool isTracked = false;
        bool isPackage = false;
        std::optional<Date> modifiedAt;
        std::int64_t directBytes = 0;
        std::int64_t total = 0;
        /// Of a tracked directory: the length of its path as its node is ordered by, its depth
        /// in components, and the directory its total adds to (none for the root and outside it).
        std::size_t graphemeCount = 0;
        std::int64_t depth = 0;
        Directory* parent = nullptr;
    };

    WalkState(std::string rootPath, Date startTime, std::optional<Date> rootModifiedAt,
              const ScannerPrototypeConfiguration& configuration, ScanEventProducer& events,
              LogSink log);

    /// Sent right after `started` in largest-only scans that emit nodes progressively but no
    /// directory nodes, so readers have a root before the first file.
    bool wantsRootPlaceholder() const;
    void emitRootPlaceholder();

    void recordInaccessible(const std::string& path, int errorNumber, bool isFolder);
    void countItem() { ++scannedCount_; }
    /// Tracks `path` when it lies within the depth limit; its node carries `modifiedAt`.
    void trackDirectory(const std::string& path, bool isPackage, std::optional<Date> modifiedAt);
    bool isWithinDepthLimit(std::string_view path) const;
    /// The most slashes the path of a tracked directory holds; none without a depth limit.
    std::optional<std::int64_t> depthLimit() const { return depthLimit_; }
    /// The root's tracked directory; none when directory nodes are off.
    Directory* trackedRoot();
    /// trackDirectory for a walk that knows the tracked `parent` of `path` and the number of
    /// user-perceived characters of `path` (its readers count them): no path is looked up or
    /// taken apart. `path` must lie within the depth limit, must not have been tracked before,
    /// and must be no shallower than the path tracked this way before it: the walk goes
    /// breadth-first, so its directories are kept in that order rather than hashed, and rolled up
    /// from the last one back.
    Directory& trackSubdirectory(std::string path, Directory& parent, std::size_t graphemeCount,
                                 bool isPackage, std::optional<Date> modifiedAt);
    /// The directory, no deeper than the depth limit, whose total the files of `directoryPath`
    /// add to.
    std::string trackedAncestor(std::string_view directoryPath) const;
    /// Where the bytes of files attributed to `trackedAncestor` add up; none when directory
    /// nodes are off. Stays valid for the whole walk, so a walk looks it up once per folder.
    std::int64_t* directBytesOf(const std::string& trackedAncestor);
    /// True when a regular file with two or more links was counted before under this identity.
    bool isRepeatedHardLink(const FileIdentity& identity);
    /// Adds the item's bytes to `ancestorBytes` (from directBytesOf) and sends (or keeps) its
    /// node; a repeated hard link adds nothing.
    void recordNonDirectory(NonDirectoryItem item, std::int64_t* ancestorBytes,
                            bool isRepeatedHardLink);
    /// The accounting of recordNonDirectory for an item whose node the walk hands on itself
    /// (not a repeated hard link).
    void addNonDirectoryBytes(std::int64_t sizeInBytes, std::int64_t* ancestorBytes);
    /// Sends progress when the scanned count is a multiple of the cadence. A walk knows no total
    /// until it ends (the folders still waiting say nothing of what they hold), so its progress
    /// carries no estimate: a fraction from a guess would read 95 % from the first seconds on.
    void progressCheck();

    enum class DirectoryNodesLog { none, written };
    /// The final events and the end of the stream. With `written`, the directory nodes are
    /// followed by their "[Scanner] emitFinalDirectoryNodes" log line.
    void finish(DirectoryNodesLog directoryNodesLog);

    const std::string& rootPath() const { return rootPath_; }
    Date startTime() const { return startTime_; }
    std::int64_t scannedCount() const { return scannedCount_; }
    std::int64_t inaccessibleCount() const { return inaccessibleCount_; }
    std::int64_t discoveredBytes() const { return discoveredBytes_; }
    std::size_t trackedDirectoryCount() const { return trackedDirectoryCount_; }
    const ScannerPrototypeConfiguration& configuration() const { return configuration_; }
    /// The scan's stream, for the few events a walk sends outside these rules.
    /// The stream itself, for events a walk sends on its own; what the state holds back goes out
    /// first, so the order stays.
    ScanEventProducer& events() {
        flushEvents();
        return events_;
    }
    /// Sends the events held back. Events are sent in bursts of at most a few hundred, which
    /// costs the stream one lock per burst; the walks flush after every directory or batch.
    void flushEvents() { events_.sendAll(pendingEvents_); }

private:
    void emitFinalLargestNodes();
    std::int64_t emitFinalDirectoryNodes();
    void rollUpDirectoryTotals();
    static void addTotalToParent(const Directory& directory);
    void emit(ScanEvent event);
    void track(Directory& directory, std::size_t graphemeCount, std::int64_t depth,
               Directory* parent, bool isPackage, std::optional<Date> modifiedAt);

    std::string rootPath_;
    Date startTime_;
    ScannerPrototypeConfiguration configuration_;
    ScanEventProducer& events_;
    std::vector<ScanEvent> pendingEvents_;
    LogSink log_;

    std::int64_t scannedCount_ = 0;
    std::int64_t inaccessibleCount_ = 0;
    std::int64_t discoveredBytes_ = 0;
    std::unordered_set<FileIdentity> hardLinkIdentities_;
    std::optional<std::int64_t> depthLimit_;
    // One map for the tracked directories, their package flags and their bytes: one hash per
    // directory, and the bytes slot of a folder is found once for all its files.
    std::unordered_map<std::string, Directory> directories_;
    /// Those of trackSubdirectory, in the order tracked; a deque keeps their addresses.
    std::deque<std::pair<std::string, Directory>> subdirectories_;
    std::size_t trackedDirectoryCount_ = 0;
    std::optional<LargestFileHeap> largestHeap_;
    std::int64_t progressiveBudget_ = 0;
    std::unordered_set<std::string> emittedPaths_;
};

/// Number of "/" characters in `path`.
std::int64_t slashCount(std::string_view path);

} // namespace kelvane
