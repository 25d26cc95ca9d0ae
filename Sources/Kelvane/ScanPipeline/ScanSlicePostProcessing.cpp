/*
 * Takes a scan result from its first showing to its fully prepared state, and brings the latest
 * stored session back at start. Background work is started through postProcessing_, and its
 * results come back as calls that carry a session ID; a call for a session that is no longer the
 * latest leaves the shown result alone. The paths that end post-processing share
 * leavePostProcessing, which also releases a waiting Large Files page. A restored session is shown
 * with a placeholder disk map first, and prepareDiskMapIfNeeded starts the work that replaces it.
 */
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/SystemErrorText.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/PreparedPostProcessing.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Support/BackgroundSaveFailures.h"
#include "Support/StringFormat.h"

#include <algorithm>
#include <utility>

namespace kelvane {

// ---- Post-processing of a finished scan

void ScanSlice::startPostProcessing(const ScanRun& run, ScanFinishedHandOff& handOff) {
    // The task of an earlier run is retired before its handle is overwritten by the new one.
    retireTask(scanPostProcessingTask_);
    // The task posts to the slice, which waits for it before it goes.
    scanPostProcessingTask_ = postProcessing_.start(run.scanner, handOff);
}

// The map is copied, changed and handed back whole, so that the change goes through the setter. A
// second file for the same session replaces the first, and leavePostProcessing removes the entry.
void ScanSlice::rememberPendingNodesFile(const UUID& sessionID, const std::string& nodesFile) {
    NodesFileBySession pending = pendingNodesFileURL_;
    pending[sessionID] = nodesFile;
    setPendingNodesFileURL(pending);
}

bool ScanSlice::isLatestSession(const UUID& sessionID) const {
    return latestSession_ && latestSession_->id == sessionID;
}

// Hands out a copy, so the caller's session stays the same if latestSession_ changes later. The
// result is empty both when there is no session and when another one is the latest.
std::optional<ScanSession> ScanSlice::latestSessionIfCurrent(const UUID& sessionID) const {
    if (!isLatestSession(sessionID))
        return std::nullopt;
    return latestSession_;
}

// Cleanups are applied before the comparison, so the new rows are compared in the form in which
// they would be shown. Lists that come out equal are not set again.
void ScanSlice::showTopFoundNodes(std::vector<FileNode> preview,
                                  const std::vector<FileNode>& foundNodes) {
    preview = withCleanupsApplied(std::move(preview));
    const std::vector<FileNode> topFound = withCleanupsApplied(foundNodes);
    if (previewNodes_.nodes() != preview)
        previewNodes_.setNodes(std::move(preview));
    if (scanTopFoundNodes_.nodes() != topFound)
        scanTopFoundNodes_.setNodes(topFound);
}

// Returns true only if the artifacts were published; applyRestoredDiskMap relies on this to decide
// whether it may end the post-processing state. The scanning check is needed besides the ID,
// because the earlier session can still be the latest while a new scan runs.
bool ScanSlice::publishDeferredDiskMap(const UUID& sessionID, DeferredDiskMapArtifacts artifacts) {
    if (!isLatestSession(sessionID) || scanState_.isScanning())
        return false;
    showTopFoundNodes(std::move(artifacts.preview), artifacts.topFound);
    applyDiskMapTree(std::move(artifacts.tree), std::move(artifacts.index), sessionID);
    if (liveScanRuntime_) {
        LiveScanRuntime runtime = *liveScanRuntime_;
        // The found nodes are moved only here, since showTopFoundNodes above still had to read
        // them.
        runtime.topFoundNodes = std::move(artifacts.topFound);
        setLiveScanRuntime(runtime);
    }
    return true;
}

// Both this and leavePostProcessing may ask for the waiting page. Whichever comes first clears the
// flag, and the later call does nothing.
void ScanSlice::sessionNodesStored(const UUID& sessionID) {
    if (isLatestSession(sessionID))
        loadAwaitedLargestPage();
}

// Does not check the session itself, so callers must do so first. The message is left to them too:
// completing and ending clear it, while failing puts the error there.
void ScanSlice::leavePostProcessing(const UUID& sessionID) {
    // Post-processing that ended before the store took the session still ends the wait.
    loadAwaitedLargestPage();
    NodesFileBySession pending = pendingNodesFileURL_;
    pending.erase(sessionID);
    setPendingNodesFileURL(pending);
    setIsScanPostProcessing(false);
    retireTask(scanPostProcessingTask_, false);
}

void ScanSlice::completePostProcessing(const UUID& sessionID, ScanSession session) {
    if (!isLatestSession(sessionID))
        return;
    // Copied rather than moved, as the scan state below needs the session as well.
    setLatestSession(session);
    // The result shown takes the aggregates too, as a restart would read them from the store:
    // the Overview's category finding is there now, not only after the next start.
    if (const auto* completed = std::get_if<ScanState::Completed>(&scanState_.value);
        completed && completed->session.id == sessionID) {
        // The pointer `completed` looks into the state replaced here, so it must not be read after
        // this line.
        setScanState({ScanState::Completed{std::move(session)}});
        showTotalsWithoutCleanedItems();
    }
    leavePostProcessing(sessionID);
    setScanPostProcessingMessage({});
}

// Ends the work without a new session value: latestSession_ and the scan state stay as they were.
void ScanSlice::endPostProcessing(const UUID& sessionID) {
    if (!isLatestSession(sessionID))
        return;
    leavePostProcessing(sessionID);
    setScanPostProcessingMessage({});
}

void ScanSlice::failPostProcessing(const UUID& sessionID, const std::exception_ptr& error) {
    if (!isLatestSession(sessionID))
        return;
    leavePostProcessing(sessionID);
    // The error is kept and worded inside the recipe, so each call words it with the localization
    // of that moment.
    setScanPostProcessingMessage([this, error] {
        return formatString(localization_.localizedString("scan.post_processing.failed",
                                                          "Post-processing failed: %@"),
                            localization_.interfaceLocale(),
                            errorDescriptionText(error, localization_));
    });
    // The strip shows that line only while it stands; the warning stays with the result.
    warnOnce([this, error] {
        return formatString(
            localization_.localizedString("scan.result.not_kept",
                                          "This scan's result could not be kept for the next "
                                          "start: %@"),
            localization_.interfaceLocale(), errorDescriptionText(error, localization_));
    });
}

void ScanSlice::diskMapCacheSaved(const UUID& sessionID, const SaveOutcome& outcome) {
    // The outcome is recorded before any check, so successes and saves for replaced sessions are
    // reported as well.
    if (backgroundSaveFailures_)
        backgroundSaveFailures_->record(backgroundStore::diskMapCache, outcome);
    // An outcome that holds a value is a failure; an empty one means the save worked and needs no
    // warning.
    if (!outcome || !isLatestSession(sessionID))
        return;
    warnOnce([this, failure = *outcome] {
        // The error stands in mid-text with a full stop after it, so its own closing stop is
        // dropped: "Disk full." would otherwise read "Disk full..".
        return formatString(
            localization_.localizedString("scan.disk_map_cache.save_failed",
                                          "The disk map of this scan could not be saved for the "
                                          "next start: %@. The next start builds it again from "
                                          "the scan."),
            localization_.interfaceLocale(),
            withoutClosingFullStop(errorDescriptionText(failure, localization_)));
    });
}

// Duplicates are found by their wording, not by their cause: two failures that read the same give
// one line. The recipe is kept beside the text so that setScanWarnings' wording can produce the
// line again.
void ScanSlice::warnOnce(TextRecipe<QString> warning) {
    const std::vector<QString>& warnings = scanWarnings_.texts();
    QString text = warning();
    if (std::find(warnings.begin(), warnings.end(), text) != warnings.end())
        return;
    scanWarnings_.append(std::move(text));
    addedScanWarnings_.push_back(std::move(warning));
}

void ScanSlice::setScanWarnings(const std::vector<ScanInaccessible>& warnings) {
    resultScanWarnings_ = warnings;
    // Cleared before the first wording below, so warnings added to the previous result do not
    // carry over.
    addedScanWarnings_.clear();
    // Reads the members on each call, so a later rewording also includes what warnOnce has added
    // since.
    TextRecipe<std::vector<QString>> wording = [this] {
        std::vector<QString> texts;
        for (const ScanInaccessible& warning : resultScanWarnings_)
            texts.push_back(QString::fromStdString(
                warning.path + " \u2014 " + systemErrorText(localization_, warning.errorNumber)));
        // Checked for duplicates again, because texts that differed in one language may be the
        // same in another.
        for (const TextRecipe<QString>& added : addedScanWarnings_)
            if (QString text = added(); std::find(texts.begin(), texts.end(), text) == texts.end())
                texts.push_back(std::move(text));
        return texts;
    };
    // Must come before the next statement, which moves the recipe away.
    scanWarnings_.setTexts(wording());
    wordedTexts_.keep<std::vector<QString>>(
        &scanWarnings_, std::move(wording),
        [this](const std::vector<QString>& texts) { scanWarnings_.setTexts(texts); });
}

void ScanSlice::resumeQueuedSnapshotCapture(const UUID& sessionID, const std::string& entriesFile,
                                            std::int64_t entryCount) {
    if (!peers_.isQueuedReportSnapshotCapture(sessionID))
        return;
    const std::optional<ScanSession> session = latestSessionIfCurrent(sessionID);
    // The queued capture belongs to a session that has been replaced, so it is failed here instead
    // of being left waiting.
    if (!session) {
        failCaptureQueuedForEarlierSession(latestSession_);
        return;
    }
    peers_.capturePreparedReportSnapshot(*session, entriesFile, entryCount);
}

// Makes no check for the latest session, so a capture queued for a replaced one still gets its
// failure.
void ScanSlice::failQueuedSnapshotCapture(const UUID& sessionID,
                                          const QueuedCaptureFailure& failure) {
    peers_.failQueuedSnapshotCapture(sessionID, failure);
}

// With a capture queued for session A, nothing happens while A is the latest; if the latest is B,
// or there is none, A's capture fails.
void ScanSlice::failCaptureQueuedForEarlierSession(const std::optional<ScanSession>& latest) {
    const std::optional<UUID> queued = peers_.queuedReportSnapshotSessionID();
    if (!queued || (latest && latest->id == *queued))
        return;
    peers_.failQueuedSnapshotCapture(*queued, post_processing_text::preparedFileMissing);
}

QString ScanSlice::buildingDiskMapMessage() const {
    return QString::fromStdString(
        localization_.localizedString("scan.post_processing.building_disk_map",
                                      "Preparing disk map. Other actions stay available..."));
}

// ---- The latest session at start

void ScanSlice::restoreLatestSessionFromStore() {
    if (hasRestoredLatestSessionFromStore_)
        return;
    // A session that is already present takes precedence: the store is not read, and the restore
    // counts as done.
    if (latestSession_) {
        setHasRestoredLatestSessionFromStore(true);
        return;
    }
    // A read is already under way; its result ends the restore.
    if (latestSessionRestoreTask_)
        return;
    // Large Files shows its first page loading from the start of the restore on, not an empty
    // list while the store is read.
    awaitStoredLargestPage();
    // The task posts to the slice, which waits for it before it goes.
    latestSessionRestoreTask_ = postProcessing_.readLatestStoredSession();
}

void ScanSlice::latestStoredSessionRead(const std::optional<ScanSession>& session,
                                        StoredCleanups cleanups) {
    // A scan may have started or finished during the read. A stored session is therefore shown
    // only if no session has taken its place and no scan is running.
    if (session && !latestSession_ && !scanState_.isScanning()) {
        // Every list, page, total and map of the session leaves the cleaned items out and shows
        // what an undo brought back at the size it measured, as after the cleanup and the undo.
        cleanedItems_ = std::move(cleanups.stillCleaned);
        restoredSizeChanges_ = std::move(cleanups.returnedSizeChanges);
        // If two names share a path, the later one replaces the earlier.
        for (FileNode& name : cleanups.stayingNames)
            stayingNames_.insert_or_assign(name.path, std::move(name));
        // The cleanups must be in place by now, because this call may start the first Large Files
        // page, and reloadLargest takes the cleaned paths along when it submits its task.
        showRestoredSession(*session);
        showTotalsWithoutCleanedItems();
        recountCleanedCategories();
    } else if (!latestSession_) {
        // Nothing to list: the wait for a first page ends.
        clearLargestResults();
    }
    endLatestSessionRestore();
}

void ScanSlice::showRestoredSession(const ScanSession& session) {
    // Has to precede loadAwaitedLargestPage: without a latest session, reloadLargest only clears
    // the list.
    setLatestSession(session);
    setScanRoot(QString::fromStdString(session.rootPath));
    previewNodes_.setNodes({summaryFileNode(session)});
    scanTopFoundNodes_.setNodes({});
    // This root stands in for the real map until prepareDiskMapIfNeeded has it rebuilt.
    applyDiskMapTree(std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session)), nullptr,
                     std::nullopt);
    setScanState({ScanState::Completed{session}});
    loadAwaitedLargestPage();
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

// Also runs when no session was found or shown, so the store is not read again for this slice.
void ScanSlice::endLatestSessionRestore() {
    retireTask(latestSessionRestoreTask_, false);
    setHasRestoredLatestSessionFromStore(true);
}

// ---- The disk map of a restored session

void ScanSlice::prepareDiskMapIfNeeded() {
    if (!latestSession_ || !diskMapRootNode_ || restoredDiskMapLoadTask_ || scanState_.isScanning())
        return;
    const DiskMapNode& root = *diskMapRootNode_;
    // Only a placeholder is rebuilt: a synthetic root without children at the session's root path.
    // A map that already has children is left as it is.
    if (!root.isSynthetic || root.hasChildren() || root.path != latestSession_->rootPath)
        return;
    // Post-processing that is still running uses the same flag and message, so the rebuild does
    // not start beside it.
    if (scanPostProcessingTask_ && !scanPostProcessingTask_->isFinished())
        return;
    setIsScanPostProcessing(true);
    setScanPostProcessingMessage(buildingDiskMapMessage());
    // The task posts to the slice, which waits for it before it goes.
    restoredDiskMapLoadTask_ = postProcessing_.rebuildRestoredDiskMap(*latestSession_);
}

void ScanSlice::applyRestoredDiskMap(const UUID& sessionID, DeferredDiskMapArtifacts artifacts) {
    // Comes before the session check, since the task is over whichever session its result was for.
    retireTask(restoredDiskMapLoadTask_, false);
    // A result for another session, or one that arrives while a scan runs, publishes nothing
    // and leaves the post-processing state to the work that owns it.
    if (!publishDeferredDiskMap(sessionID, std::move(artifacts)))
        return;
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
}

// The placeholder map stays on show. The flag and the message are cleared only if the session is
// still the latest.
void ScanSlice::abortDiskMapRestore(const UUID& sessionID) {
    retireTask(restoredDiskMapLoadTask_, false);
    if (!isLatestSession(sessionID))
        return;
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
}

// Leaves the flag and the message untouched, unlike the cancelled case below, which resets both.
void ScanSlice::endSupersededDiskMapRestore() {
    retireTask(restoredDiskMapLoadTask_, false);
}

void ScanSlice::endCancelledDiskMapRestore() {
    retireTask(restoredDiskMapLoadTask_, false);
    setIsScanPostProcessing(false);
    setScanPostProcessingMessage({});
}

} // namespace kelvane
