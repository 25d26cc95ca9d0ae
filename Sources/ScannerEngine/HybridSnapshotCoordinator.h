#pragma once

#include "Platform/PathMonitor.h"
#include "ScannerEngine/ScannerSnapshot.h"
#include "Support/Logging.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace kelvane {

enum class SnapshotInvalidationStrategy {
    /// Every watched root gets a file-system monitor; a change under it marks it changed.
    fsevents,
    /// Roots turn changed only through markDirty.
    manual,
};

/// The hybrid scanner's cache: per root the last snapshot, whether the root changed since, and
/// its monitor. Holds at most one snapshot: storing one root's drops every other root's and
/// deletes its node file when it lies in the scanner's temporary folder. Safe from any thread.
///
/// A monitor is set up on a thread of its own once a walk of its root has stored its snapshot,
/// since watching a large tree takes about as long as walking it: a walk never waits for it, and
/// listing every folder again beside the walk that lists them would slow that walk by a fifth. A
/// walk that began before the monitor watched the whole root cannot tell a change in a folder it
/// had already read from one made before the watch, so its snapshot is stored as changed; the
/// walks after the setup are covered by it.
class HybridSnapshotCoordinator {
public:
    using OnChange = std::function<void()>;
    using MonitorFactory =
        std::function<std::unique_ptr<PathMonitor>(const std::string& rootPath, OnChange)>;

    /// What the cache knew of a root when its walk began.
    struct WalkWatch {
        std::string rootPath;
        std::uint64_t changeCount = 0;
        bool isMonitored = false;
    };

    HybridSnapshotCoordinator(SnapshotInvalidationStrategy strategy, MonitorFactory makeMonitor,
                              std::string temporaryFolder, LogSink log);
    /// Stops every monitor.
    ~HybridSnapshotCoordinator();
    HybridSnapshotCoordinator(const HybridSnapshotCoordinator&) = delete;
    HybridSnapshotCoordinator& operator=(const HybridSnapshotCoordinator&) = delete;

    /// The stored snapshot of the root, changed or not.
    std::optional<HybridScanFileSnapshot> snapshot(const std::string& rootPath) const;
    /// The stored snapshot when nothing changed under the root since it was stored.
    std::optional<HybridScanFileSnapshot> cleanSnapshot(const std::string& rootPath) const;

    /// Notes what is known of the root as its walk begins; returns at once.
    WalkWatch beginWalk(const std::string& rootPath);
    /// True while a monitor watches the whole root.
    bool isWatching(const std::string& rootPath) const;
    /// Starts setting up the root's monitor when none watches it, and waits until no setup runs:
    /// a walk begun afterwards is covered. True when the root is watched.
    bool watch(const std::string& rootPath);
    /// Stores the walk's snapshot, as changed when the root changed since `watch` was taken or
    /// could not be watched, and drops every other root's snapshot. Starts setting up the root's
    /// monitor when none watches it and none is being set up.
    void storeSnapshot(HybridScanFileSnapshot snapshot, const WalkWatch& watch);
    /// Forgets the root's snapshot (its node file stays): the next scan walks.
    void dropSnapshot(const std::string& rootPath);
    /// Forgets every snapshot and stops every monitor. Node files stay on disk: post-processing
    /// may have taken one over or be about to, and stale ones are swept at the next launch.
    void clearAll();
    void markDirty(const std::string& rootPath);

private:
    /// A monitor being started on its own thread. Going, it stops the monitor, which ends a
    /// start still walking the tree, and waits for the thread.
    struct MonitorSetup {
        std::unique_ptr<PathMonitor> monitor;
        std::jthread thread;
        ~MonitorSetup();
    };
    struct Entry {
        std::optional<HybridScanFileSnapshot> snapshot;
        bool isDirty = false;
        std::uint64_t changeCount = 0;
        std::unique_ptr<PathMonitor> monitor;
        /// Kept once its thread has handed the monitor over, until the next setup or clearing.
        std::unique_ptr<MonitorSetup> setup;
        bool isSettingUp = false;
    };

    /// Expects mutex_ to be held; hands what it replaces to `retired`, to go once it is released.
    void setUpMonitorUnlessWatched(const std::string& rootPath, Entry& entry, Entry& retired);
    /// As setUpMonitorUnlessWatched.
    void startMonitorSetup(const std::string& rootPath, Entry& entry, Entry& retired);
    void finishMonitorSetup(const std::string& rootPath, const MonitorSetup* setup, bool started);
    void noteChange(const std::string& rootPath);
    /// Drops every other root's snapshot and answers those roots. Called with the lock held.
    std::vector<std::string> evictOtherSnapshots(const std::string& currentRoot);
    void deleteNodeFileIfOurs(const std::string& path) const;

    const SnapshotInvalidationStrategy strategy_;
    const MonitorFactory makeMonitor_;
    const std::string temporaryFolder_;
    const LogSink log_;
    mutable std::mutex mutex_;
    std::condition_variable setupEnded_;
    std::unordered_map<std::string, Entry> entries_;
};

} // namespace kelvane
