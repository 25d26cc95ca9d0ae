#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/ScanPipeline/DiskMapRestore.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/PostProcessingInput.h"
#include "Kelvane/ScanPipeline/PreparedPostProcessing.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/StringFormat.h"

#include <utility>

namespace kelvane {

/// Hands each step of post-processing to the slice on the main thread.
class PostProcessingPublisher final : public PostProcessingSink {
public:
    explicit PostProcessingPublisher(ScanSlice& slice) : slice_(slice) {}

    void rememberPendingNodesFile(const UUID& sessionID, std::string nodesFile) {
        post([sessionID, nodesFile = std::move(nodesFile)](ScanSlice& slice) {
            slice.rememberPendingNodesFile(sessionID, nodesFile);
        });
    }
    void publishDeferredDiskMap(const UUID& sessionID,
                                DeferredDiskMapArtifacts artifacts) override {
        post([sessionID, artifacts = std::move(artifacts)](ScanSlice& slice) mutable {
            slice.publishDeferredDiskMap(sessionID, std::move(artifacts));
        });
    }
    void completePostProcessing(const UUID& sessionID, ScanSession session) override {
        post([sessionID, session = std::move(session)](ScanSlice& slice) mutable {
            slice.completePostProcessing(sessionID, std::move(session));
        });
    }
    void endPostProcessing(const UUID& sessionID) override {
        post([sessionID](ScanSlice& slice) { slice.endPostProcessing(sessionID); });
    }
    void failPostProcessing(const UUID& sessionID, std::string errorDescription) override {
        post([sessionID, errorDescription = std::move(errorDescription)](ScanSlice& slice) {
            slice.failPostProcessing(sessionID, errorDescription);
        });
    }
    void resumeQueuedSnapshotCapture(const UUID& sessionID, std::string entriesFile,
                                     std::int64_t entryCount) override {
        post([sessionID, entriesFile = std::move(entriesFile), entryCount](ScanSlice& slice) {
            slice.resumeQueuedSnapshotCapture(sessionID, entriesFile, entryCount);
        });
    }
    void failQueuedSnapshotCapture(const UUID& sessionID, std::string message) override {
        post([sessionID, message = std::move(message)](ScanSlice& slice) {
            slice.hub_.reports()->failQueuedSnapshotCapture(sessionID, message);
        });
    }

private:
    template <typename Step>
    void post(Step step) {
        postToMain(&slice_, [slice = &slice_, step = std::move(step)]() mutable { step(*slice); });
    }

    ScanSlice& slice_;
};

// ---- Post-processing of a finished scan

void ScanSlice::startPostProcessing(const ScanRun& run, ScanFinishedHandOff& handOff) {
    const AppContainer& container = hub_.container();
    PostProcessingServices services{container.taskPool,
                                    container.store,
                                    container.preparedSnapshotStore,
                                    diskMapCache_,
                                    diskMapDiagnostics_,
                                    {},
                                    log_,
                                    container.home.path()};
    PostProcessingTexts& texts = services.texts;
    texts.noNodesFile =
        localization_.localizedString("reports.prepared_snapshot.no_file", texts.noNodesFile);
    texts.noPersistedNodesFile = localization_.localizedString(
        "reports.prepared_snapshot.no_persisted_file", texts.noPersistedNodesFile);
    texts.preparationCancelled = localization_.localizedString(
        "reports.snapshot.preparation_cancelled", texts.preparationCancelled);
    texts.preparedFileMissing = localization_.localizedString(
        "reports.snapshot.prepared_file_missing", texts.preparedFileMissing);

    retireTask(scanPostProcessingTask_);
    // The task posts to the slice, which waits for it before it goes.
    scanPostProcessingTask_ = container.taskPool->submit(
        [this, scanner = run.scanner, session = handOff.session,
         streamedNodeCount = handOff.streamedNodeCount,
         directoryNodes = std::move(handOff.directoryNodes),
         rebuildDiskMap = handOff.byteCoverage < incrementalCoverageThreshold,
         services = std::move(services)](std::stop_token stop) {
            PostProcessingPublisher publisher(*this);
            const auto* snapshotProvider =
                dynamic_cast<const ScannerSnapshotProviding*>(scanner.get());
            PostProcessingInput input = resolvePostProcessingInput(
                session, snapshotProvider, streamedNodeCount, directoryNodes,
                [&](const std::string& nodesFile) {
                    publisher.rememberPendingNodesFile(session.id, nodesFile);
                },
                services.log);
            const PreparedPostProcessingJob job{session, std::move(input.nodesFile), rebuildDiskMap,
                                                std::move(input.directoryBasis)};
            runPreparedPostProcessing(job, services, publisher, stop);
        });
}

void ScanSlice::rememberPendingNodesFile(const UUID& sessionID, const std::string& nodesFile) {
    NodesFileBySession pending = pendingNodesFileURL_;
    pending[sessionID] = nodesFile;
    setPendingNodesFileURL(pending);
}

bool ScanSlice::isLatestSession(const UUID& sessionID) const {
    return latestSession_ && latestSession_->id == sessionID;
}

std::optional<ScanSession> ScanSlice::latestSessionIfCurrent(const UUID& sessionID) const {
    if (!isLatestSession(sessionID))
        return std::nullopt;
    return latestSession_;
}

void ScanSlice::showTopFoundNodes(std::vector<FileNode> preview,
                                  const std::vector<FileNode>& topFound) {
    if (previewNodes_.nodes() != preview)
        previewNodes_.setNodes(std::move(preview));
    if (scanTopFoundNodes_.nodes() != topFound)
        scanTopFoundNodes_.setNodes(topFound);
    if (largestNodes_.nodes() != topFound)
        largestNodes_.setNodes(topFound);
    setLargestScannedCandidates(static_cast<qint64>(topFound.size()));
}

bool ScanSlice::publishDeferredDiskMap(const UUID& sessionID, DeferredDiskMapArtifacts artifacts) {
    if (!isLatestSession(sessionID) || scanState_.isScanning())
        return false;
    showTopFoundNodes(std::move(artifacts.preview), artifacts.topFound);
    applyDiskMapTree(std::move(artifacts.tree), std::move(artifacts.index), sessionID);
    if (liveScanRuntime_) {
        LiveScanRuntime runtime = *liveScanRuntime_;
        runtime.topFoundNodes = std::move(artifacts.topFound);
        setLiveScanRuntime(runtime);
    }
    return true;
}

void ScanSlice::leavePostProcessing(const UUID& sessionID) {
    NodesFileBySession pending = pendingNodesFileURL_;
    pending.erase(sessionID);
    setPendingNodesFileURL(pending);
    setIsScanPostProcessing(false);
    retireTask(scanPostProcessingTask_, false);
}

void ScanSlice::completePostProcessing(const UUID& sessionID, ScanSession session) {
    if (!isLatestSession(sessionID))
        return;
    setLatestSession(std::move(session));
    leavePostProcessing(sessionID);
    setScanPostProcessingMessage({});
}

void ScanSlice::endPostProcessing(const UUID& sessionID) {
    if (!isLatestSession(sessionID))
        return;
    leavePostProcessing(sessionID);
    setScanPostProcessingMessage({});
}

void ScanSlice::failPostProcessing(const UUID& sessionID, const std::string& errorDescription) {
    if (!isLatestSession(sessionID))
        return;
    leavePostProcessing(sessionID);
    const std::string format =
        localization_.localizedString("scan.post_processing.failed", "Post-processing failed: %@");
    setScanPostProcessingMessage(QString::fromStdString(
        formatString(format, localization_.interfaceLocale(), errorDescription)));
}

void ScanSlice::resumeQueuedSnapshotCapture(const UUID& sessionID, const std::string& entriesFile,
                                            std::int64_t entryCount) {
    ReportsSlice& reports = *hub_.reports();
    if (!reports.isQueuedReportSnapshotCapture(sessionID))
        return;
    const std::optional<ScanSession> session = latestSessionIfCurrent(sessionID);
    if (!session) {
        failCaptureQueuedForEarlierSession(latestSession_);
        return;
    }
    reports.capturePreparedReportSnapshot(*session, entriesFile, entryCount,
                                          hub_.container().snapshotStore);
}

void ScanSlice::failCaptureQueuedForEarlierSession(const std::optional<ScanSession>& latest) {
    ReportsSlice& reports = *hub_.reports();
    const std::optional<UUID>& queued = reports.queuedReportSnapshotSessionID();
    if (!queued || (latest && latest->id == *queued))
        return;
    reports.failQueuedSnapshotCapture(
        *queued, localization_.localizedString("reports.snapshot.prepared_file_missing",
                                               PostProcessingTexts{}.preparedFileMissing));
}

QString ScanSlice::buildingDiskMapMessage() const {
    return QString::fromStdString(localization_.localizedString(
        "scan.post_processing.building_disk_map",
        pickLanguageDefault(localization_.interfaceLanguageIdentifier(),
                            "Preparing disk map. Other actions stay available...",
                            "Готовим карту диска. Остальные действия доступны...")));
}

// ---- The latest session at start

void ScanSlice::restoreLatestSessionFromStore() {
    if (hasRestoredLatestSessionFromStore_)
        return;
    if (latestSession_) {
        setHasRestoredLatestSessionFromStore(true);
        return;
    }
    if (latestSessionRestoreTask_)
        return;
    latestSessionRestoreTask_ = hub_.container().taskPool->submit(
        [this, store = hub_.container().store, cache = diskMapCache_](std::stop_token stop) {
            const std::optional<ScanSession> session = store->latestSession();
            removeCachesOfForgottenSessions(*store, *cache);
            if (stop.stop_requested())
                return;
            postToMain(this, [this, session] {
                if (session && !latestSession_ && !scanState_.isScanning())
                    showRestoredSession(*session);
                endLatestSessionRestore();
            });
        });
}

void ScanSlice::showRestoredSession(const ScanSession& session) {
    setLatestSession(session);
    setScanRoot(QString::fromStdString(session.rootPath));
    previewNodes_.setNodes({summaryFileNode(session)});
    scanTopFoundNodes_.setNodes({});
    applyDiskMapTree(std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session)), nullptr,
                     std::nullopt);
    setScanState({ScanState::Completed{session}});
    clearLargestResults();
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
    setLiveScanRuntime(LiveScanRuntime{UUID::random(),
                                       session.rootPath,
                                       session.startedAt,
                                       session.finishedAt,
                                       session.stats.scannedItemsCount,
                                       session.stats.scannedItemsCount,
                                       session.stats.discoveredBytes,
                                       session.stats.inaccessibleItemsCount,
                                       {}});
}

void ScanSlice::endLatestSessionRestore() {
    retireTask(latestSessionRestoreTask_, false);
    setHasRestoredLatestSessionFromStore(true);
}

// ---- The disk map of a restored session

void ScanSlice::prepareDiskMapIfNeeded() {
    if (!latestSession_ || !diskMapRootNode_ || restoredDiskMapLoadTask_ || scanState_.isScanning())
        return;
    const DiskMapNode& root = *diskMapRootNode_;
    if (!root.isSynthetic || root.hasChildren() || root.path != latestSession_->rootPath)
        return;
    if (scanPostProcessingTask_ && !scanPostProcessingTask_->isFinished())
        return;
    setIsScanPostProcessing(true);
    setScanPostProcessingMessage(buildingDiskMapMessage());
    const ScanSession session = *latestSession_;
    // The task posts to the slice, which waits for it before it goes.
    restoredDiskMapLoadTask_ = hub_.container().taskPool->submit(
        [this, session, store = hub_.container().store, cache = diskMapCache_,
         pool = hub_.container().taskPool, diagnostics = diskMapDiagnostics_,
         log = log_](std::stop_token stop) {
            const std::string idText = session.id.uuidString();
            diagnostics.memoryProbe("DiskMapRestore",
                                    [&] { return "restore start session=" + idText; });
            if (stop.stop_requested()) {
                postToMain(this, [this] { endCancelledDiskMapRestore(); });
                return;
            }
            std::optional<RestoredDiskMap> restored =
                buildRestoredDiskMap(session, *store, *cache, diagnostics, log);
            if (!restored) {
                postToMain(this, [this, id = session.id] { abortDiskMapRestore(id); });
                return;
            }
            if (restored->shouldBeCached())
                saveDiskMapCacheInBackground(*pool, cache,
                                             diskMapCachePayload(session, restored->artifacts.tree,
                                                                 restored->artifacts.preview,
                                                                 restored->artifacts.topFound));
            postToMain(this, [this, id = session.id, artifacts = std::move(restored->artifacts),
                              diagnostics]() mutable {
                applyRestoredDiskMap(id, std::move(artifacts));
                diagnostics.memoryProbe("DiskMapRestore", [&] {
                    return "restore finished session=" + id.uuidString();
                });
            });
        });
}

void ScanSlice::applyRestoredDiskMap(const UUID& sessionID, DeferredDiskMapArtifacts artifacts) {
    retireTask(restoredDiskMapLoadTask_, false);
    // A result for another session, or one that arrives while a scan runs, publishes nothing
    // and leaves the post-processing state to the work that owns it.
    if (!publishDeferredDiskMap(sessionID, std::move(artifacts)))
        return;
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
}

void ScanSlice::abortDiskMapRestore(const UUID& sessionID) {
    retireTask(restoredDiskMapLoadTask_, false);
    if (!isLatestSession(sessionID))
        return;
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
}

void ScanSlice::endCancelledDiskMapRestore() {
    retireTask(restoredDiskMapLoadTask_, false);
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
}

} // namespace kelvane
