#pragma once

#include "DomainModels/CleanedItem.h"
#include "DomainModels/FileNode.h"
#include "DomainModels/ScanSession.h"
#include "Kelvane/Core/QueuedCaptureFailure.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "QueryEngine/DiskMapNode.h"
#include "ScannerEngine/ScannerEngine.h"
#include "Support/Concurrency/TaskHandle.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QObject;

namespace kelvane {

class FileBackedCleanedItemStore;
class IndexStoreType;
class LocalizationLookup;
class PreparedSnapshotStoreType;
class TaskPool;
struct ScanFinishedHandOff;

/// What the cleanups of a stored session took from it and is still gone, and by how much each item
/// an undo brought back measured more than the scan saw (negative when less), by path; of those
/// grown, the names of files with several names that took over a cleaned name's bytes, which the
/// scan gave no node.
struct StoredCleanups {
    std::vector<CleanedItem> stillCleaned;
    std::map<std::string, std::int64_t, std::less<>> returnedSizeChanges;
    std::vector<FileNode> stayingNames;
};

/// The background work around the scan's sessions: post-processing of a finished scan, the read
/// of the latest stored session at start and the rebuild of a restored session's disk map, with
/// the disk-map cache they share. Each runs on the task pool and reports its steps to its `Host`
/// on the main thread; the owner keeps the tasks and waits for them before it goes.
class ScanPostProcessing {
public:
    /// The owner's side. Every call comes on the main thread, through the event loop of the
    /// owner's context, which drops the calls still queued when the context goes.
    class Host {
    public:
        // Post-processing of a finished scan, in this order; each step checks that its session
        // is still the latest.
        virtual void rememberPendingNodesFile(const UUID& sessionID,
                                              const std::string& nodesFile) = 0;
        /// Answers whether the map was shown.
        virtual bool publishDeferredDiskMap(const UUID& sessionID,
                                            DeferredDiskMapArtifacts artifacts) = 0;
        /// The store holds the session and its nodes: queries can answer for it.
        virtual void sessionNodesStored(const UUID& sessionID) = 0;
        virtual void completePostProcessing(const UUID& sessionID, ScanSession session) = 0;
        virtual void endPostProcessing(const UUID& sessionID) = 0;
        virtual void failPostProcessing(const UUID& sessionID, const std::exception_ptr& error) = 0;
        virtual void resumeQueuedSnapshotCapture(const UUID& sessionID,
                                                 const std::string& entriesFile,
                                                 std::int64_t entryCount) = 0;
        virtual void failQueuedSnapshotCapture(const UUID& sessionID,
                                               const QueuedCaptureFailure& failure) = 0;
        /// How a cache write of the session's map went, whichever work wrote it.
        virtual void diskMapCacheSaved(const UUID& sessionID, const SaveOutcome& outcome) = 0;

        /// The store's latest session, none when it holds none, with what cleanups took from it
        /// and undos brought back (the store holds the session as scanned all the same); the
        /// caches of the sessions it no longer holds are gone by then.
        virtual void latestStoredSessionRead(const std::optional<ScanSession>& session,
                                             StoredCleanups cleanups) = 0;

        // The rebuild of a restored session's map ends in exactly one of these.
        virtual void applyRestoredDiskMap(const UUID& sessionID,
                                          DeferredDiskMapArtifacts artifacts) = 0;
        /// The store holds no nodes for the session.
        virtual void abortDiskMapRestore(const UUID& sessionID) = 0;
        virtual void endCancelledDiskMapRestore() = 0;
        /// Cancelled while it built: the work that cancelled it owns the post-processing state.
        virtual void endSupersededDiskMapRestore() = 0;

    protected:
        ~Host() = default;
    };

    struct Dependencies {
        std::shared_ptr<TaskPool> taskPool;
        std::shared_ptr<IndexStoreType> store;
        std::shared_ptr<PreparedSnapshotStoreType> preparedSnapshotStore;
        /// The application's own data folder; the cache files go to its "DiskMapCache".
        std::string applicationSupportFolder;
        DiskMapDiagnostics diagnostics;
        /// Must outlive the post-processing.
        LocalizationLookup& localization;
        LogSink log;
        /// The home whose files the aggregates count as the user's.
        std::string homePath;
        /// What cleanups took from the sessions; none remembers nothing.
        std::shared_ptr<FileBackedCleanedItemStore> cleanedItemStore;
    };

    /// `host` and `context`, on whose thread the steps are reported, must outlive the tasks.
    ScanPostProcessing(Dependencies dependencies, Host& host, QObject& context);

    /// Post-processes the finished scan of `handOff` (taking its directory nodes) on a new task:
    /// the index store takes the session and its node file, the prepared snapshot is made ready
    /// and, below the coverage threshold, the full disk map is rebuilt.
    TaskHandle<> start(std::shared_ptr<const ScannerEngine> scanner, ScanFinishedHandOff& handOff);
    /// Reads the store's latest session and what cleanups took from it on a new task, forgets
    /// the cleanups of other sessions, and
    /// removes the cache files of the sessions the store no longer holds; a stop before the read
    /// ends reports nothing.
    TaskHandle<> readLatestStoredSession();
    /// Builds the disk map of the restored `session` on a new task, from its cache file, else
    /// its node file, else its stored nodes, and caches a map built from the nodes.
    TaskHandle<> rebuildRestoredDiskMap(const ScanSession& session);

    /// Writes the map of `session` to the cache in the background; nobody waits for it.
    void cacheDiskMap(const ScanSession& session, std::shared_ptr<const DiskMapNode> tree,
                      std::vector<FileNode> preview, std::vector<FileNode> topFound) const;
    /// Where the disk maps of finished sessions are cached.
    const DiskMapCache& diskMapCache() const { return *diskMapCache_; }

private:
    std::shared_ptr<TaskPool> taskPool_;
    std::shared_ptr<IndexStoreType> store_;
    std::shared_ptr<PreparedSnapshotStoreType> preparedSnapshotStore_;
    std::shared_ptr<const DiskMapCache> diskMapCache_;
    DiskMapDiagnostics diagnostics_;
    LocalizationLookup& localization_;
    LogSink log_;
    std::string homePath_;
    std::shared_ptr<FileBackedCleanedItemStore> cleanedItemStore_;
    Host& host_;
    QObject& context_;
};

} // namespace kelvane
