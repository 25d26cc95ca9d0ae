#include "ScannerEngine/HybridSnapshotCoordinator.h"

#include <unistd.h>

#include <vector>

namespace kelvane {

HybridSnapshotCoordinator::HybridSnapshotCoordinator(SnapshotInvalidationStrategy strategy,
                                                     MonitorFactory makeMonitor,
                                                     std::string temporaryFolder, LogSink log)
    : strategy_(strategy), makeMonitor_(std::move(makeMonitor)),
      temporaryFolder_(std::move(temporaryFolder)), log_(std::move(log)) {}

// Monitors are stopped with the lock released: a callback already running waits for it.
HybridSnapshotCoordinator::~HybridSnapshotCoordinator() {
    clearAll();
}

std::optional<HybridScanFileSnapshot>
HybridSnapshotCoordinator::snapshot(const std::string& rootPath) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(rootPath);
    return found == entries_.end() ? std::nullopt : found->second.snapshot;
}

std::optional<HybridScanFileSnapshot>
HybridSnapshotCoordinator::cleanSnapshot(const std::string& rootPath) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(rootPath);
    if (found == entries_.end() || found->second.isDirty)
        return std::nullopt;
    return found->second.snapshot;
}

HybridSnapshotCoordinator::WalkWatch
HybridSnapshotCoordinator::beginWalk(const std::string& rootPath) {
    if (strategy_ == SnapshotInvalidationStrategy::fsevents && !hasWorkingMonitor(rootPath))
        installMonitor(rootPath);
    const std::lock_guard lock(mutex_);
    const Entry& entry = entries_[rootPath];
    return {rootPath, entry.changeCount, entry.monitor != nullptr};
}

bool HybridSnapshotCoordinator::hasWorkingMonitor(const std::string& rootPath) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(rootPath);
    return found != entries_.end() && found->second.monitor && found->second.monitor->isWatching();
}

// A monitor is only ever stopped with the lock released, since its callback takes the lock.
// Watching a large tree takes a while, so the lock is not held while it starts either.
void HybridSnapshotCoordinator::installMonitor(const std::string& rootPath) {
    std::unique_ptr<PathMonitor> unused;
    {
        const std::lock_guard lock(mutex_);
        unused = std::move(entries_[rootPath].monitor);
    }
    unused.reset();
    auto monitor = makeMonitor_(rootPath, [this, rootPath] { noteChange(rootPath); });
    if (!monitor || !monitor->start())
        return;
    // Declared after `monitor`, the lock is released before a monitor that lost the race stops.
    const std::lock_guard lock(mutex_);
    Entry& entry = entries_[rootPath];
    if (!entry.monitor)
        entry.monitor = std::move(monitor);
}

void HybridSnapshotCoordinator::noteChange(const std::string& rootPath) {
    const std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(rootPath); found != entries_.end()) {
        ++found->second.changeCount;
        found->second.isDirty = true;
    }
}

void HybridSnapshotCoordinator::storeSnapshot(HybridScanFileSnapshot snapshot,
                                              const WalkWatch& watch) {
    std::vector<std::string> evictedRoots;
    {
        const std::lock_guard lock(mutex_);
        Entry& entry = entries_[watch.rootPath];
        entry.snapshot = std::move(snapshot);
        entry.isDirty = strategy_ == SnapshotInvalidationStrategy::fsevents &&
                        (!watch.isMonitored || !entry.monitor || !entry.monitor->isWatching() ||
                         entry.changeCount != watch.changeCount);
        evictedRoots = evictOtherSnapshots(watch.rootPath);
    }
    for (const auto& root : evictedRoots)
        logLine("HybridScanner", "evicted snapshot cache for path=" + root, log_);
}

std::vector<std::string>
HybridSnapshotCoordinator::evictOtherSnapshots(const std::string& currentRoot) {
    std::vector<std::string> evicted;
    for (auto& [root, entry] : entries_) {
        if (root == currentRoot || !entry.snapshot)
            continue;
        deleteNodeFileIfOurs(entry.snapshot->nodesFilePath);
        entry.snapshot.reset();
        evicted.push_back(root);
    }
    return evicted;
}

void HybridSnapshotCoordinator::deleteNodeFileIfOurs(const std::string& path) const {
    if (path.starts_with(temporaryFolder_))
        ::unlink(path.c_str());
}

void HybridSnapshotCoordinator::dropSnapshot(const std::string& rootPath) {
    const std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(rootPath); found != entries_.end())
        found->second.snapshot.reset();
}

void HybridSnapshotCoordinator::clearAll() {
    std::unordered_map<std::string, Entry> cleared;
    {
        const std::lock_guard lock(mutex_);
        cleared.swap(entries_);
    }
}

void HybridSnapshotCoordinator::markDirty(const std::string& rootPath) {
    const std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(rootPath); found != entries_.end())
        found->second.isDirty = true;
}

} // namespace kelvane
