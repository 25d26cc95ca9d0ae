// The reports comparison: the diff between two snapshots, its rows and drill-down.

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/Reports/ReportsSliceParts.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"

#include <sys/stat.h>

namespace kelvane {

namespace {

// lstat looks at the link itself, so a symbolic link whose target is gone still counts as
// existing. Any error from the call gives false, not just a missing file.
bool pathExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

} // namespace

// ---- Comparison

void ReportsSlice::cancelReportDiffBuild() {
    // Cancelling only asks the task to stop and does not wait for it. A result may already be on
    // its way to the main thread; clearing the request ID makes publishReportDiff discard it.
    if (reportsDiffTask_) {
        reportsDiffTask_->cancel();
        reportsDiffTask_.reset();
    }
    setReportsDiffRequestID(std::nullopt);
}

// The navigation path is emptied along with the result, so the next build starts without the
// folders of the old comparison.
void ReportsSlice::clearReportDiff() {
    setIsReportsRefreshing(false);
    setReportDiffResult(nullptr);
    setReportVisibleEntries({});
    setReportDiffNavigationPath({});
}

void ReportsSlice::buildReportDiff() {
    cancelReportDiffBuild();
    setReportsErrorMessage(std::nullopt);
    // Every refusal goes through here, so no rows of an earlier comparison remain beside a message
    // that says there is none. The recipe copies the two pointers and not their characters, so
    // callers must pass string literals or other text that outlives the message.
    const auto refuse = [this](const char* key, const char* englishDefault) {
        clearReportDiff();
        setReportsStatusMessage([=, this] { return qText(localized(key, englishDefault)); });
    };
    // An empty list and an incomplete selection get different messages, because the first calls
    // for a capture and the second for a choice.
    if (!selectedReportBaselineSnapshotID_ || !selectedReportTargetSnapshotID_) {
        if (reportSnapshots_.snapshots().empty())
            refuse("reports.status.no_snapshots",
                   "No snapshots yet. Capture one from the latest scan.");
        else
            refuse("reports.status.select_baseline_target",
                   "Select baseline and target snapshots.");
        return;
    }
    if (selectedReportBaselineSnapshotID_ == selectedReportTargetSnapshotID_) {
        refuse("reports.status.select_different", "Select different snapshots for comparison.");
        return;
    }
    // An ID can be selected although its snapshot is no longer in the list, so both lookups are
    // checked before they are dereferenced.
    const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
    const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
    if (!baseline || !target) {
        refuse("reports.status.selected_unavailable", "Selected snapshots are unavailable.");
        return;
    }
    // Both roots are standardized before the comparison, so that two spellings of one folder are
    // not refused as different folders.
    if (standardizedReportPath(baseline->rootPath) != standardizedReportPath(target->rootPath)) {
        refuse("reports.diff.same_root_required",
               "Select baseline and target snapshots from the same scanned folder.");
        return;
    }
    // The previous result is left in place while the new one is built; publishReportDiff replaces
    // it, and only the refusals above clear it.
    setIsReportsRefreshing(true);
    setReportsStatusMessage([=, this] {
        return qText(localized("reports.status.building_diff", "Building diff report..."));
    });
    // The ID ties the task to this call. A later build stores another ID, so the result of the
    // older one is recognised as outdated even if it arrives last.
    const UUID requestID = UUID::random();
    setReportsDiffRequestID(requestID);
    // The filters, the path and both snapshots are copied now, so changes made during the build do
    // not affect it. The two null pointers are the entry lists, which the task loads itself.
    ReportDiffRequest request{*baseline,
                              *target,
                              nullptr,
                              nullptr,
                              reportMinimumDeltaBytes(reportsMinimumDeltaMB_),
                              reportRowLimit(reportsDiffLimit_),
                              reportDiffNavigationPath_,
                              dependencies_.homeDirectory};
    // The lambda is mutable because it fills in the entry lists of its own request.
    reportsDiffTask_ = dependencies_.taskPool.submit(
        [this, store = dependencies_.snapshotStore, request = std::move(request),
         requestID](std::stop_token stopToken) mutable {
            request.baselineEntries = store->entries(request.baseline.id);
            request.targetEntries = store->entries(request.target.id);
            // Loading the entries may take a while, so the stop request is checked again before
            // the diff is computed.
            if (stopToken.stop_requested())
                return;
            auto result = std::make_shared<const ReportDiffResult>(buildReportDiffResult(request));
            postToMain(this, [this, requestID, result = std::move(result)]() mutable {
                publishReportDiff(requestID, std::move(result));
            });
        });
}

void ReportsSlice::publishReportDiff(const UUID& requestID,
                                     std::shared_ptr<const ReportDiffResult> result) {
    // After a cancel the stored ID is empty and after a newer build it differs. In both cases
    // nothing may be touched, since the state belongs to someone else by then.
    if (reportsDiffRequestID_ != requestID)
        return;
    setIsReportsRefreshing(false);
    setReportDiffResult(result);
    // The builder returns the path it actually used, which can differ from the requested one, so
    // it is stored together with the rows that belong to it.
    setReportDiffNavigationPath(result->navigationPath);
    setReportVisibleEntries(result->visibleEntries);
    const SnapshotDiffReport& report = result->report;
    const auto changeCount = static_cast<std::int64_t>(report.entries.size());
    setReportsStatusMessage([this, changeCount, net = report.summary.netDeltaBytes] {
        return qText(diffReadyStatusText(
            dependencies_.localization, changeCount,
            fileByteCountFormatter(net, dependencies_.localization.interfaceLocale())));
    });
    if (dependencies_.trackAnalytics) {
        const std::int64_t net = report.summary.netDeltaBytes;
        // Negating INT64_MIN would overflow, so it is mapped to INT64_MAX. Other values get their
        // plain magnitude: -5 becomes 5 and 7 stays 7.
        const std::int64_t magnitude = net == INT64_MIN ? INT64_MAX : (net < 0 ? -net : net);
        dependencies_.trackAnalytics(
            AnalyticsEvent::reportDiffBuilt,
            {{AnalyticsPropertyKey::changesBucket, AnalyticsService::countBucket(changeCount)},
             {AnalyticsPropertyKey::netDeltaBucket, AnalyticsService::bytesBucket(magnitude)}});
    }
    // The empty ID tells failCapture that no build is in flight.
    reportsDiffTask_.reset();
    setReportsDiffRequestID(std::nullopt);
}

// Going to a folder that is already in the path cuts off what follows it: from /a, /a/b, /a/b/c a
// call with /a gives just /a. Any other folder is appended and the new path is validated against
// the result.
void ReportsSlice::navigateReportDiff(const std::string& path) {
    if (path.empty())
        return;
    const std::string standardized = standardizedReportPath(path);
    std::vector<std::string> navigation = reportDiffNavigationPath_;
    if (const auto found = std::ranges::find(navigation, standardized); found != navigation.end()) {
        navigation.erase(found + 1, navigation.end());
        setReportDiffNavigationPath(std::move(navigation));
    } else {
        navigation.push_back(standardized);
        // Stands in for the index when there is no result. It is a named object so that the
        // conditional below can yield a reference to either index without a copy.
        static const SnapshotDiffIndex noPaths;
        setReportDiffNavigationPath(validatedReportNavigationPath(
            navigation,
            reportDiffResult_ ? reportDiffResult_->report.target.rootPath : standardized,
            reportDiffResult_ ? reportDiffResult_->index : noPaths, dependencies_.homeDirectory));
    }
    refreshReportVisibleEntries();
}

void ReportsSlice::navigateReportDiffToLevel(int index) {
    // The index comes from outside and may be negative or stale, so a bad level is ignored. The
    // sign is checked before the cast to an unsigned type.
    if (index < 0 || static_cast<std::size_t>(index) >= reportDiffNavigationPath_.size())
        return;
    // The argument refers into the list that navigateReportDiff replaces. That works because the
    // method makes its standardized copy first and does not read the argument afterwards.
    navigateReportDiff(reportDiffNavigationPath_[static_cast<std::size_t>(index)]);
}

void ReportsSlice::refreshReportVisibleEntries() {
    if (!reportDiffResult_) {
        setReportVisibleEntries({});
        return;
    }
    const ReportDiffResult& result = *reportDiffResult_;
    // The path is validated before the rows are fetched, because back() needs at least one element
    // and must name a folder of this result.
    setReportDiffNavigationPath(
        validatedReportNavigationPath(reportDiffNavigationPath_, result.report.target.rootPath,
                                      result.index, dependencies_.homeDirectory));
    // The threshold and the row limit are read afresh, so a changed filter takes effect on the
    // finished diff without a new build.
    setReportVisibleEntries(result.index.childrenLeadingToChanges(
        reportDiffNavigationPath_.back(), reportMinimumDeltaBytes(reportsMinimumDeltaMB_),
        reportRowLimit(reportsDiffLimit_)));
}

// Stricter than drillIntoReportDiffEntry, which accepts any directory: here the directory must
// also hold entries in the index.
bool ReportsSlice::canDrillIntoReportDiffEntry(const SnapshotDiffEntry& entry) const {
    if (!reportDiffResult_)
        return false;
    const std::string path = standardizedReportPath(entry.path);
    return reportDiffResult_->index.kind(path) == SnapshotFootprintEntryKind::directory &&
           reportDiffResult_->index.holdsEntries(path);
}

void ReportsSlice::drillIntoReportDiffEntry(const SnapshotDiffEntry& entry) {
    if (!reportDiffResult_)
        return;
    const std::string path = standardizedReportPath(entry.path);
    if (reportDiffResult_->index.kind(path) == SnapshotFootprintEntryKind::directory)
        navigateReportDiff(path);
}

std::string ReportsSlice::reportDiffFinderPath(const SnapshotDiffEntry& entry) const {
    const std::string path = standardizedReportPath(entry.path);
    // Without a result, or for a path unknown to the index, the kind cannot be told and the path
    // is used unchanged.
    if (!reportDiffResult_)
        return path;
    const auto kind = reportDiffResult_->index.kind(path);
    if (!kind)
        return path;
    return reportEntryFolderPath(path, *kind);
}

bool ReportsSlice::openReportDiffEntryInFiles(const SnapshotDiffEntry& entry) {
    const std::string path = reportDiffFinderPath(entry);
    if (path.empty())
        return false;
    // The check comes before the file manager is called so that a deleted item gets a message of
    // its own.
    if (!pathExists(path)) {
        setReportsStatusMessage([=, this] {
            return qText(formatString(
                localized("reports.diff.open_in_finder.missing_path", "Path no longer exists: %@"),
                dependencies_.localization.interfaceLocale(), path));
        });
        return false;
    }
    // A callback that is not set is treated like one that reports failure.
    if (!dependencies_.revealInFiles || !dependencies_.revealInFiles(path)) {
        setReportsStatusMessage([=, this] {
            return qText(formatString(localized("reports.diff.open_in_finder.failed",
                                                "The file manager could not show %@."),
                                      dependencies_.localization.interfaceLocale(), path));
        });
        return false;
    }
    setReportsStatusMessage([=, this] {
        return qText(formatString(
            localized("reports.diff.open_in_finder.success", "Opened %@ in the file manager."),
            dependencies_.localization.interfaceLocale(), path));
    });
    return true;
}

namespace {

// The pointer refers into the list and is valid only until the list is replaced. A row outside the
// range gives null.
const SnapshotDiffEntry* entryAtRow(const std::vector<SnapshotDiffEntry>& entries, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return nullptr;
    return &entries[static_cast<std::size_t>(row)];
}

} // namespace

void ReportsSlice::drillIntoReportDiffEntryAt(int row) {
    // The entry is copied because drilling replaces reportVisibleEntries_, which would leave a
    // reference into it dangling.
    if (const SnapshotDiffEntry* entry = entryAtRow(reportVisibleEntries_, row))
        drillIntoReportDiffEntry(SnapshotDiffEntry(*entry));
}

bool ReportsSlice::openReportDiffEntryInFilesAt(int row) {
    const SnapshotDiffEntry* entry = entryAtRow(reportVisibleEntries_, row);
    return entry != nullptr && openReportDiffEntryInFiles(*entry);
}

std::string ReportsSlice::reportDiffDisplayName(const std::string& path) const {
    const std::string standardized = standardizedReportPath(path);
    if (reportDiffResult_) {
        // Such a row stands for files and not for a folder of its own, so it shows a label instead
        // of the last part of its path.
        if (reportDiffResult_->index.kind(standardized) == SnapshotFootprintEntryKind::directFiles)
            return localized("reports.diff.direct_files.title", "Direct files");
    }
    const std::string_view name = lastPathComponent(standardized);
    // The view points into the local string, so a copy is returned. If there is no last component,
    // the whole path serves as the name.
    return name.empty() ? standardized : std::string(name);
}

} // namespace kelvane
