#include "ScannerEngine/HybridSnapshotCoordinator.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>
#include <vector>

namespace kelvane {
namespace {

// Watching a root lists all its folders again, on several threads, while the scan that walked
// them is handed over and post-processed: at the lowest priority it takes no processor time that
// work could use, and the threads it starts inherit that priority. At a middling one its threads,
// as many as the processors and started at once, still held the scan's own threads off their
// processors for milliseconds while the scan's last events were taken in; a root not yet watched
// keeps its snapshot dirty meanwhile, so a later setup costs no correctness.
constexpr int monitorSetupNiceness = 19;

void yieldProcessorsToTheScan() {
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), monitorSetupNiceness);
}

} // namespace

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
    const std::lock_guard lock(mutex_);
    Entry& entry = entries_[rootPath];
    return {rootPath, entry.changeCount, entry.monitor && entry.monitor->isWatching()};
}

void HybridSnapshotCoordinator::setUpMonitorUnlessWatched(const std::string& rootPath, Entry& entry,
                                                          Entry& retired) {
    const bool watching = entry.monitor && entry.monitor->isWatching();
    if (strategy_ == SnapshotInvalidationStrategy::fsevents && !watching && !entry.isSettingUp)
        startMonitorSetup(rootPath, entry, retired);
}

bool HybridSnapshotCoordinator::isWatching(const std::string& rootPath) const {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(rootPath);
    return found != entries_.end() && found->second.monitor && found->second.monitor->isWatching();
}

// What a setup replaces goes once the lock is released: a monitor is only ever stopped with the
// lock released, since its callback takes the lock.
bool HybridSnapshotCoordinator::watch(const std::string& rootPath) {
    {
        Entry retired;
        const std::lock_guard lock(mutex_);
        setUpMonitorUnlessWatched(rootPath, entries_[rootPath], retired);
    }
    std::unique_lock lock(mutex_);
    setupEnded_.wait(lock, [&] {
        const auto found = entries_.find(rootPath);
        return found == entries_.end() || !found->second.isSettingUp;
    });
    const auto found = entries_.find(rootPath);
    return found != entries_.end() && found->second.monitor && found->second.monitor->isWatching();
}

void HybridSnapshotCoordinator::startMonitorSetup(const std::string& rootPath, Entry& entry,
                                                  Entry& retired) {
    retired.monitor = std::move(entry.monitor);
    retired.setup = std::move(entry.setup);
    auto setup = std::make_unique<MonitorSetup>();
    setup->monitor = makeMonitor_(rootPath, [this, rootPath] { noteChange(rootPath); });
    if (!setup->monitor)
        return;
    // The thread reports back under the lock, so only once the entry holds its setup.
    try {
        setup->thread =
            std::jthread([this, rootPath, setup = setup.get(), monitor = setup->monitor.get()] {
                yieldProcessorsToTheScan();
                finishMonitorSetup(rootPath, setup, monitor->start());
            });
    } catch (const std::system_error&) {
        retired.setup = std::move(setup);
        return;
    }
    entry.setup = std::move(setup);
    entry.isSettingUp = true;
}

// A setup that was cleared or replaced meanwhile is no longer the entry's: its owner stops it.
void HybridSnapshotCoordinator::finishMonitorSetup(const std::string& rootPath,
                                                   const MonitorSetup* setup, bool started) {
    const std::lock_guard lock(mutex_);
    const auto found = entries_.find(rootPath);
    if (found == entries_.end() || found->second.setup.get() != setup)
        return;
    Entry& entry = found->second;
    entry.isSettingUp = false;
    if (started)
        entry.monitor = std::move(entry.setup->monitor);
    setupEnded_.notify_all();
}

HybridSnapshotCoordinator::MonitorSetup::~MonitorSetup() {
    if (monitor)
        monitor->stop();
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
        Entry retired;
        const std::lock_guard lock(mutex_);
        Entry& entry = entries_[watch.rootPath];
        entry.snapshot = std::move(snapshot);
        entry.isDirty = strategy_ == SnapshotInvalidationStrategy::fsevents &&
                        (!watch.isMonitored || !entry.monitor || !entry.monitor->isWatching() ||
                         entry.changeCount != watch.changeCount);
        setUpMonitorUnlessWatched(watch.rootPath, entry, retired);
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
    setupEnded_.notify_all();
}

void HybridSnapshotCoordinator::markDirty(const std::string& rootPath) {
    const std::lock_guard lock(mutex_);
    if (const auto found = entries_.find(rootPath); found != entries_.end())
        found->second.isDirty = true;
}

} // namespace kelvane
