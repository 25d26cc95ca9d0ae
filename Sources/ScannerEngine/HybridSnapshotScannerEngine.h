#pragma once

#include "ScannerEngine/HybridSnapshotCoordinator.h"
#include "ScannerEngine/ScannerEngine.h"
#include "ScannerEngine/ScannerSnapshot.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Logging.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kelvane {

/// How many of the largest files a full scan streams beside its directories: with them, what a
/// scan's disk map holds, which a restored map rebuilds in the same shape.
inline constexpr std::int64_t defaultStreamedLargestFilesLimit = 512;

/// The scanner the application scans with. A full scan streams only what a live view needs
/// (directories, progress, unreadable items, at the end the largest files and the session) and
/// writes every other node to a node-stream file in `temporaryFolder`; the last full scan of a
/// root is cached and replayed while nothing under the root changed.
///
/// A reader that stops reading or cancels stops the walk; the scan then leaves no node file and
/// stores nothing. Copies share one cache. The engine, `base` and `pool` must outlive every
/// scan, also one whose reader has gone.
class HybridSnapshotScannerEngine : public ScannerEngine, public ScannerSnapshotProviding {
public:
    struct Options {
        SnapshotInvalidationStrategy invalidation = SnapshotInvalidationStrategy::fsevents;
        /// During a replay, one progress event after every this many nodes (at least 1).
        std::int64_t progressCadence = 500;
        /// Largest files sent at the end of a full scan (at least 0).
        std::int64_t streamedLargestFilesLimit = defaultStreamedLargestFilesLimit;
        /// Where node files are written: the application's private temporary folder.
        std::string temporaryFolder;
        /// Creates the file-system monitor of a root; by default inotify, not crossing into
        /// `temporaryFolder`.
        HybridSnapshotCoordinator::MonitorFactory makeMonitor{};
        LogSink log = standardOutputSink();
    };

    HybridSnapshotScannerEngine(std::shared_ptr<const ScannerEngine> base, TaskPool& pool,
                                Options options);

    ScanEventStream scan(const std::string& rootPath) const override;
    std::optional<ScannerSnapshot> latestSnapshot(const std::string& rootPath) const override;
    void clearCachedSnapshots() const override;
    /// The root's next scan walks the disk again.
    void invalidateSnapshot(const std::string& rootPath);
    /// Sets up the root's monitor, which a scan otherwise sets up beside its walk, and waits for
    /// it: only a walk that begins while the root is watched stores a snapshot that a later scan
    /// may replay. True when the root is watched.
    bool watch(const std::string& rootPath) const;

    /// The key of a root in the cache and the root path of the events this engine makes.
    static std::string standardizedRoot(const std::string& rootPath);

private:
    class ScanRun;

    std::shared_ptr<const ScannerEngine> base_;
    TaskPool& pool_;
    std::int64_t progressCadence_;
    std::int64_t streamedLargestFilesLimit_;
    std::string temporaryFolder_;
    LogSink log_;
    std::shared_ptr<HybridSnapshotCoordinator> coordinator_;
    /// Last, so that the engine waits for its scans before anything they use goes.
    mutable ScanTaskGroup scans_;
};

} // namespace kelvane
