#pragma once

#include "DomainModels/ScanSession.h"
#include "IndexStore/IndexStoreType.h"
#include "Kelvane/Core/KeyedText.h"
#include "Kelvane/Core/QueuedCaptureFailure.h"
#include "Kelvane/ScanPipeline/DiskMapArtifacts.h"
#include "Kelvane/ScanPipeline/DiskMapCache.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "ReportsEngine/PreparedSnapshotStatus.h"
#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "ReportsEngine/SnapshotFootprintEntry.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/Logging.h"
#include "Support/UUID.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace kelvane {

/// The view model's side of post-processing. Each step is called on the post-processing task's
/// thread, in order; implementations hand it to the main thread and return at once, and there
/// every step first checks that its session is still the latest.
class PostProcessingSink {
public:
    virtual ~PostProcessingSink() = default;

    virtual void publishDeferredDiskMap(const UUID& sessionID,
                                        DeferredDiskMapArtifacts artifacts) = 0;
    /// The index store holds the session and its nodes.
    virtual void sessionNodesStored(const UUID& sessionID) = 0;
    virtual void completePostProcessing(const UUID& sessionID, ScanSession session) = 0;
    virtual void endPostProcessing(const UUID& sessionID) = 0;
    /// `error` is worded where it is shown.
    virtual void failPostProcessing(const UUID& sessionID, std::exception_ptr error) = 0;
    /// The prepared snapshot is ready with `entriesFile`: a capture queued for the session
    /// can be taken from it.
    virtual void resumeQueuedSnapshotCapture(const UUID& sessionID, std::string entriesFile,
                                             std::int64_t entryCount) = 0;
    virtual void failQueuedSnapshotCapture(const UUID& sessionID, QueuedCaptureFailure failure) = 0;
};

/// The texts post-processing may report, by key and English default.
namespace post_processing_text {
inline constexpr KeyedText noNodesFile{"reports.prepared_snapshot.no_file",
                                       "Scan data file is unavailable for snapshot preparation."};
inline constexpr KeyedText noPersistedNodesFile{
    "reports.prepared_snapshot.no_persisted_file",
    "Scan data was saved without a persisted nodes file."};
inline constexpr KeyedText preparationCancelled{"reports.snapshot.preparation_cancelled",
                                                "Snapshot preparation was cancelled."};
inline constexpr KeyedText preparedFileMissing{
    "reports.snapshot.prepared_file_missing",
    "Prepared snapshot data is missing. Wait for post-processing to finish or retry the scan."};
} // namespace post_processing_text

/// The texts post-processing keeps in the prepared snapshot's status and its log, looked up on
/// the main thread beforehand (English when nobody looked them up); a screen words them again.
struct PostProcessingTexts {
    std::string noNodesFile{post_processing_text::noNodesFile.english};
    std::string noPersistedNodesFile{post_processing_text::noPersistedNodesFile.english};
};

/// One finished scan to post-process.
struct PreparedPostProcessingJob {
    ScanSession session;
    /// The scan's node file, which post-processing owns from now on: moved into the index
    /// store, or deleted when post-processing is cancelled or fails.
    std::optional<std::string> nodesFile;
    /// The incremental disk map covered too little: rebuild it from the node file.
    bool rebuildDiskMap = false;
    std::optional<std::vector<SnapshotFootprintEntry>> directoryBasis;
};

/// Told how a cache write of the map of `sessionID` went.
using DiskMapCacheSaveReport =
    std::function<void(const UUID& sessionID, const SaveOutcome& outcome)>;

struct PostProcessingServices {
    /// Runs the cache writes, which nobody waits for.
    std::shared_ptr<TaskPool> taskPool;
    std::shared_ptr<IndexStoreType> indexStore;
    std::shared_ptr<PreparedSnapshotStoreType> preparedSnapshotStore;
    std::shared_ptr<const DiskMapCache> diskMapCache;
    DiskMapDiagnostics diagnostics;
    PostProcessingTexts texts;
    LogSink log = standardOutputSink();
    /// The home whose files the aggregates count as the user's, as the index store does.
    std::string homePath;
    /// Told how each cache write of a session's map went, on the writing task; none tells
    /// nobody.
    DiskMapCacheSaveReport diskMapCacheSaved;
};

/// The cache record of a session's map.
DiskMapRestoreCachePayload diskMapCachePayload(const ScanSession& session,
                                               std::shared_ptr<const DiskMapNode> tree,
                                               std::vector<FileNode> preview,
                                               std::vector<FileNode> topFound);

/// Deletes the cache files of the sessions `store` no longer holds.
void removeCachesOfForgottenSessions(IndexStoreType& store, const DiskMapCache& cache);

/// Writes the payload to the cache on `pool`; nobody waits for it. `saved`, when given, is told
/// the outcome on that task.
void saveDiskMapCacheInBackground(TaskPool& pool, std::shared_ptr<const DiskMapCache> cache,
                                  DiskMapRestoreCachePayload payload,
                                  DiskMapCacheSaveReport saved = {});

/// Stores the session and its node file in the index store, makes the prepared snapshot ready
/// (from the directory basis at once, and never downgrades a ready one), reads the node file once
/// for the aggregates and, when asked, the full disk map, which it publishes and caches; then
/// ends post-processing through `sink`. A stop on `stop` ends it as cancelled at its next
/// check. Never throws. The directory basis is freed once it is stored.
void runPreparedPostProcessing(PreparedPostProcessingJob job,
                               const PostProcessingServices& services, PostProcessingSink& sink,
                               const std::stop_token& stop);

} // namespace kelvane
