/*
 * Builds the slice, owns the lifetime of its background tasks and reacts to writes of its main
 * state properties. The handlers bring everything derived from a written value, such as caches,
 * selections and previews, back in line with it. Background work goes through one function that
 * keeps each handle, so that stopping can reach it.
 */
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"

#include "Support/Concurrency/TaskPool.h"
#include "Support/RawEnum.h"

#include <variant>

namespace kelvane {

DuplicatesSlice::DuplicatesSlice(Dependencies dependencies, Peers peers, QObject* parent)
    : QObject(parent), peers_(std::move(peers)), dependencies_(std::move(dependencies)),
      logger_(DuplicateReviewLogger::fromEnvironment(dependencies_.environmentVariables,
                                                     dependencies_.logSink)) {}

// Waits here because the members are destroyed right after this body, while a running task might
// still use them.
DuplicatesSlice::~DuplicatesSlice() {
    stopTasks();
}

TaskHandle<> DuplicatesSlice::runInBackground(std::function<void(std::stop_token)> task) {
    // Drops finished handles at each submission, so the list does not grow with every task ever
    // run.
    std::erase_if(backgroundTasks_, [](const TaskHandle<>& handle) { return handle.isFinished(); });
    TaskHandle<> handle = dependencies_.taskPool->submit(std::move(task));
    backgroundTasks_.push_back(handle);
    return handle;
}

void DuplicatesSlice::stopTasks() {
    // Cancels all tasks before waiting for the first, so they wind down side by side instead of
    // one after another.
    for (const TaskHandle<>& task : backgroundTasks_)
        task.cancel();
    for (const TaskHandle<>& task : backgroundTasks_)
        task.wait();
    backgroundTasks_.clear();
}

void DuplicatesSlice::duplicateReviewModeDidSet(DuplicateReviewMode mode) {
    // The property already holds the new mode at this point, so the previous one comes from a
    // separate copy. Writing the same mode again logs nothing.
    const DuplicateReviewMode previous = std::exchange(modeBeforeWrite_, mode);
    if (mode != previous)
        logger_.info("mode switched", {{"mode", std::string(rawValue(mode))}});
}

void DuplicatesSlice::duplicateReviewOptionsDidSet(const DuplicateReviewOptions& options) {
    // Leaving the warning option withdraws the acknowledgement, so choosing that option again
    // needs a fresh one.
    if (options.cloudHandling != DuplicateReviewCloudHandling::includeCloudOnlyWithWarning)
        setDuplicateReviewCloudDownloadAcknowledged(false);
}

void DuplicatesSlice::duplicateReviewScanStateDidSet(const DuplicateReviewScanState&) {
    // Caches go first, so the steps below cannot work from values cached for the replaced scan
    // state.
    invalidateDuplicateReviewStateCaches();
    reconcileDuplicateReviewSelections();
    trackDuplicateReviewRecommendationBuckets();
    invalidateDuplicateReviewPresetPreview("scan_state_changed");
    invalidateDuplicateApplyPreview("scan_state_changed");
}

void DuplicatesSlice::duplicateFolderReviewScanStateDidSet(const DuplicateFolderReviewScanState&) {
    reconcileDuplicateFolderReviewSelections();
    invalidateDuplicateFolderApplyPreview("scan_state_changed");
}

void DuplicatesSlice::prepareDuplicateReviewWorkspace() {
    const bool scanning =
        std::holds_alternative<DuplicateReviewScanState::Scanning>(duplicateReviewScanState_.value);
    logger_.debug("prepare workspace", {{"scope", std::string(rawValue(duplicateReviewScope_))},
                                        {"state", scanning ? "running" : "idle"}});
    hydrateDuplicateReviewUserStates(false);
    refreshDuplicateReviewExternalVolumes();
}

} // namespace kelvane
