/*
 * Runs the exact-folder duplicate scan in a background task and turns its event stream into the
 * scan state the screen shows. Starting resolves the root, clears what belonged to earlier results
 * and launches the task, which feeds events to an accumulator and posts throttled snapshots to the
 * main thread. The stream's end is handed to one of three methods for completion, cancellation or
 * failure. Each run carries its own ID, and those methods ignore a run that is no longer the
 * active one. Cancelling by the user changes the state at once instead of waiting for the task to
 * stop.
 */
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "DuplicateEngine/DuplicateFolderEngineType.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DuplicatesSlice/DuplicateFolderReviewProgressAccumulator.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Kelvane/DuplicatesSlice/DuplicateScanPublicationThrottle.h"
#include "Kelvane/DuplicatesSlice/DuplicateScanStream.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Platform/SecurityScopedBookmark.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <variant>

namespace kelvane {
namespace {

using Throttle = DuplicateScanPublicationThrottle;

// Every line of a folder run says which mode wrote it.
const LogMetadata folderMode{{"mode", "exact_folder"}};

LogMetadata withFolderMode(LogMetadata metadata) {
    metadata.insert(folderMode.begin(), folderMode.end());
    return metadata;
}

/// The names a folder's fingerprint ignores: the desktop's bookkeeping files, which differ
/// between copies of one tree without being part of its content.
DuplicateFolderMetadataExclusionPolicy folderMetadataPolicy() {
    // The carriage return is part of the name: macOS keeps a folder's custom icon in a file called
    // Icon followed by that character. "._" stands apart from the full names because AppleDouble
    // files merely begin with it.
    return {std::string(DuplicateFolderMetadataExclusionPolicy::currentVersion),
            {".DS_Store", ".fseventsd", ".Spotlight-V100", ".Trashes", ".TemporaryItems", "Icon\r"},
            {"._"}};
}

/// Skipped and inaccessible paths alike count as issues of a folder run.
std::int64_t folderIssueCount(const DuplicateFolderReviewSummaryMetrics& summary) {
    // Two inaccessible and three skipped paths give 5. Log and breadcrumb both use this sum, so
    // their issue counts agree.
    return summary.inaccessibleCount + summary.skippedCount;
}

} // namespace

DuplicateFolderScanConfiguration DuplicatesSlice::makeDuplicateFolderScanConfiguration() const {
    // Only the cloud handling is taken from this policy; package handling is mapped separately
    // below, where anything but scanInsidePackages makes a package a boundary.
    const DuplicateScanPolicy policy = duplicateReviewOptions_.scanPolicy(
        duplicateReviewScope_, HomeDirectory(dependencies_.home));
    const DuplicateFolderPackagePolicy packagePolicy =
        duplicateReviewOptions_.packageHandling ==
                DuplicateReviewPackageHandling::scanInsidePackages
            ? DuplicateFolderPackagePolicy::scanInside
            : DuplicateFolderPackagePolicy::boundary;
    // The values are matched to fields by position. Several neighbours are plain integers, so
    // swapping two of them would still compile and quietly change the scan.
    return {65'536,
            1'048'576,
            duplicateScanHashConcurrency(ScannerPrototypeConfiguration::activeProcessorCount()),
            policy.cloudHandling,
            std::make_shared<const DefaultDuplicateCloudProviderStateResolver>(),
            duplicateScanExcludedPaths(),
            50,
            packagePolicy,
            folderMetadataPolicy(),
            DuplicateScanLogger::fromEnvironment("DuplicateReview.FolderEngine",
                                                 dependencies_.environmentVariables,
                                                 dependencies_.logSink),
            std::nullopt};
}

// Returns true once the task is launched, not when the scan ends. False means that a scan of
// either kind is already running or that the root could not be resolved; the latter also puts a
// Failed state on screen through the callback.
bool DuplicatesSlice::startDuplicateFolderReviewScan() {
    if (isEitherDuplicateScanRunning()) {
        logger_.warn("folder start ignored because scan is already running", folderMode);
        return false;
    }
    // Resolved before anything of the earlier run is reset, so a failure here leaves the
    // selections, the apply messages and the active run ID as they were.
    const std::optional<DuplicateReviewRootResolution> resolution = resolveDuplicateScanRoot(
        "folder root resolution failed", folderMode,
        [this](DuplicateReviewFailurePresentation failure) {
            setDuplicateFolderReviewScanState(
                {DuplicateFolderReviewScanState::Failed{std::move(failure)}});
        });
    if (!resolution)
        return false;

    // Cancelling only asks the earlier task to stop. Whatever it still posts carries the old run
    // ID and is ignored once the new ID is set below.
    if (duplicateReviewScanTask_)
        duplicateReviewScanTask_->cancel();
    const UUID runID = UUID::random();
    const Date startedAt = dependencies_.now();
    // Copied so that the log lines and breadcrumbs name the scope the run started with, even if
    // the user picks another one meanwhile.
    const DuplicateReviewScope runScope = duplicateReviewScope_;
    const DuplicateReviewOptions options = duplicateReviewOptions_;
    setDuplicateReviewActiveRunID(runID);
    duplicateReviewBeforeMove_.reset();
    setDuplicateFolderReviewSelectionsByGroupID({});
    setDuplicateFolderReviewLastSelectionStatusMessage(std::nullopt);
    // The last preview's or move's outcome spoke of the results this scan replaces.
    setDuplicateFolderApplyStatusMessage(QString());
    setDuplicateFolderApplyErrorMessages({});
    duplicateFolderReviewGonePaths_.clear();

    DuplicateFolderReviewProgressAccumulator accumulator =
        DuplicateFolderReviewProgressAccumulator::start(
            runID, resolution->displayName, resolution->displayPath, startedAt, logger_);
    // Seeded with the shape of the state published just below, so the throttle judges the first
    // event against what is already on screen.
    Throttle throttle(Throttle::shapeOf(accumulator), Throttle::Clock::now());
    // Published directly rather than through the throttle: the screen shows a running scan before
    // the engine delivers its first event.
    setDuplicateFolderReviewScanState({DuplicateFolderReviewScanState::Scanning{
        accumulator.snapshot(accumulator.statusMessage())}});
    showDuplicateFolderApplyWarningsOfTheSelection();

    std::shared_ptr<DuplicateFolderEngineType> engine = dependencies_.duplicateFolderEngine;
    // Built here from the current options and then moved into the task, so later option changes do
    // not reach a running scan.
    DuplicateFolderScanConfiguration configuration = makeDuplicateFolderScanConfiguration();
    logger_.info(
        "folder scan start",
        withFolderMode({{"scope", std::string(rawValue(runScope))},
                        {"packageHandling", std::string(rawValue(options.packageHandling))},
                        {"cloudHandling", std::string(rawValue(options.cloudHandling))}}));
    // Has to stay above the launch: the breadcrumb reads the excluded prefixes from the
    // configuration, which is moved into the task there.
    if (isDuplicateScanCrashReportingOn()) {
        setDuplicateScanModeTag("exact_folders");
        addDuplicateScanBreadcrumb(
            false, "runtime.duplicate_review.folder_scan_started",
            "Duplicate Review exact-folder scan started",
            {{"scope", std::string(rawValue(runScope))},
             {"package_handling", std::string(rawValue(options.packageHandling))},
             {"cloud_handling", std::string(rawValue(options.cloudHandling))},
             {"excluded_prefix_count",
              decimal(static_cast<std::int64_t>(configuration.excludedPathPrefixes.size()))}});
    }

    // The task owns its accumulator and throttle and changes them as events arrive, hence the
    // mutable lambda. The main thread receives snapshots by value and shares neither object.
    duplicateReviewScanTask_ = runInBackground(
        [this, runID, runScope, root = *resolution, engine = std::move(engine),
         configuration = std::move(configuration), accumulator = std::move(accumulator), throttle,
         logger = logger_, now = dependencies_.now](std::stop_token stop) mutable {
            LocalizationLookup& runLookup = dependencies_.localization;
            // True only if the root has a scoped URL and access to it really began, so that the
            // stop call at the end is paired with a successful start.
            const bool accessStarted =
                root.securityScopedAccessURL &&
                SecurityScopedBookmark::startAccessing(*root.securityScopedAccessURL);
            // Reads until the stream ends and reports how it ended. The callbacks capture locals
            // by reference, which works because they are used during this call and not kept for
            // later.
            const DuplicateScanStreamEnd end = readDuplicateScanStream(
                [&] { return engine->scan(root.rootURL, configuration); }, stop,
                [&](const DuplicateFolderScanEvent& event) {
                    // Applied before the throttle is asked, so a held-back event still counts. If
                    // three events arrive and only the third is let through, its snapshot includes
                    // all three.
                    accumulator.apply(event, now(), runLookup);
                    if (!throttle.shouldPublish(Throttle::shapeOf(accumulator),
                                                Throttle::Clock::now()))
                        return;
                    DuplicateFolderReviewProgressSnapshot snapshot =
                        accumulator.snapshot(accumulator.statusMessage());
                    // The run ID travels with the snapshot and is handed to the publishing helper,
                    // so one that arrives late can be told from those of the active run.
                    postToMain(this, [this, runID, snapshot = std::move(snapshot)] {
                        publishDuplicateScanSnapshot(runID, [&] {
                            setDuplicateFolderReviewScanState(
                                {DuplicateFolderReviewScanState::Scanning{snapshot}});
                        });
                    });
                });
            switch (end.kind) {
            case DuplicateScanStreamEnd::Kind::completed: {
                // The final snapshot does not pass the throttle, so counts that were held back
                // reach the screen in the end. Its status text replaces the accumulator's running
                // message.
                const DuplicateFolderReviewProgressSnapshot snapshot = accumulator.snapshot(
                    {"duplicate_folder_review.status.completed", "Exact folder review finished."});
                postToMain(this, [this, runID, snapshot, runScope] {
                    finishDuplicateFolderReviewScan(runID, snapshot, runScope);
                });
                // Refers to the local snapshot, which stays intact because the posted block holds
                // its own copy.
                const DuplicateFolderReviewSummaryMetrics& summary = snapshot.summary;
                logger.info(
                    "folder scan finished",
                    withFolderMode(
                        {{"scope", std::string(rawValue(runScope))},
                         {"groups", decimal(summary.confirmedGroups)},
                         {"issues", decimal(folderIssueCount(summary))},
                         {"logicalReclaimableBytes", decimal(summary.logicalReclaimableBytes)},
                         {"skippedCloudOnly", decimal(summary.skippedCloudOnlyCount)},
                         {"skippedCloudUnknown", decimal(summary.skippedCloudProviderUnknownCount)},
                         {"partialOverlapGroups", decimal(summary.partialOverlapGroups)}}));
                LogMetadata counters;
                for (const auto& [name, count] : accumulator.eventCountsByName)
                    counters.emplace(name, decimal(count));
                logger.debug("folder event counters", counters);
                break;
            }
            case DuplicateScanStreamEnd::Kind::cancelled: {
                const DuplicateFolderReviewProgressSnapshot snapshot = accumulator.snapshot(
                    {"duplicate_folder_review.status.cancelled", "Exact folder scan cancelled."});
                postToMain(this, [this, runID, snapshot, runScope] {
                    finishCancelledDuplicateFolderReviewScan(runID, snapshot, runScope);
                });
                logger.info("folder scan cancelled",
                            withFolderMode({{"scope", std::string(rawValue(runScope))}}));
                break;
            }
            case DuplicateScanStreamEnd::Kind::failed:
                // No snapshot is sent with a failure: the Failed state holds texts only, so the
                // progress made so far leaves the screen.
                postToMain(this, [this, runID, end, runScope] {
                    failDuplicateFolderReviewScan(runID, end.message, end.errorKind, runScope);
                });
                logger.error("folder scan failed",
                             withFolderMode({{"scope", std::string(rawValue(runScope))},
                                             {"errorKind", end.errorKind}}));
                break;
            }
            // The three endings break out of the switch to arrive here. A return inside one of the
            // cases would skip this and leave the scoped access open.
            if (accessStarted)
                SecurityScopedBookmark::stopAccessing(*root.securityScopedAccessURL);
        });
    return true;
}

// Publishes the Completed state, the one from which a folder removal plan can be built. Runs on
// the main thread and does nothing if another run, or none, is active by then.
void DuplicatesSlice::finishDuplicateFolderReviewScan(
    const UUID& runID, DuplicateFolderReviewProgressSnapshot snapshot,
    DuplicateReviewScope runScope) {
    if (!isActiveDuplicateScanRun(runID))
        return;
    // Copied before the snapshot is moved into the state on the next statement; the breadcrumb
    // still needs these counts.
    const DuplicateFolderReviewSummaryMetrics summary = snapshot.summary;
    setDuplicateFolderReviewScanState(
        {DuplicateFolderReviewScanState::Completed{std::move(snapshot)}});
    // The run is cleared whether or not a breadcrumb follows; the returned flag decides only about
    // the breadcrumb.
    if (clearDuplicateScanRun())
        addDuplicateScanBreadcrumb(
            false, "runtime.duplicate_review.folder_scan_finished",
            "Duplicate Review exact-folder scan finished",
            {{"scope", std::string(rawValue(runScope))},
             {"groups", decimal(summary.confirmedGroups)},
             {"issues", decimal(folderIssueCount(summary))},
             {"metadata_entries_scanned", decimal(summary.metadataEntriesScanned)},
             // The options as they are now: the user may have changed them during the run.
             {"cloud_handling", std::string(rawValue(duplicateReviewOptions_.cloudHandling))},
             {"skipped_cloud_only", decimal(summary.skippedCloudOnlyCount)},
             {"skipped_cloud_unknown", decimal(summary.skippedCloudProviderUnknownCount)}});
}

// Serves a stream that ended as cancelled while its run was still the active one. After a cancel
// by the user the active ID is already empty, so the task's late report stops at the first check
// and the state set there remains.
void DuplicatesSlice::finishCancelledDuplicateFolderReviewScan(
    const UUID& runID, DuplicateFolderReviewProgressSnapshot snapshot,
    DuplicateReviewScope runScope) {
    if (!isActiveDuplicateScanRun(runID))
        return;
    // Done before the snapshot is moved into the state, so no stage is shown as still in progress
    // in a cancelled run.
    cancelUnfinishedStages(snapshot.stages);
    setDuplicateFolderReviewScanState(
        {DuplicateFolderReviewScanState::Cancelled{std::move(snapshot)}});
    if (clearDuplicateScanRun())
        addDuplicateScanBreadcrumb(false, "runtime.duplicate_review.folder_scan_cancelled",
                                   "Duplicate Review exact-folder scan cancelled",
                                   {{"scope", std::string(rawValue(runScope))}});
}

void DuplicatesSlice::failDuplicateFolderReviewScan(const UUID& runID, const std::string& message,
                                                    const std::string& errorKind,
                                                    DuplicateReviewScope runScope) {
    if (!isActiveDuplicateScanRun(runID))
        return;
    LocalizationLookup& lookup = dependencies_.localization;
    // The message comes from the stream and is shown unchanged between a localized title and
    // recovery hint. The error kind does not reach the screen here; it goes to the breadcrumb.
    setDuplicateFolderReviewScanState({DuplicateFolderReviewScanState::Failed{
        {lookup.localizedString("duplicate_folder_review.error.scan_failed.title",
                                "Exact folder scan failed"),
         message,
         lookup.localizedString("duplicate_folder_review.error.scan_failed.recovery",
                                "Check folder access and run the folder scan again.")}}});
    if (clearDuplicateScanRun())
        addDuplicateScanBreadcrumb(
            true, "runtime.duplicate_review.folder_scan_failed",
            "Duplicate Review exact-folder scan failed",
            {{"scope", std::string(rawValue(runScope))}, {"error_kind", errorKind}});
}

// Applies only while the state is Scanning; otherwise it logs and leaves everything alone, so a
// second click on cancel has no effect.
void DuplicatesSlice::cancelDuplicateFolderReviewScan() {
    const auto* scanning = std::get_if<DuplicateFolderReviewScanState::Scanning>(
        &duplicateFolderReviewScanState_.value);
    if (!scanning) {
        logger_.debug("folder cancel ignored because no scan is running", folderMode);
        return;
    }
    logger_.info("folder cancel requested",
                 withFolderMode({{"scope", std::string(rawValue(duplicateReviewScope_))}}));
    if (isDuplicateScanCrashReportingOn()) {
        removeDuplicateScanModeTag();
        addDuplicateScanBreadcrumb(false, "runtime.duplicate_review.folder_scan_cancel_requested",
                                   "Duplicate Review exact-folder scan cancellation requested",
                                   {{"scope", std::string(rawValue(duplicateReviewScope_))}});
    }
    if (duplicateReviewScanTask_) {
        duplicateReviewScanTask_->cancel();
        duplicateReviewScanTask_.reset();
    }
    // Emptied before the new state is set, so that snapshots already posted by the task no longer
    // belong to an active run. Otherwise one of them could turn Cancelled back into Scanning.
    setDuplicateReviewActiveRunID(std::nullopt);
    // A copy, and it must be made before the state is replaced below, since the scanning pointer
    // refers into that state. It holds the last published counts; events the throttle held back
    // since then are not in it.
    DuplicateFolderReviewProgressSnapshot snapshot = scanning->snapshot;
    snapshot.statusMessage = {"duplicate_folder_review.status.cancelled",
                              "Exact folder scan cancelled."};
    cancelUnfinishedStages(snapshot.stages);
    setDuplicateFolderReviewScanState(
        {DuplicateFolderReviewScanState::Cancelled{std::move(snapshot)}});
}

// Works on a copy and stores it only if more groups were revealed, so a request with nothing
// further to show does not touch the state.
void DuplicatesSlice::showMoreDuplicateFolderReviewGroups() {
    DuplicateFolderReviewScanState state = duplicateFolderReviewScanState_;
    if (showMoreDuplicateGroups(state, dependencies_.localization))
        setDuplicateFolderReviewScanState(std::move(state));
}

} // namespace kelvane
