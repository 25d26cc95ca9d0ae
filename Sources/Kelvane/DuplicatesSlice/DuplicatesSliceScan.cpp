/*
 * Runs the exact-file duplicate scan from start to end and holds the steps it shares with the
 * folder mode. Starting checks the preconditions on the main thread, resolves the root, clears
 * what belonged to the last results and launches a worker. The worker feeds engine events into an
 * accumulator and posts throttled snapshots, then one closing result, back to the main thread. A
 * random run ID ties these together: a posted update takes effect only while its ID is still the
 * active one, so cancelling or finishing a run shuts out its late messages.
 */
#include "DuplicateEngine/DuplicateCloudProviderStateResolver.h"
#include "DuplicateEngine/DuplicateEngineType.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewProgressAccumulator.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewRootResolutionError.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScanTexts.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewScreenRules.h"
#include "Kelvane/DuplicatesSlice/DuplicateScanPublicationThrottle.h"
#include "Kelvane/DuplicatesSlice/DuplicateScanStream.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Platform/CrashReportingClient.h"
#include "Platform/MountTable.h"
#include "Platform/PseudoFileSystem.h"
#include "Platform/SecurityScopedBookmark.h"
#include "ScannerEngine/ScannerPrototypeConfiguration.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <variant>

namespace kelvane {
namespace {

// The same tag is set when a run starts and removed when it ends or is cancelled, so both sides
// must use this one name.
constexpr std::string_view scanModeTag = "kelvane.duplicate_review.mode";

using Throttle = DuplicateScanPublicationThrottle;

/// Each path standardised, empty ones dropped, each once, in plain byte order.
std::vector<std::string> normalizedRootPaths(const std::vector<std::string>& paths) {
    std::vector<std::string> normalized;
    for (const std::string& path : paths)
        if (std::string standardized = standardizedFilePath(path); !standardized.empty())
            normalized.push_back(std::move(standardized));
    // Sorting has to come first, since unique removes just neighbouring repeats. The paths /b, /a,
    // /b become /a, /b, /b and then /a, /b.
    std::ranges::sort(normalized);
    const auto [first, last] = std::ranges::unique(normalized);
    normalized.erase(first, last);
    return normalized;
}

/// The user's trash folders: the home trash, and the trash of every mounted file system that
/// exists. A copy already in the Trash must never be kept while its original goes there.
std::vector<std::string> trashFolders(const std::string& dataHome) {
    // The home trash is listed whether or not it exists yet; the per-mount folders below are added
    // only when found.
    std::vector<std::string> folders{joinedPath(dataHome, "Trash")};
    const std::string user = std::to_string(::geteuid());
    // The table must outlive the loop: the range below refers into it.
    const MountTable table = MountTable::current();
    for (const MountTable::Mount& mount : table.mounts()) {
        if (isPseudoFileSystemType(mount.fileSystemType))
            continue;
        // Two layouts are tried on each mount. For user ID 1000 and a volume at /media/usb they
        // are /media/usb/.Trash/1000 and /media/usb/.Trash-1000.
        for (const std::string& candidate :
             {joinedPath(joinedPath(mount.mountPoint, ".Trash"), user),
              joinedPath(mount.mountPoint, ".Trash-" + user)}) {
            // symlink_status looks at the entry itself, so a link counts even if its target is
            // gone. The error_code form keeps an unreadable mount from throwing and ending the
            // whole listing.
            std::error_code error;
            if (std::filesystem::exists(std::filesystem::symlink_status(candidate, error)))
                folders.push_back(candidate);
        }
    }
    return folders;
}

/// The issue figures of the closing lines and breadcrumbs of an exact-file run.
std::int64_t actionableIssueCount(const DuplicateReviewSummaryMetrics& summary) {
    return summary.inaccessibleCount + summary.actionableSkippedCount;
}

LogMetadata eventCounters(const std::map<std::string, std::int64_t>& counts) {
    LogMetadata metadata;
    for (const auto& [name, count] : counts)
        metadata.emplace(name, decimal(count));
    return metadata;
}

} // namespace

// ---- Configuration

std::vector<std::string> DuplicatesSlice::duplicateReviewExcludedRootPaths(
    const std::string& home, DuplicateReviewScope scope, bool excludeAppContainers) {
    // Works on fresh options instead of the slice's own, so the result depends on the arguments
    // alone. The default locations are cleared first; otherwise they would stay excluded even when
    // excludeAppContainers is false.
    DuplicateReviewOptions options;
    options.excludedLocations.clear();
    if (excludeAppContainers)
        options.excludedLocations.insert(DuplicateReviewExcludedLocation::appContainers);
    return normalizedRootPaths(options.scanPolicy(scope, HomeDirectory(home)).excludedPathPrefixes);
}

// Joins the locations excluded by the policy with the trash folders. The result is normalized a
// second time because the appended trash paths break the sorted order and may repeat an entry.
std::vector<std::string> DuplicatesSlice::duplicateScanExcludedPaths() const {
    std::vector<std::string> paths =
        duplicateReviewExcludedRootPaths(dependencies_.home, duplicateReviewScope_,
                                         duplicateReviewOptions_.excludedLocations.contains(
                                             DuplicateReviewExcludedLocation::appContainers));
    // The home trash is a sibling of the application's own data folder, so its parent is what
    // trashFolders needs: /home/u/.local/share/app gives /home/u/.local/share, and from that
    // /home/u/.local/share/Trash.
    const std::string dataHome(parentPath(dependencies_.applicationSupportFolder));
    std::ranges::copy(trashFolders(dataHome), std::back_inserter(paths));
    return normalizedRootPaths(paths);
}

// Leaves one processor free for the rest of the program and stays between 1 and 4. One processor
// gives max(0, 1) = 1, four give 3, and sixteen give min(15, 4) = 4.
std::int64_t DuplicatesSlice::duplicateScanHashConcurrency(std::int64_t activeProcessorCount) {
    return std::min<std::int64_t>(std::max<std::int64_t>(activeProcessorCount - 1, 1), 4);
}

DuplicateScanConfiguration DuplicatesSlice::makeDuplicateScanConfiguration() const {
    DuplicateScanPolicy policy = duplicateReviewOptions_.scanPolicy(
        duplicateReviewScope_, HomeDirectory(dependencies_.home));
    // Replaces the prefixes that scanPolicy produced rather than adding to them, so that the trash
    // folders are excluded as well. The rest of the policy stays as the options made it.
    policy.excludedPathPrefixes = duplicateScanExcludedPaths();
    // The values fill the configuration by position, so a field added or moved in that type has to
    // be matched here.
    return {duplicateReviewOptions_.minimumFileSizeBytes,
            65'536,
            1'048'576,
            duplicateScanHashConcurrency(ScannerPrototypeConfiguration::activeProcessorCount()),
            std::move(policy),
            {DuplicatePathIssueReason::belowMinimumFileSize},
            50,
            DuplicateScanLogger::fromEnvironment("DuplicateReview.Engine",
                                                 dependencies_.environmentVariables,
                                                 dependencies_.logSink),
            std::nullopt,
            std::make_shared<const DefaultDuplicateCloudProviderStateResolver>()};
}

// ---- Steps shared by both modes

bool DuplicatesSlice::isEitherDuplicateScanRunning() const {
    return std::holds_alternative<DuplicateReviewScanState::Scanning>(
               duplicateReviewScanState_.value) ||
           std::holds_alternative<DuplicateFolderReviewScanState::Scanning>(
               duplicateFolderReviewScanState_.value);
}

// The client is tested for presence first, and the short circuit keeps the last call from going
// through a null pointer. The three helpers below use the client without testing it, so their
// callers must have had a true result from here or from clearDuplicateScanRun.
bool DuplicatesSlice::isDuplicateScanCrashReportingOn() const {
    return dependencies_.crashReporting && peers_.crashReportingEnabled() &&
           dependencies_.crashReporting->isEnabled();
}

void DuplicatesSlice::addDuplicateScanBreadcrumb(bool isError, std::string category,
                                                 std::string message,
                                                 std::map<std::string, std::string> data) {
    dependencies_.crashReporting->addBreadcrumb(
        {isError ? CrashReportLevel::error : CrashReportLevel::info, std::move(category), "state",
         "kelvane.runtime", std::move(message), std::move(data)});
}

void DuplicatesSlice::setDuplicateScanModeTag(std::string_view mode) {
    dependencies_.crashReporting->setTag(std::string(scanModeTag), std::string(mode));
}

void DuplicatesSlice::removeDuplicateScanModeTag() {
    dependencies_.crashReporting->removeTag(std::string(scanModeTag));
}

// The active ID is optional, and an empty one equals no run. Clearing it is therefore enough to
// make every update still on its way miss.
bool DuplicatesSlice::isActiveDuplicateScanRun(const UUID& runID) const {
    return duplicateReviewActiveRunID_ == runID;
}

// Meant for the main thread, at the moment a posted update is delivered. Testing the ID before
// posting would not do, since the run could be cancelled while the update waits in the queue.
void DuplicatesSlice::publishDuplicateScanSnapshot(const UUID& runID,
                                                   const std::function<void()>& publish) {
    if (isActiveDuplicateScanRun(runID))
        publish();
}

// Ends the bookkeeping of the active run: task, run ID and mode tag. The result says whether crash
// reporting is on, which lets the caller add its closing breadcrumb without asking again. Callers
// publish their final state beforehand.
bool DuplicatesSlice::clearDuplicateScanRun() {
    duplicateReviewScanTask_.reset();
    setDuplicateReviewActiveRunID(std::nullopt);
    if (!isDuplicateScanCrashReportingOn())
        return false;
    removeDuplicateScanModeTag();
    return true;
}

// Turns the exceptions of root resolution into an empty result. The caller supplies showFailure
// because each mode keeps its own state, while the log line and its metadata are built here in one
// way. An empty result means the failure has already been shown and logged.
std::optional<DuplicatesSlice::DuplicateReviewRootResolution>
DuplicatesSlice::resolveDuplicateScanRoot(
    std::string_view failedLine, const LogMetadata& modeMetadata,
    const std::function<void(DuplicateReviewFailurePresentation)>& showFailure) {
    const auto logFailure = [&](const std::string& reason) {
        LogMetadata metadata = modeMetadata;
        metadata.emplace("scope", std::string(rawValue(duplicateReviewScope_)));
        metadata.emplace("reason", reason);
        logger_.error(failedLine, metadata);
    };
    try {
        return resolveDuplicateReviewRoot();
    } catch (const DuplicateReviewRootResolutionError& error) {
        showFailure(error.presentation());
        logFailure(error.reason());
    } catch (const KelvaneError& error) {
        showFailure(rootResolutionFailurePresentation(error, dependencies_.localization));
        logFailure("unknown");
    }
    return std::nullopt;
}

// ---- Exact-file runs

bool DuplicatesSlice::startDuplicateReviewScan() {
    if (isEitherDuplicateScanRunning()) {
        logger_.warn("start ignored because scan is already running");
        return false;
    }
    const DuplicateReviewOptions options = duplicateReviewOptions_;
    // Including cloud-only files can make the scan download them, so this one handling needs the
    // user's acknowledgement. The other settings pass without it.
    if (options.cloudHandling == DuplicateReviewCloudHandling::includeCloudOnlyWithWarning &&
        !duplicateReviewCloudDownloadAcknowledged_) {
        logger_.warn("start ignored because cloud-only opt-in is missing acknowledgement",
                     {{"cloudHandling", std::string(rawValue(options.cloudHandling))},
                      {"cloudDownloadAcknowledged", "false"}});
        return false;
    }
    const std::optional<DuplicateReviewRootResolution> resolution = resolveDuplicateScanRoot(
        "root resolution failed", {}, [this](DuplicateReviewFailurePresentation failure) {
            setDuplicateReviewScanState({DuplicateReviewScanState::Failed{std::move(failure)}});
        });
    if (!resolution)
        return false;

    if (duplicateReviewScanTask_)
        duplicateReviewScanTask_->cancel();
    const UUID runID = UUID::random();
    const Date startedAt = dependencies_.now();
    // Kept for the whole run, because chooseDuplicateReviewCustomFolder can change the scope while
    // the scan is going on. The closing log lines and breadcrumbs then still name the scope that
    // was scanned.
    const DuplicateReviewScope runScope = duplicateReviewScope_;
    // From here on, updates still queued from an earlier run carry an ID that no longer matches
    // and are dropped.
    setDuplicateReviewActiveRunID(runID);
    duplicateReviewBeforeMove_.reset();
    replaceDuplicateReviewSelections({});
    setDuplicateReviewLastSelectionStatusMessage(std::nullopt);
    // The last preview's or move's outcome spoke of the results this scan replaces.
    setDuplicateApplyStatusMessage(QString());
    setDuplicateApplyErrorMessages({});
    duplicateReviewGonePaths_.clear();

    LocalizationLookup& lookup = dependencies_.localization;
    DuplicateReviewProgressAccumulator accumulator(
        runID, resolution->displayName, resolution->displayPath, startedAt, logger_, lookup);
    // Taken before the accumulator is moved into the worker. It gives the screen a scanning state
    // at once, without waiting for the first event.
    DuplicateReviewProgressSnapshot initial = accumulator.snapshot(
        duplicateReviewStageStatusMessage(DuplicateReviewProgressStage::metadataScan));
    // Starts from the shape of the still empty accumulator and the current time, so the first
    // decision to publish is measured against the snapshot shown on the next line.
    Throttle throttle(Throttle::shapeOf(accumulator), Throttle::Clock::now());
    setDuplicateReviewScanState({DuplicateReviewScanState::Scanning{std::move(initial)}});
    showDuplicateApplyWarningsOfTheSelection();

    std::shared_ptr<DuplicateEngineType> engine = dependencies_.duplicateEngine;
    DuplicateScanConfiguration configuration = makeDuplicateScanConfiguration();
    const std::string fileTypes = extensionsSummary(options.fileTypePreset);
    logger_.info("scan start", {{"scope", std::string(rawValue(runScope))},
                                {"minimumFileSizeBytes", decimal(options.minimumFileSizeBytes)},
                                {"fileTypes", fileTypes},
                                {"packageHandling", std::string(rawValue(options.packageHandling))},
                                {"cloudHandling", std::string(rawValue(options.cloudHandling))},
                                {"cloudDownloadAcknowledged",
                                 duplicateReviewCloudDownloadAcknowledged_ ? "true" : "false"}});
    // The mode tag set here stays until clearDuplicateScanRun or cancelDuplicateReviewScan removes
    // it, so reports sent during the scan carry the mode.
    if (isDuplicateScanCrashReportingOn()) {
        setDuplicateScanModeTag("exact_files");
        addDuplicateScanBreadcrumb(
            false, "runtime.duplicate_review.scan_started",
            "Duplicate Review exact-file scan started",
            {{"scope", std::string(rawValue(runScope))},
             {"minimum_file_size_bytes", decimal(options.minimumFileSizeBytes)},
             {"file_types", fileTypes},
             {"package_handling", std::string(rawValue(options.packageHandling))},
             {"cloud_handling", std::string(rawValue(options.cloudHandling))}});
    }

    // The worker gets its own root, configuration, accumulator, throttle, logger and clock, and
    // shares ownership of the engine, so it need not read these from the slice while the main
    // thread changes it. The lambda is mutable because the accumulator and the throttle change
    // with the events.
    duplicateReviewScanTask_ = runInBackground([this, runID, runScope, root = *resolution,
                                                engine = std::move(engine),
                                                configuration = std::move(configuration),
                                                accumulator = std::move(accumulator), throttle,
                                                logger = logger_, now = dependencies_.now](
                                                   std::stop_token stop) mutable {
        // Scopes that resolved without an access URL skip this step. The result is remembered so
        // that access is given back at the end only if it was really obtained.
        const bool accessStarted =
            root.securityScopedAccessURL &&
            SecurityScopedBookmark::startAccessing(*root.securityScopedAccessURL);
        const DuplicateScanStreamEnd end = readDuplicateScanStream(
            [&] { return engine->scan(root.rootURL, configuration); }, stop,
            [&](const DuplicateScanEvent& event) {
                // Applied before the throttle is asked, so an event that leads to no update still
                // counts. The throttle thins out what is drawn, not what is counted, and the
                // closing snapshot includes every event delivered here.
                accumulator.apply(event, now());
                if (!throttle.shouldPublish(Throttle::shapeOf(accumulator), Throttle::Clock::now()))
                    return;
                // Built only after the throttle agrees, which spares the cost of a snapshot for
                // events that are not shown.
                DuplicateReviewProgressSnapshot snapshot = accumulator.snapshot(
                    duplicateReviewStageStatusMessage(accumulator.activeStage));
                postToMain(this, [this, runID, snapshot = std::move(snapshot)] {
                    publishDuplicateScanSnapshot(runID, [&] {
                        setDuplicateReviewScanState({DuplicateReviewScanState::Scanning{snapshot}});
                    });
                });
            });
        switch (end.kind) {
        case DuplicateScanStreamEnd::Kind::completed: {
            // Captured by copy in the posted call, because the log lines below go on reading its
            // summary on the worker while the main thread handles its own copy.
            const DuplicateReviewProgressSnapshot snapshot = accumulator.snapshot(
                {"duplicate_review.status.completed", "Duplicate review finished."});
            postToMain(this, [this, runID, snapshot, runScope] {
                finishDuplicateReviewScan(runID, snapshot, runScope);
            });
            const DuplicateReviewSummaryMetrics& summary = snapshot.summary;
            const std::int64_t issues = actionableIssueCount(summary);
            logger.info("scan finished",
                        {{"scope", std::string(rawValue(runScope))},
                         {"groups", decimal(summary.confirmedGroups)},
                         {"issues", decimal(issues)},
                         {"filteredSkipped", decimal(summary.filteredSkippedCount)},
                         {"logicalReclaimableBytes", decimal(summary.logicalReclaimableBytes)}});
            // A finished scan may still have passed over files, so a warning with the two parts of
            // the figure follows the normal line. With no issues it is left out.
            if (issues >= 1)
                logger.warn("scan finished with issues",
                            {{"inaccessible", decimal(summary.inaccessibleCount)},
                             {"skipped", decimal(summary.actionableSkippedCount)}});
            logger.debug("event counters", eventCounters(accumulator.eventCountsByName));
            break;
        }
        // Reached when the stream ends by cancellation. After cancelDuplicateReviewScan the posted
        // call finds its run ID gone and does nothing, yet the log line below is still written
        // with the final figures.
        case DuplicateScanStreamEnd::Kind::cancelled: {
            const DuplicateReviewProgressSnapshot snapshot = accumulator.snapshot(
                {"duplicate_review.status.cancelled", "Duplicate scan cancelled."});
            postToMain(this, [this, runID, snapshot, runScope] {
                finishCancelledDuplicateReviewScan(runID, snapshot, runScope);
            });
            const DuplicateReviewSummaryMetrics& summary = snapshot.summary;
            logger.info("scan cancelled",
                        {{"scope", std::string(rawValue(runScope))},
                         {"groups", decimal(summary.confirmedGroups)},
                         {"issues", decimal(actionableIssueCount(summary))},
                         {"filteredSkipped", decimal(summary.filteredSkippedCount)}});
            break;
        }
        // The message goes to the screen alone; the log and the breadcrumb receive the error kind.
        // No snapshot is built, as the failed state shows none.
        case DuplicateScanStreamEnd::Kind::failed:
            postToMain(this, [this, runID, end, runScope] {
                failDuplicateReviewScan(runID, end.message, end.errorKind, runScope);
            });
            logger.error("scan failed", {{"scope", std::string(rawValue(runScope))},
                                         {"errorKind", end.errorKind}});
            break;
        }
        // Comes after the switch, so access is held until the stream has been read to its end,
        // whichever way it ended.
        if (accessStarted)
            SecurityScopedBookmark::stopAccessing(*root.securityScopedAccessURL);
    });
    return true;
}

// Runs on the main thread when the worker's closing call is delivered. Once it has cleared the run
// ID, progress updates of this run that arrive later are dropped and cannot put the screen back to
// scanning.
void DuplicatesSlice::finishDuplicateReviewScan(const UUID& runID,
                                                DuplicateReviewProgressSnapshot snapshot,
                                                DuplicateReviewScope runScope) {
    if (!isActiveDuplicateScanRun(runID))
        return;
    // Copied first, since the next line moves the snapshot into the state and the breadcrumb still
    // needs the figures.
    const DuplicateReviewSummaryMetrics summary = snapshot.summary;
    setDuplicateReviewScanState({DuplicateReviewScanState::Completed{std::move(snapshot)}});
    if (clearDuplicateScanRun())
        addDuplicateScanBreadcrumb(
            false, "runtime.duplicate_review.scan_finished",
            "Duplicate Review exact-file scan finished",
            {{"scope", std::string(rawValue(runScope))},
             {"groups", decimal(summary.confirmedGroups)},
             {"issues", decimal(actionableIssueCount(summary))},
             {"metadata_entries_scanned", decimal(summary.metadataEntriesScanned)}});
}

// Closes a run whose stream ended as cancelled while its ID was still active. A cancel by the user
// has already set the state and cleared the ID, so this returns at once and neither the state nor
// the breadcrumb is repeated.
void DuplicatesSlice::finishCancelledDuplicateReviewScan(const UUID& runID,
                                                         DuplicateReviewProgressSnapshot snapshot,
                                                         DuplicateReviewScope runScope) {
    if (!isActiveDuplicateScanRun(runID))
        return;
    const DuplicateReviewSummaryMetrics summary = snapshot.summary;
    // The worker's snapshot shows the stages as they stood when the stream ended. Those not
    // finished are marked cancelled before it is shown, so none still looks as if it were running.
    cancelUnfinishedStages(snapshot.stages);
    setDuplicateReviewScanState({DuplicateReviewScanState::Cancelled{std::move(snapshot)}});
    if (clearDuplicateScanRun())
        addDuplicateScanBreadcrumb(
            false, "runtime.duplicate_review.scan_cancelled",
            "Duplicate Review exact-file scan cancelled",
            {{"scope", std::string(rawValue(runScope))},
             {"groups", decimal(summary.confirmedGroups)},
             {"issues", decimal(actionableIssueCount(summary))},
             {"metadata_entries_scanned", decimal(summary.metadataEntriesScanned)}});
}

// Replaces the running state by a failure made of a localized title, the message from the stream
// and a localized recovery hint, in that order. The figures gathered so far are not kept.
void DuplicatesSlice::failDuplicateReviewScan(const UUID& runID, const std::string& message,
                                              const std::string& errorKind,
                                              DuplicateReviewScope runScope) {
    if (!isActiveDuplicateScanRun(runID))
        return;
    LocalizationLookup& lookup = dependencies_.localization;
    setDuplicateReviewScanState({DuplicateReviewScanState::Failed{
        {lookup.localizedString("duplicate_review.error.scan_failed.title",
                                "Duplicate scan failed"),
         message,
         lookup.localizedString("duplicate_review.error.scan_failed.recovery",
                                "Check folder access and run the scan again.")}}});
    if (clearDuplicateScanRun())
        addDuplicateScanBreadcrumb(
            true, "runtime.duplicate_review.scan_failed", "Duplicate Review exact-file scan failed",
            {{"scope", std::string(rawValue(runScope))}, {"error_kind", errorKind}});
}

// Takes effect on screen at once instead of waiting for the worker to notice the stop request. It
// does the work of clearDuplicateScanRun itself, as the worker's own closing call will no longer
// match the active run. Without a running exact-file scan it only logs, so a repeated call does no
// harm.
void DuplicatesSlice::cancelDuplicateReviewScan() {
    const auto* scanning =
        std::get_if<DuplicateReviewScanState::Scanning>(&duplicateReviewScanState_.value);
    if (!scanning) {
        logger_.debug("cancel ignored because no scan is running");
        return;
    }
    logger_.info("cancel requested", {{"scope", std::string(rawValue(duplicateReviewScope_))}});
    if (isDuplicateScanCrashReportingOn()) {
        removeDuplicateScanModeTag();
        addDuplicateScanBreadcrumb(false, "runtime.duplicate_review.scan_cancel_requested",
                                   "Duplicate Review exact-file scan cancellation requested",
                                   {{"scope", std::string(rawValue(duplicateReviewScope_))}});
    }
    if (duplicateReviewScanTask_) {
        duplicateReviewScanTask_->cancel();
        duplicateReviewScanTask_.reset();
    }
    // Must be emptied along with the task. Otherwise a progress update already in the queue would
    // pass the ID check and turn the cancelled state back into a scanning one.
    setDuplicateReviewActiveRunID(std::nullopt);
    // A copy is needed because scanning points into the current state, which the last line of this
    // method replaces. The groups found so far stay visible in the cancelled result.
    DuplicateReviewProgressSnapshot snapshot = scanning->snapshot;
    snapshot.statusMessage = {"duplicate_review.status.cancelled", "Duplicate scan cancelled."};
    cancelUnfinishedStages(snapshot.stages);
    setDuplicateReviewScanState({DuplicateReviewScanState::Cancelled{std::move(snapshot)}});
}

void DuplicatesSlice::showMoreDuplicateReviewGroups() {
    // The change is tried on a copy and published only if the helper reports that it changed
    // something, so a call with nothing more to show sets no new state.
    DuplicateReviewScanState state = duplicateReviewScanState_;
    if (showMoreDuplicateGroups(state, dependencies_.localization))
        setDuplicateReviewScanState(std::move(state));
}

} // namespace kelvane
