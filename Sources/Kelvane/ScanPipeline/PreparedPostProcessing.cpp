/*
 * Turns a finished scan into stored results on the calling thread. A run saves the session and its
 * node file in the index store, makes the prepared snapshot from the directory basis, then reads
 * the stored node file for the aggregates and, when asked, a disk map. The sink is told of the
 * progress. A stop or an exception in these steps ends in a handler that deletes a node file not
 * yet taken over and still offers a ready prepared snapshot to a queued capture. Cache writes go
 * to the task pool and are not awaited.
 */
#include "Kelvane/ScanPipeline/PreparedPostProcessing.h"

#include "Kelvane/Core/KeyedTextError.h"
#include "Support/AllocatorTuning.h"
#include "Support/Concurrency/CancellationError.h"
#include "Support/Date.h"
#include "Support/KelvaneError.h"
#include "Support/Paths.h"

#include <fmt/format.h>

#include <exception>
#include <filesystem>
#include <unordered_set>
#include <utility>

namespace kelvane {
namespace {

/// The index store kept the session but cannot name its node file.
class PreparedSnapshotError : public KeyedTextError {
public:
    using KeyedTextError::KeyedTextError;
    std::string typeName() const override { return "Kelvane.PreparedSnapshot(1)"; }
};

// Carries one job through its steps. The job, services, sink and stop token are held by reference,
// so they must outlive `run`. `id_` has to stay declared before `idText_`, which is built from it.
class PreparedPostProcessing {
public:
    PreparedPostProcessing(PreparedPostProcessingJob& job, const PostProcessingServices& services,
                           PostProcessingSink& sink, const std::stop_token& stop)
        : job_(job), services_(services), sink_(sink), stop_(stop), id_(job.session.id),
          idText_(id_.uuidString()) {}

    void run() {
        log(fmt::format("[PostProc] PREPARED START session={} fileURL={} rebuildDiskMap={}",
                        idText_,
                        job_.nodesFile ? std::string(lastPathComponent(*job_.nodesFile)) : "nil",
                        job_.rebuildDiskMap ? "true" : "false"));
        // The walk's records and the scanner's snapshot are gone by now, freed on the scan's
        // threads, whose heaps the steps below barely use.
        returnFreedMemory();
        printMemoryFootprint("postproc-prepared-start", services_.log);
        // The steps and both handlers below dereference `nodesFile`, so a job without one has to
        // end here.
        if (!job_.nodesFile) {
            endWithoutNodesFile();
            return;
        }
        try {
            // Cancellation is caught ahead of the catch-all, so a stopped run ends through
            // `endPostProcessing` and is not reported as a failure.
            prepare();
        } catch (const CancellationError&) {
            services_.diagnostics.memoryProbe("DiskMapPostProc", [&] {
                return "prepared-postprocess cancelled session=" + idText_;
            });
            handleCancellation();
        } catch (...) {
            const std::string description = localizedDescription(std::current_exception());
            services_.diagnostics.memoryProbe("DiskMapPostProc", [&] {
                return "prepared-postprocess failed session=" + idText_ + " error=" + description;
            });
            handleFailure(std::current_exception(), description);
        }
    }

private:
    void log(const std::string& line) const { services_.log(line); }

    void endWithoutNodesFile() {
        markFailedIgnoringErrors(services_.texts.noNodesFile);
        sink_.endPostProcessing(id_);
        sink_.failQueuedSnapshotCapture(id_, post_processing_text::noNodesFile);
    }

    void prepare() {
        services_.preparedSnapshotStore->markPreparing(id_);

        const Date saveStart = Date::now();
        // Later steps depend on this save: it brings the node file into the index store, which
        // `persistedNodesFile` then asks for the path to read.
        services_.indexStore->saveFromFilePrecomputed(job_.session, *job_.nodesFile, stop_);
        const double saveDuration = Date::now().secondsSince(saveStart);
        printMemoryFootprint("postproc-save-done", services_.log);
        log(fmt::format("[PostProc] PREPARED SAVE DONE duration={:.2f}s", saveDuration));
        sink_.sessionNodesStored(id_);
        // The index store forgets sessions as it saves new ones; their cache files go with them.
        removeCachesOfForgottenSessions(*services_.indexStore, *services_.diskMapCache);

        // The exchange moves the rows out and leaves the job's field empty, so the job does not
        // keep them alive during the build.
        if (job_.directoryBasis)
            saveDirectoryBasis(std::exchange(job_.directoryBasis, std::nullopt).value());

        // A stop that arrived during the saves takes effect here, before the node file is read;
        // the build receives the token as well.
        throwIfCancelled(stop_);
        const std::string nodesFile = persistedNodesFile();
        const Date buildStart = Date::now();
        DeferredPostProcessingArtifacts artifacts = buildDeferredPostProcessingArtifacts(
            job_.session, nodesFile, job_.rebuildDiskMap, stop_, services_.homePath);
        const double buildDuration = Date::now().secondsSince(buildStart);
        returnFreedMemory();
        printMemoryFootprint("postproc-prepared-build-done", services_.log);
        log(fmt::format("[PostProc] PREPARED BUILD DONE duration={:.2f}s", buildDuration));

        // The new aggregates go into a copy, because `job_.session` is still read for the cache
        // payload. The store is updated before the sink receives the session as complete.
        ScanSession updated = job_.session;
        replaceAggregates(updated, std::move(artifacts.aggregates));
        services_.indexStore->updateSession(updated);

        if (artifacts.diskMap)
            publishDiskMap(std::move(*artifacts.diskMap));
        sink_.completePostProcessing(id_, std::move(updated));
        // This second offer reaches a capture queued after the one in `saveDirectoryBasis`. A job
        // without a basis gets its only offer here, and the capture fails with this text if the
        // snapshot is not ready.
        offerQueuedCapture(post_processing_text::preparedFileMissing);
        log(fmt::format("[Scan] prepared postprocess finished session={} save={:.2f}s "
                        "build={:.2f}s",
                        idText_, saveDuration, buildDuration));
    }

    // The basis is handed to the store, which frees it once stored: the build of the aggregates
    // that follows peaks higher than anything before it.
    void saveDirectoryBasis(std::vector<SnapshotFootprintEntry> basis) {
        const Date basisStart = Date::now();
        const std::size_t entryCount = basis.size();
        services_.preparedSnapshotStore->saveEntries(id_, std::move(basis));
        // What storing the basis allocated would otherwise stay with the heaps of this thread.
        returnFreedMemory();
        printMemoryFootprint("postproc-prepared-ready", services_.log);
        log(fmt::format("[PostProc] PREPARED DIRECTORY BASIS READY duration={:.2f}s entries={}",
                        Date::now().secondsSince(basisStart), entryCount));
        offerQueuedCapture(post_processing_text::preparedFileMissing);
    }

    std::string persistedNodesFile() const {
        // The second lookup runs only when the first has no path; when neither has one, the
        // exception ends the run as a failure.
        std::optional<std::string> file = services_.indexStore->nodesFileURLNonisolated(id_);
        if (!file)
            file = services_.indexStore->nodesFileURL(id_);
        if (!file)
            throw PreparedSnapshotError(post_processing_text::noPersistedNodesFile,
                                        services_.texts.noPersistedNodesFile);
        return *file;
    }

    void publishDiskMap(DeferredDiskMapArtifacts diskMap) {
        const Date applyStart = Date::now();
        // The payload is filled before `diskMap` is moved into the sink: it shares the tree and
        // copies both lists, which would be moved-from afterwards.
        DiskMapRestoreCachePayload payload =
            diskMapCachePayload(job_.session, diskMap.tree, diskMap.preview, diskMap.topFound);
        sink_.publishDeferredDiskMap(id_, std::move(diskMap));
        saveDiskMapCacheInBackground(*services_.taskPool, services_.diskMapCache,
                                     std::move(payload), services_.diskMapCacheSaved);
        log(fmt::format("[PostProc] PREPARED applyDiskMapTree DONE duration={:.2f}s",
                        Date::now().secondsSince(applyStart)));
    }

    // A capture the user queued while the scan ran is taken once the prepared snapshot is ready,
    // and failed with `notReady` otherwise; the main thread decides whether one is queued.
    bool offerQueuedCapture(const QueuedCaptureFailure& notReady) {
        const PreparedSnapshotStatus status = services_.preparedSnapshotStore->status(id_);
        if (status.statusCase() != PreparedSnapshotStatus::Case::ready) {
            sink_.failQueuedSnapshotCapture(id_, notReady);
            return false;
        }
        const std::optional<std::string> entriesFile =
            services_.preparedSnapshotStore->entriesFileURL(id_);
        // The result tells whether the prepared snapshot is ready, not whether the capture can go
        // ahead: a ready status without an entries file fails the capture yet returns true, so
        // `handleFailure` does not mark the snapshot as failed.
        if (!entriesFile) {
            sink_.failQueuedSnapshotCapture(id_, post_processing_text::preparedFileMissing);
            return true;
        }
        sink_.resumeQueuedSnapshotCapture(id_, *entriesFile, status.entryCount());
        return true;
    }

    // A stop after the basis was stored can find the prepared snapshot ready, and then a queued
    // capture is still resumed. The sink hears of the end last.
    void handleCancellation() {
        deletePendingNodesFile();
        if (offerQueuedCaptureAfterEnd(post_processing_text::preparationCancelled))
            log("[PostProc] preserving prepared snapshot for session=" + idText_ +
                " after cancellation");
        sink_.endPostProcessing(id_);
    }

    // Marks the prepared snapshot as failed only when it was not ready, so an error in building
    // the aggregates does not discard rows already stored. The sink receives the exception itself,
    // the status only its description.
    void handleFailure(const std::exception_ptr& error, const std::string& description) {
        deletePendingNodesFile();
        if (offerQueuedCaptureAfterEnd(error))
            log("[PostProc] preserving prepared snapshot for session=" + idText_ +
                " despite post-processing failure");
        else
            markFailedIgnoringErrors(description);
        sink_.failPostProcessing(id_, error);
    }

    // Answers whether the prepared snapshot was ready (and so is kept as it is).
    bool offerQueuedCaptureAfterEnd(const QueuedCaptureFailure& notReady) {
        // This runs inside a catch block of `run`, so an exception from the store would escape
        // from there and skip the closing call to the sink.
        try {
            return offerQueuedCapture(notReady);
        } catch (...) {
            sink_.failQueuedSnapshotCapture(id_, notReady);
            return false;
        }
    }

    // The node file still at the scanner's path was never taken over by the index store.
    void deletePendingNodesFile() const {
        // Once the save has moved the file, nothing is left at this path, and removing a missing
        // file is no error. The error code overload reports other failures without throwing.
        std::error_code ignored;
        std::filesystem::remove(*job_.nodesFile, ignored);
    }

    void markFailedIgnoringErrors(const std::string& message) const {
        try {
            services_.preparedSnapshotStore->markFailed(id_, message);
        } catch (...) {
            // The status is only advice for the reports screen; post-processing ends either way.
        }
    }

    PreparedPostProcessingJob& job_;
    const PostProcessingServices& services_;
    PostProcessingSink& sink_;
    const std::stop_token& stop_;
    UUID id_;
    std::string idText_;
};

} // namespace

DiskMapRestoreCachePayload diskMapCachePayload(const ScanSession& session,
                                               std::shared_ptr<const DiskMapNode> tree,
                                               std::vector<FileNode> preview,
                                               std::vector<FileNode> topFound) {
    DiskMapRestoreCachePayload payload;
    payload.sessionID = session.id;
    payload.rootPath = session.rootPath;
    payload.tree = std::move(tree);
    payload.preview = std::move(preview);
    payload.topFound = std::move(topFound);
    return payload;
}

void removeCachesOfForgottenSessions(IndexStoreType& store, const DiskMapCache& cache) {
    // The set names what to keep: with sessions A and B left in the store, only their cache files
    // stay.
    std::unordered_set<UUID> kept;
    for (const ScanSession& session : store.allSessions())
        kept.insert(session.id);
    cache.removeFilesExcept(kept);
}

void saveDiskMapCacheInBackground(TaskPool& pool, std::shared_ptr<const DiskMapCache> cache,
                                  DiskMapRestoreCachePayload payload,
                                  DiskMapCacheSaveReport saved) {
    // The task owns the payload and the report and shares the cache, so the caller may be gone
    // before the write runs. It ignores its stop token, so a write that has begun is not cut short
    // by it.
    pool.submit([cache = std::move(cache), payload = std::move(payload),
                 saved = std::move(saved)](std::stop_token) {
        const SaveOutcome outcome = cache->save(payload);
        if (saved)
            saved(payload.sessionID, outcome);
    });
}

void runPreparedPostProcessing(PreparedPostProcessingJob job,
                               const PostProcessingServices& services, PostProcessingSink& sink,
                               const std::stop_token& stop) {
    PreparedPostProcessing(job, services, sink, stop).run();
}

} // namespace kelvane
