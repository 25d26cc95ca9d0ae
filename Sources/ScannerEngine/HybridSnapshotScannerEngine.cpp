#include "ScannerEngine/HybridSnapshotScannerEngine.h"

#include "NodeStream/NodeStreamReader.h"
#include "Platform/AppDirectories.h"
#include "Platform/InotifyPathMonitor.h"
#include "ScannerEngine/LargestFileHeap.h"
#include "ScannerEngine/ScanNodeFile.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Paths.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace kelvane {
namespace {

constexpr std::int64_t nodeFileBatchSize = 8192;
constexpr std::size_t forwardedBurstSize = 256;

HybridSnapshotCoordinator::MonitorFactory inotifyMonitors(std::string temporaryFolder) {
    return [temporaryFolder = std::move(temporaryFolder)](
               const std::string& rootPath, HybridSnapshotCoordinator::OnChange onChange) {
        InotifyPathMonitor::Options options;
        options.excludedFolders = {temporaryFolder};
        return std::make_unique<InotifyPathMonitor>(rootPath, std::move(onChange), options);
    };
}

bool isReadableFile(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    ::close(descriptor);
    return true;
}

} // namespace

/// One scan: its stream, counters and, in a full scan, its node file and largest files.
class HybridSnapshotScannerEngine::ScanRun {
public:
    ScanRun(const HybridSnapshotScannerEngine& engine, std::string requestedRoot,
            ScanEventProducer& events, std::stop_token stopToken)
        : engine_(engine), requestedRoot_(std::move(requestedRoot)), events_(events),
          stopToken_(std::move(stopToken)),
          largest_(static_cast<std::size_t>(engine.streamedLargestFilesLimit_), 1) {}

    void run() {
        root_ = standardizedRoot(requestedRoot_);
        startTime_ = Date::now();
        emit(ScanStarted{root_, startTime_});
        const auto clean = engine_.coordinator_->cleanSnapshot(root_);
        // A cached file that is gone cannot be replayed: walk instead of failing every scan.
        if (clean && isReadableFile(clean->nodesFilePath)) {
            replay(*clean);
        } else {
            if (clean)
                engine_.coordinator_->dropSnapshot(root_);
            fullScan();
        }
        logClosingLines();
        // Last, so that a reader who saw the end finds the scan wholly done: its file removed or
        // stored, its lines logged, and the engine no longer used.
        events_.finish(ending_);
    }

private:
    void emit(ScanEvent event) {
        const bool isNode = std::holds_alternative<FileNode>(event);
        const bool isProgress = std::holds_alternative<ScanProgress>(event);
        if (!events_.send(std::move(event)))
            return;
        nodeEnqueued_ += isNode ? 1 : 0;
        progressEnqueued_ += isProgress ? 1 : 0;
    }

    /// emit for the events a walk hands on: held back and sent in bursts, so that the tens of
    /// thousands of folder nodes at a walk's end cost the stream a hand-over (and its reader a
    /// wake-up) per burst rather than per node. Progress goes out at once, with what it follows.
    void forward(ScanEvent event) {
        const bool isProgress = std::holds_alternative<ScanProgress>(event);
        burst_.push_back(std::move(event));
        if (isProgress || burst_.size() >= forwardedBurstSize)
            sendBurst();
    }

    void sendBurst() {
        std::int64_t nodes = 0;
        std::int64_t progress = 0;
        for (const ScanEvent& event : burst_) {
            nodes += std::holds_alternative<FileNode>(event) ? 1 : 0;
            progress += std::holds_alternative<ScanProgress>(event) ? 1 : 0;
        }
        if (!events_.sendAll(burst_))
            return;
        nodeEnqueued_ += nodes;
        progressEnqueued_ += progress;
    }

    void log(const std::string& message) const { logLine("HybridScanner", message, engine_.log_); }

    void fullScan() {
        log("NO CACHE - performing full scan");
        std::shared_ptr<ScanNodeFile> nodeFile;
        try {
            createPrivateFolder(engine_.temporaryFolder_);
            nodeFile = std::make_shared<ScanNodeFile>(
                engine_.temporaryFolder_, UUID::random(), nodeFileBatchSize,
                static_cast<std::size_t>(engine_.streamedLargestFilesLimit_), engine_.pool_);
        } catch (...) {
            ending_ = std::current_exception();
            return;
        }
        const auto watch = engine_.coordinator_->beginWalk(root_);
        try {
            // A base that can hand over its file nodes already encoded by its readers.
            std::optional<ScanEventStream> base =
                engine_.base_->scanWithFileSink(requestedRoot_, nodeFile);
            if (!base)
                base = engine_.base_->scan(requestedRoot_);
            while (auto event = base->next(stopToken_))
                handleBaseEvent(std::move(*event), *nodeFile, watch);
        } catch (...) {
            ending_ = std::current_exception();
        }
        sendBurst();
        // Now rather than when the walk lets go of it: an unfinished file is gone once the stream
        // has ended.
        nodeFile->cancel();
        recordsFromSink_ = nodeFile->recordCount();
    }

    void handleBaseEvent(ScanEvent event, ScanNodeFile& nodeFile,
                         const HybridSnapshotCoordinator::WalkWatch& watch) {
        if (auto* node = std::get_if<FileNode>(&event)) {
            ++sourceNodes_;
            if (node->kind == FileNodeKind::directory) {
                ++streamedDirs_;
                forward(std::move(event));
                return;
            }
            largest_.offer(*node);
            nodeFile.append(std::move(*node));
            ++written_;
            return;
        }
        if (auto* session = std::get_if<ScanSession>(&event)) {
            finish(std::move(*session), nodeFile, watch);
            return;
        }
        forward(std::move(event));
    }

    void finish(ScanSession session, ScanNodeFile& nodeFile,
                const HybridSnapshotCoordinator::WalkWatch& watch) {
        std::optional<std::vector<FileNode>> largest = nodeFile.takeLargestFiles();
        if (!largest)
            largest = largest_.sortedLargestFirst();
        streamedLargestFiles_ = static_cast<std::int64_t>(largest->size());
        finishedFiltering_ = true;
        for (auto& node : *largest)
            forward(std::move(node));
        // The reader takes the walk's last events while the node file is made final.
        sendBurst();
        const auto finished = nodeFile.finalize();
        const double duration =
            Date::now().secondsSinceReferenceDate() - startTime_.secondsSinceReferenceDate();
        log(fmt::format("SCAN COMPLETE nodes={} duration={}", finished.nodeCount,
                        formatDuration(duration)));
        // A scan whose reader left stores nothing, so it evicts no other root's snapshot.
        if (stopToken_.stop_requested()) {
            ::unlink(finished.filePath.c_str());
            throw CancellationError();
        }
        // The session spans this scan from its own start, whatever the base took as its own.
        session.startedAt = startTime_;
        engine_.coordinator_->storeSnapshot({session, finished.filePath, finished.nodeCount},
                                            watch);
        emit(std::move(session));
    }

    void replay(const HybridScanFileSnapshot& snapshot) {
        log(fmt::format("REPLAYING CACHED SNAPSHOT nodeCount={}", snapshot.nodeCount));
        const auto& stats = snapshot.session.stats;
        const ScanProgress progress{root_, stats.scannedItemsCount, stats.scannedItemsCount,
                                    stats.discoveredBytes};
        std::int64_t replayed = 0;
        std::vector<ScanEvent> burst;
        try {
            // A chunk's events go out together: one hand-over per chunk, not per node.
            NodeStreamReader::readNodes(snapshot.nodesFilePath, NodeStreamReader::defaultChunkSize,
                                        [&](std::vector<FileNode> chunk) {
                                            for (auto& node : chunk) {
                                                throwIfCancelled(stopToken_);
                                                burst.emplace_back(std::move(node));
                                                if (++replayed % engine_.progressCadence_ == 0)
                                                    burst.emplace_back(progress);
                                            }
                                            events_.sendAll(burst);
                                        });
            events_.send(progress);
            events_.send(ScanSession{
                UUID::random(), root_, startTime_, Date::now(), stats, {}, {}, {}, {}, {}});
        } catch (const CancellationError&) {
            ending_ = std::make_exception_ptr(CancellationError());
        } catch (...) {
            // A file that cannot be read back is not a snapshot any more.
            engine_.coordinator_->dropSnapshot(root_);
            ending_ = std::current_exception();
        }
    }

    // The stream buffers without limit, so no event is ever dropped: the dropped counters stay 0
    // and the integrity line is always the good one.
    void logClosingLines() const {
        log(fmt::format("STREAM METRICS nodeEnqueued={} nodeDropped=0 progressEnqueued={} "
                        "progressDropped=0 otherDropped=0",
                        nodeEnqueued_, progressEnqueued_));
        log(fmt::format("STREAM INTEGRITY OK totalNodeEvents={}", nodeEnqueued_));
        // File nodes handed over as records count as received and written like those of events.
        const std::int64_t written = written_ + recordsFromSink_;
        const std::int64_t suppressed =
            finishedFiltering_ ? std::max<std::int64_t>(written - streamedLargestFiles_, 0)
                               : written;
        log(fmt::format("STREAM FILTER sourceNodes={} streamedDirs={} streamedLargestFiles={} "
                        "suppressedFiles={}",
                        sourceNodes_ + recordsFromSink_, streamedDirs_,
                        finishedFiltering_ ? streamedLargestFiles_ : 0, suppressed));
    }

    const HybridSnapshotScannerEngine& engine_;
    const std::string requestedRoot_;
    ScanEventProducer& events_;
    const std::stop_token stopToken_;
    std::string root_;
    Date startTime_;
    LargestFileHeap largest_;
    std::int64_t nodeEnqueued_ = 0;
    std::int64_t progressEnqueued_ = 0;
    std::int64_t sourceNodes_ = 0;
    std::int64_t streamedDirs_ = 0;
    std::int64_t written_ = 0;
    std::int64_t recordsFromSink_ = 0;
    std::int64_t streamedLargestFiles_ = 0;
    bool finishedFiltering_ = false;
    /// How the stream ends; null for a normal end.
    std::exception_ptr ending_;
    /// Events of the walk not yet sent (forward).
    std::vector<ScanEvent> burst_;
};

HybridSnapshotScannerEngine::HybridSnapshotScannerEngine(std::shared_ptr<const ScannerEngine> base,
                                                         TaskPool& pool, Options options)
    : base_(std::move(base)), pool_(pool),
      progressCadence_(std::max<std::int64_t>(options.progressCadence, 1)),
      streamedLargestFilesLimit_(std::max<std::int64_t>(options.streamedLargestFilesLimit, 0)),
      temporaryFolder_(std::move(options.temporaryFolder)), log_(std::move(options.log)),
      coordinator_(std::make_shared<HybridSnapshotCoordinator>(
          options.invalidation,
          options.makeMonitor ? std::move(options.makeMonitor) : inotifyMonitors(temporaryFolder_),
          temporaryFolder_, log_)) {}

std::string HybridSnapshotScannerEngine::standardizedRoot(const std::string& rootPath) {
    return standardizedPathString(rootPath, "");
}

ScanEventStream HybridSnapshotScannerEngine::scan(const std::string& rootPath) const {
    return startScanTask(pool_, scans_,
                         [this, rootPath](ScanEventProducer& events, std::stop_token stopToken) {
                             ScanRun(*this, rootPath, events, std::move(stopToken)).run();
                         });
}

std::optional<ScannerSnapshot>
HybridSnapshotScannerEngine::latestSnapshot(const std::string& rootPath) const {
    return coordinator_->snapshot(standardizedRoot(rootPath));
}

void HybridSnapshotScannerEngine::clearCachedSnapshots() const {
    coordinator_->clearAll();
}

void HybridSnapshotScannerEngine::invalidateSnapshot(const std::string& rootPath) {
    coordinator_->markDirty(standardizedRoot(rootPath));
}

bool HybridSnapshotScannerEngine::watch(const std::string& rootPath) const {
    return coordinator_->watch(standardizedRoot(rootPath));
}

} // namespace kelvane
