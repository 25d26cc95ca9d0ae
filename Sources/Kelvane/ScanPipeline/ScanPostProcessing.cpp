/*
 * Runs the slow work around scan sessions on the task pool and reports the results to the host on
 * the main thread. Each task captures copies or shared pointers of the services it needs, plus the
 * plain addresses of the host and its context, and does not capture the ScanPostProcessing object
 * itself. Work that belongs to a task posts through the context, which has to outlive it; cache
 * writes, which nobody waits for, report through a QPointer instead. All three jobs and
 * cacheDiskMap share one disk-map cache.
 */
#include "Kelvane/ScanPipeline/ScanPostProcessing.h"

#include "ActionsEngine/FileBackedCleanedItemStore.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/ScanPipeline/DiskMapRestore.h"
#include "Kelvane/ScanPipeline/LinkedBytesHandOver.h"
#include "Kelvane/ScanPipeline/PostProcessingInput.h"
#include "Kelvane/ScanPipeline/PreparedPostProcessing.h"
#include "Kelvane/ScanPipeline/ScanEventConsumer.h"
#include "ScannerEngine/ScannerSnapshot.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Paths.h"
#include "Support/StoreFiles.h"

#include <utility>

namespace kelvane {
namespace {

// What cleanups took from the session and is still gone, which the index store keeps until the
// next scan, and by how much each item an undo brought back differs from its scan; the cleanups of
// older sessions are forgotten. An item whose place is taken again came back, by an undo or a
// restore from the Trash.
StoredCleanups storedCleanupsOf(FileBackedCleanedItemStore& cleanedItems, IndexStoreType& store,
                                const ScanSession& session) {
    cleanedItems.forgetOtherSessions(session.id);
    StoredCleanups stored{cleanedItems.itemsCleanedFrom(session.id), {}, {}};
    // Drops items outside the scanned root as well as those present on disk again. For a session
    // of /data/a, a cleaned /data/b/x is dropped even if it is still gone, since the session's map
    // has no place for it.
    std::erase_if(stored.stillCleaned, [&](const CleanedItem& item) {
        return !isPathInside(session.rootPath, item.path) || pathExists(item.path);
    });
    // Changes for the same path add up: an item that came back 300 bytes larger and later 100
    // bytes smaller ends at +200. Items outside the root are skipped, as above.
    for (const FileBackedCleanedItemStore::ReturnedItem& item :
         cleanedItems.itemsReturnedTo(session.id))
        if (isPathInside(session.rootPath, item.path))
            stored.returnedSizeChanges[item.path] += item.grownByBytes;
    // Has to follow the loop, because it works from the summed size changes.
    stored.stayingNames = stayingNamesWithoutNodes(store, session.id, stored.returnedSizeChanges);
    return stored;
}

/// Hands each step of post-processing to the host on the main thread.
class PostProcessingPublisher final : public PostProcessingSink {
public:
    // Keeps references only, so an instance can live on a task's stack while the host and context
    // live elsewhere.
    PostProcessingPublisher(ScanPostProcessing::Host& host, QObject& context)
        : host_(host), context_(context) {}

    // Not part of the sink interface: `start` passes it to resolvePostProcessingInput as a
    // callback, so the host can learn of the node file before the prepared steps run.
    void rememberPendingNodesFile(const UUID& sessionID, std::string nodesFile) {
        post([sessionID, nodesFile = std::move(nodesFile)](ScanPostProcessing::Host& host) {
            host.rememberPendingNodesFile(sessionID, nodesFile);
        });
    }
    void publishDeferredDiskMap(const UUID& sessionID,
                                DeferredDiskMapArtifacts artifacts) override {
        // The lambda is mutable so that the artifacts can be moved on to the host instead of
        // copied; this works because a posted step runs once.
        post([sessionID, artifacts = std::move(artifacts)](ScanPostProcessing::Host& host) mutable {
            host.publishDeferredDiskMap(sessionID, std::move(artifacts));
        });
    }
    void sessionNodesStored(const UUID& sessionID) override {
        post([sessionID](ScanPostProcessing::Host& host) { host.sessionNodesStored(sessionID); });
    }
    void completePostProcessing(const UUID& sessionID, ScanSession session) override {
        post([sessionID, session = std::move(session)](ScanPostProcessing::Host& host) mutable {
            host.completePostProcessing(sessionID, std::move(session));
        });
    }
    void endPostProcessing(const UUID& sessionID) override {
        post([sessionID](ScanPostProcessing::Host& host) { host.endPostProcessing(sessionID); });
    }
    void failPostProcessing(const UUID& sessionID, std::exception_ptr error) override {
        post([sessionID, error = std::move(error)](ScanPostProcessing::Host& host) {
            host.failPostProcessing(sessionID, error);
        });
    }
    void resumeQueuedSnapshotCapture(const UUID& sessionID, std::string entriesFile,
                                     std::int64_t entryCount) override {
        post([sessionID, entriesFile = std::move(entriesFile),
              entryCount](ScanPostProcessing::Host& host) {
            host.resumeQueuedSnapshotCapture(sessionID, entriesFile, entryCount);
        });
    }
    void failQueuedSnapshotCapture(const UUID& sessionID, QueuedCaptureFailure failure) override {
        post([sessionID, failure = std::move(failure)](ScanPostProcessing::Host& host) {
            host.failQueuedSnapshotCapture(sessionID, failure);
        });
    }

private:
    template <typename Step>
    void post(Step step) {
        // Captures the host's address rather than `this`: the publisher is a local of the task and
        // may be gone when the main thread reaches the step.
        postToMain(&context_, [host = &host_, step = std::move(step)]() mutable { step(*host); });
    }

    ScanPostProcessing::Host& host_;
    QObject& context_;
};

// Tells `host`, on the main thread while `context` lives, how a cache write of a session's map
// went; nobody waits for the write, so it may end after both are gone.
DiskMapCacheSaveReport reportingDiskMapCacheSaves(ScanPostProcessing::Host* host,
                                                  const QPointer<QObject>& context) {
    // The host pointer is plain and is used only inside the posted step, which the QPointer
    // guards. The host must therefore not go before the context does.
    return [host, context](const UUID& sessionID, const SaveOutcome& outcome) {
        postToMainWhileAlive(
            context, [host, sessionID, outcome] { host->diskMapCacheSaved(sessionID, outcome); });
    };
}

} // namespace

// The cache copies the log sink before `log_` moves it away. Members are initialised in the order
// of their declaration, so diskMapCache_ has to stay declared ahead of log_.
ScanPostProcessing::ScanPostProcessing(Dependencies dependencies, Host& host, QObject& context)
    : taskPool_(std::move(dependencies.taskPool)), store_(std::move(dependencies.store)),
      preparedSnapshotStore_(std::move(dependencies.preparedSnapshotStore)),
      diskMapCache_(std::make_shared<const DiskMapCache>(
          dependencies.applicationSupportFolder + "/DiskMapCache", dependencies.log)),
      diagnostics_(std::move(dependencies.diagnostics)), localization_(dependencies.localization),
      log_(std::move(dependencies.log)), homePath_(std::move(dependencies.homePath)),
      cleanedItemStore_(std::move(dependencies.cleanedItemStore)), host_(host), context_(context) {}

// ---- Post-processing of a finished scan

TaskHandle<> ScanPostProcessing::start(std::shared_ptr<const ScannerEngine> scanner,
                                       ScanFinishedHandOff& handOff) {
    PostProcessingServices services{
        taskPool_,
        store_,
        preparedSnapshotStore_,
        diskMapCache_,
        diagnostics_,
        {},
        log_,
        homePath_,
        reportingDiskMapCacheSaves(&host_, QPointer<QObject>(&context_))};
    // Looked up here, on the caller's thread, so that the task carries finished strings and never
    // touches the lookup. They must be filled in before `services` is moved into the task.
    PostProcessingTexts& texts = services.texts;
    texts.noNodesFile = post_processing_text::noNodesFile.in(localization_);
    texts.noPersistedNodesFile = post_processing_text::noPersistedNodesFile.in(localization_);

    // The session is copied but the directory nodes are moved, so the caller's hand-off has none
    // left after this call. The rebuild is chosen strictly below the threshold, while
    // publishFinishedScan caches the streamed map at or above the same constant; a finished scan
    // thus gets one or the other.
    return taskPool_->submit([host = &host_, context = &context_, scanner = std::move(scanner),
                              session = handOff.session,
                              streamedNodeCount = handOff.streamedNodeCount,
                              directoryNodes = std::move(handOff.directoryNodes),
                              rebuildDiskMap = handOff.byteCoverage < incrementalCoverageThreshold,
                              services = std::move(services)](std::stop_token stop) mutable {
        PostProcessingPublisher publisher(*host, *context);
        std::vector<FileNode> folderNodes = std::move(directoryNodes).joined();
        // Null when the scanner offers no snapshot; the resolver receives the null and has the
        // streamed count and the folder nodes beside it.
        const auto* snapshotProvider = dynamic_cast<const ScannerSnapshotProviding*>(scanner.get());
        // The resolver reads the folder nodes during this call, so they may be released only after
        // it returns.
        PostProcessingInput input = resolvePostProcessingInput(
            session, snapshotProvider, streamedNodeCount, folderNodes,
            [&](const std::string& nodesFile) {
                publisher.rememberPendingNodesFile(session.id, nodesFile);
            },
            services.log);
        // The basis holds what post-processing needs of the folders' nodes; the steps below peak
        // higher than the scan did, a node for each folder beside them would raise that peak.
        folderNodes = std::vector<FileNode>();
        // The stop token goes along so that a newer scan or a cancel can end the steps between or
        // within them; their reports go out through the publisher.
        runPreparedPostProcessing(
            {session, std::move(input.nodesFile), rebuildDiskMap, std::move(input.directoryBasis)},
            services, publisher, stop);
    });
}

// The lists come by value and are moved into the payload, while the tree is shared. The caller can
// therefore change its own lists as soon as this returns, although the write happens later.
void ScanPostProcessing::cacheDiskMap(const ScanSession& session,
                                      std::shared_ptr<const DiskMapNode> tree,
                                      std::vector<FileNode> preview,
                                      std::vector<FileNode> topFound) const {
    saveDiskMapCacheInBackground(
        *taskPool_, diskMapCache_,
        diskMapCachePayload(session, std::move(tree), std::move(preview), std::move(topFound)),
        reportingDiskMapCacheSaves(&host_, QPointer<QObject>(&context_)));
}

// ---- The latest session at start

TaskHandle<> ScanPostProcessing::readLatestStoredSession() {
    return taskPool_->submit([host = &host_, context = &context_, store = store_,
                              cache = diskMapCache_,
                              cleanedItems = cleanedItemStore_](std::stop_token stop) {
        const std::optional<ScanSession> session = store->latestSession();
        // Runs before the stop is looked at, as does the reading of cleanups below: a stop
        // requested meanwhile suppresses the report, not this tidying.
        removeCachesOfForgottenSessions(*store, *cache);
        // Without a session or a cleaned-item store the cleanups are empty. With no session the
        // cleaned-item store is not touched at all, so it forgets nothing.
        StoredCleanups cleanups = session && cleanedItems
                                      ? storedCleanupsOf(*cleanedItems, *store, *session)
                                      : StoredCleanups{};
        if (stop.stop_requested())
            return;
        postToMain(context, [host, session, cleanups = std::move(cleanups)]() mutable {
            host->latestStoredSessionRead(session, std::move(cleanups));
        });
    });
}

// ---- The disk map of a restored session

TaskHandle<> ScanPostProcessing::rebuildRestoredDiskMap(const ScanSession& session) {
    // The guard is made here, on the caller's thread, for the cache write that may outlast the
    // task. The task's own reports use the plain context pointer, which is valid because the owner
    // waits for the task.
    return taskPool_->submit([host = &host_, context = &context_,
                              guard = QPointer<QObject>(&context_), session, store = store_,
                              cache = diskMapCache_, pool = taskPool_, diagnostics = diagnostics_,
                              log = log_](std::stop_token stop) {
        const std::string idText = session.id.uuidString();
        diagnostics.memoryProbe("DiskMapRestore",
                                [&] { return "restore start session=" + idText; });
        // A stop seen before any building ends as cancelled; one that interrupts the building
        // arrives as CancellationError and ends as superseded. The host treats the two
        // differently, so they must not be merged.
        if (stop.stop_requested()) {
            postToMain(context, [host] { host->endCancelledDiskMapRestore(); });
            return;
        }
        std::optional<RestoredDiskMap> restored;
        try {
            restored = buildRestoredDiskMap(session, *store, *cache, diagnostics, log, stop);
        } catch (const CancellationError&) {
            postToMain(context, [host] { host->endSupersededDiskMapRestore(); });
            return;
        }
        if (!restored) {
            postToMain(context, [host, id = session.id] { host->abortDiskMapRestore(id); });
            return;
        }
        // Must come before the final post, which moves the artifacts away. The payload shares the
        // tree and copies both lists; the write then goes on by itself while the map is already
        // being shown.
        if (restored->shouldBeCached())
            saveDiskMapCacheInBackground(*pool, cache,
                                         diskMapCachePayload(session, restored->artifacts.tree,
                                                             restored->artifacts.preview,
                                                             restored->artifacts.topFound),
                                         reportingDiskMapCacheSaves(host, guard));
        // The second probe sits inside the posted step, after the host has applied the map, so it
        // measures memory with the map in place rather than merely built.
        postToMain(context, [host, id = session.id, artifacts = std::move(restored->artifacts),
                             diagnostics]() mutable {
            host->applyRestoredDiskMap(id, std::move(artifacts));
            diagnostics.memoryProbe("DiskMapRestore",
                                    [&] { return "restore finished session=" + id.uuidString(); });
        });
    });
}

} // namespace kelvane
