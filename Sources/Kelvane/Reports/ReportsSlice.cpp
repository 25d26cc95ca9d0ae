#include "Kelvane/Reports/ReportsSlice.h"

#include "Analytics/AnalyticsEvent.h"
#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/MainThread.h"
#include "Kelvane/Reports/SessionDisplayLabel.h"
#include "Kelvane/ScanPipeline/AnalyticsErrorCategory.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "Platform/SaveFilePicker.h"
#include "ReportsEngine/DuplicateReportBuilder.h"
#include "ReportsEngine/DuplicateReportBuilderError.h"
#include "ReportsEngine/DuplicateReportExporter.h"
#include "ReportsEngine/DuplicateReportLogger.h"
#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "ReportsEngine/ReportExporter.h"
#include "ReportsEngine/SnapshotSelectionResolver.h"
#include "ReportsEngine/SnapshotStoreType.h"
#include "Support/ByteCountFormatter.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/KelvaneError.h"
#include "Support/Paths.h"
#include "Support/RawEnum.h"
#include "Support/StringFormat.h"

#include <fmt/format.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <exception>
#include <utility>
#include <variant>

namespace kelvane {
namespace {

// The message is text, not a format: a "%" in it stays as it is.
std::string replacingPlaceholder(std::string text, std::string_view replacement) {
    static constexpr std::string_view placeholder = "%@";
    for (std::size_t position = text.find(placeholder); position != std::string::npos;
         position = text.find(placeholder, position + replacement.size())) {
        text.replace(position, placeholder.size(), replacement);
    }
    return text;
}

std::string upperCased(std::string_view text) {
    std::string upper(text);
    std::ranges::transform(upper, upper.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return upper;
}

QString qText(const std::string& text) {
    return QString::fromStdString(text);
}

struct ExportFileType {
    std::string_view filterName;
    std::string_view mimeType;
};

ExportFileType exportFileType(ReportExportFormat format) {
    switch (format) {
    case ReportExportFormat::json:
        return {"JSON", "application/json"};
    case ReportExportFormat::markdown:
        return {"Markdown", "text/markdown"};
    case ReportExportFormat::csv:
        return {"CSV", "text/csv"};
    }
    return {};
}

bool pathExists(const std::string& path) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

} // namespace

ReportsSlice::ReportsSlice(Dependencies dependencies, ScanPeer scan, QObject* parent)
    : QObject(parent), reportsStatusMessage_(qText(dependencies.localization.localizedString(
                           "reports.status.idle", "Reports are idle."))),
      duplicateReportStatusMessage_(qText(dependencies.localization.localizedString(
          "reports.duplicates.status.idle", "Duplicate evidence is idle."))),
      dependencies_(std::move(dependencies)), scan_(std::move(scan)) {
    for (auto changed : {&ReportsSlice::selectedReportBaselineSnapshotIDChanged,
                         &ReportsSlice::selectedReportTargetSnapshotIDChanged})
        connect(this, changed, this, &ReportsSlice::refreshChoices);
}

ReportsSlice::~ReportsSlice() {
    stopTasks();
}

template <typename Function>
void ReportsSlice::runTask(Function&& function) {
    std::erase_if(tasks_, [](const TaskHandle<>& task) { return task.isFinished(); });
    tasks_.push_back(dependencies_.taskPool.submit(std::forward<Function>(function)));
}

std::string ReportsSlice::localized(const char* key, const char* englishDefault) const {
    return dependencies_.localization.localizedString(key, englishDefault);
}

std::string ReportsSlice::standardizedReportPath(std::string_view path) const {
    return standardizedPathString(path, dependencies_.homeDirectory);
}

// ---- Snapshot list and selection

std::optional<SnapshotSession>
ReportsSlice::reportSnapshotWithID(const std::optional<UUID>& id) const {
    if (!id)
        return std::nullopt;
    const std::vector<SnapshotSession>& snapshots = reportSnapshots_.snapshots();
    const auto found = std::ranges::find(snapshots, *id, &SnapshotSession::id);
    if (found == snapshots.end())
        return std::nullopt;
    return *found;
}

namespace {

std::optional<UUID> firstComparableSnapshotID(const std::vector<SnapshotSession>& snapshots,
                                              const std::optional<UUID>& excludedID,
                                              const std::string& standardizedRoot,
                                              const ReportsSlice& slice) {
    for (const SnapshotSession& snapshot : snapshots) {
        if (snapshot.id != excludedID &&
            slice.standardizedReportPath(snapshot.rootPath) == standardizedRoot)
            return snapshot.id;
    }
    return std::nullopt;
}

} // namespace

void ReportsSlice::refreshReportSnapshots() {
    cancelReportDiffBuild();
    setIsReportsRefreshing(true);
    setReportsErrorMessage(std::nullopt);
    runTask([this, store = dependencies_.snapshotStore](std::stop_token stopToken) {
        std::vector<SnapshotSession> snapshots = store->listSnapshots();
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, snapshots = std::move(snapshots)]() mutable {
            setIsReportsRefreshing(false);
            const std::size_t count = snapshots.size();
            applyReportSnapshots(std::move(snapshots));
            if (count == 0) {
                setReportsStatusMessage([=, this] {
                    return qText(localized("reports.status.no_snapshots",
                                           "No snapshots yet. Capture one from the latest scan."));
                });
                return;
            }
            setReportsStatusMessage([=, this] {
                return qText(formatString(
                    pluralText(dependencies_.localization, "reports.status.loaded_snapshots",
                               "Loaded {count, plural, =1 {# snapshot} other {# snapshots}}.",
                               static_cast<std::int64_t>(count)),
                    dependencies_.localization.interfaceLocale()));
            });
            buildReportDiff();
        });
    });
}

void ReportsSlice::applyReportSnapshots(std::vector<SnapshotSession> snapshots) {
    reportSnapshots_.setSnapshots(std::move(snapshots));
    const std::vector<SnapshotSession>& newestFirst = reportSnapshots_.snapshots();
    if (newestFirst.empty()) {
        setSelectedReportBaselineSnapshotID(std::nullopt);
        setSelectedReportTargetSnapshotID(std::nullopt);
        clearReportDiff();
        refreshChoices();
        return;
    }
    if (!reportSnapshotWithID(selectedReportBaselineSnapshotID_))
        setSelectedReportBaselineSnapshotID(std::nullopt);
    if (!reportSnapshotWithID(selectedReportTargetSnapshotID_))
        setSelectedReportTargetSnapshotID(std::nullopt);
    if (!selectedReportTargetSnapshotID_) {
        for (const SnapshotSession& snapshot : newestFirst) {
            if (const auto baseline = firstComparableSnapshotID(
                    newestFirst, snapshot.id, standardizedReportPath(snapshot.rootPath), *this)) {
                setSelectedReportTargetSnapshotID(snapshot.id);
                setSelectedReportBaselineSnapshotID(baseline);
                break;
            }
        }
    }
    if (!selectedReportTargetSnapshotID_)
        setSelectedReportTargetSnapshotID(newestFirst.front().id);
    alignReportBaselineWithTarget();
    if (selectedReportBaselineSnapshotID_ &&
        selectedReportBaselineSnapshotID_ == selectedReportTargetSnapshotID_) {
        if (const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_))
            setSelectedReportBaselineSnapshotID(firstComparableSnapshotID(
                newestFirst, target->id, standardizedReportPath(target->rootPath), *this));
    }
    refreshChoices();
}

void ReportsSlice::alignReportBaselineWithTarget() {
    const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
    if (!target)
        return;
    const std::string root = standardizedReportPath(target->rootPath);
    if (const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
        baseline && baseline->id != target->id &&
        standardizedReportPath(baseline->rootPath) == root)
        return;
    setSelectedReportBaselineSnapshotID(
        firstComparableSnapshotID(reportSnapshots_.snapshots(), target->id, root, *this));
}

void ReportsSlice::alignReportTargetWithBaseline() {
    const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
    if (!baseline)
        return;
    const std::string root = standardizedReportPath(baseline->rootPath);
    if (const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
        target && target->id != baseline->id && standardizedReportPath(target->rootPath) == root)
        return;
    setSelectedReportTargetSnapshotID(
        firstComparableSnapshotID(reportSnapshots_.snapshots(), baseline->id, root, *this));
}

bool ReportsSlice::isSelectedReportPairSameRoot() const {
    const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
    const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
    if (!baseline || !target)
        return true;
    return standardizedReportPath(baseline->rootPath) == standardizedReportPath(target->rootPath);
}

bool ReportsSlice::canBuildReportDiff() const {
    return reportSnapshots_.snapshots().size() >= 2 && !isReportsRefreshing_ &&
           !isReportSnapshotCapturing_ && selectedReportBaselineSnapshotID_ &&
           selectedReportTargetSnapshotID_ && isSelectedReportPairSameRoot();
}

void ReportsSlice::refreshChoices() {
    const std::vector<SnapshotSession>& snapshots = reportSnapshots_.snapshots();
    const auto choicesBeside = [&](const std::optional<UUID>& otherID) {
        const auto other = reportSnapshotWithID(otherID);
        if (!other)
            return snapshots;
        const std::string root = standardizedReportPath(other->rootPath);
        std::vector<SnapshotSession> choices;
        for (const SnapshotSession& snapshot : snapshots)
            if (snapshot.id != other->id && standardizedReportPath(snapshot.rootPath) == root)
                choices.push_back(snapshot);
        return choices;
    };
    reportBaselineChoices_.setSnapshots(choicesBeside(selectedReportTargetSnapshotID_));
    reportTargetChoices_.setSnapshots(choicesBeside(selectedReportBaselineSnapshotID_));
}

void ReportsSlice::selectReportBaseline(const std::optional<UUID>& id) {
    setSelectedReportBaselineSnapshotID(id);
    alignReportTargetWithBaseline();
    buildReportDiff();
}

void ReportsSlice::selectReportTarget(const std::optional<UUID>& id) {
    setSelectedReportTargetSnapshotID(id);
    alignReportBaselineWithTarget();
    buildReportDiff();
}

namespace {

std::optional<UUID> idAtRow(const SnapshotSessionListModel& model, int row) {
    const std::vector<SnapshotSession>& snapshots = model.snapshots();
    if (row < 0 || static_cast<std::size_t>(row) >= snapshots.size())
        return std::nullopt;
    return snapshots[static_cast<std::size_t>(row)].id;
}

} // namespace

void ReportsSlice::selectReportBaselineAt(int row) {
    selectReportBaseline(idAtRow(reportSnapshots_, row));
}

void ReportsSlice::selectReportTargetAt(int row) {
    selectReportTarget(idAtRow(reportSnapshots_, row));
}

void ReportsSlice::chooseReportBaselineAt(int choiceRow) {
    selectReportBaseline(idAtRow(reportBaselineChoices_, choiceRow));
}

void ReportsSlice::chooseReportTargetAt(int choiceRow) {
    selectReportTarget(idAtRow(reportTargetChoices_, choiceRow));
}

void ReportsSlice::deleteReportSnapshotWithID(const QString& snapshotID) {
    if (const auto id = UUID::fromString(snapshotID.toStdString()))
        deleteReportSnapshot(*id);
}

void ReportsSlice::deleteReportSnapshot(const UUID& snapshotID) {
    cancelReportDiffBuild();
    setReportsErrorMessage(std::nullopt);
    setReportsStatusMessage(
        [=, this] { return qText(localized("reports.status.deleting", "Deleting snapshot...")); });
    runTask([this, store = dependencies_.snapshotStore, snapshotID](std::stop_token stopToken) {
        std::vector<SnapshotSession> snapshots;
        try {
            store->deleteSnapshot(snapshotID);
            snapshots = store->listSnapshots();
        } catch (...) {
            if (stopToken.stop_requested())
                return;
            postToMain(this, [this, error = std::current_exception()] {
                setReportsErrorMessage([=, this] {
                    return qText(formatString(
                        localized("reports.error.delete_failed", "Snapshot delete failed: %@"),
                        dependencies_.localization.interfaceLocale(),
                        errorDescriptionText(error, dependencies_.localization)));
                });
                setReportsStatusMessage([=, this] {
                    return qText(
                        localized("reports.status.delete_failed", "Snapshot delete failed."));
                });
                if (!reportsDiffRequestID_)
                    setIsReportsRefreshing(false);
            });
            return;
        }
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, snapshots = std::move(snapshots)]() mutable {
            applyReportSnapshots(std::move(snapshots));
            setReportsStatusMessage([=, this] {
                return qText(localized("reports.status.deleted", "Snapshot deleted."));
            });
            buildReportDiff();
        });
    });
}

// ---- Capture

void ReportsSlice::captureReportSnapshot() {
    cancelReportDiffBuild();
    const std::optional<ScanSession> latest = scan_.latestSession();
    if (!latest) {
        setReportsErrorMessage([this] {
            return qText(localized("reports.error.scan_before_capture",
                                   "Run a scan first to capture a snapshot."));
        });
        return;
    }
    setReportsErrorMessage(std::nullopt);
    runTask([this, prepared = dependencies_.preparedSnapshotStore,
             session = *latest](std::stop_token stopToken) {
        const PreparedSnapshotStatus status = prepared->status(session.id);
        std::optional<std::string> entriesFile;
        if (status.statusCase() == PreparedSnapshotStatus::Case::ready)
            entriesFile = prepared->entriesFileURL(session.id);
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, session, status, entriesFile] {
            answerPreparedStatus(session, status, entriesFile);
        });
    });
}

void ReportsSlice::answerPreparedStatus(const ScanSession& session,
                                        const PreparedSnapshotStatus& status,
                                        const std::optional<std::string>& entriesFile) {
    using Case = PreparedSnapshotStatus::Case;
    switch (status.statusCase()) {
    case Case::failed:
        failCapture([=, this] {
            return qText(replacingPlaceholder(
                localized("reports.snapshot.preparation_failed", "Snapshot preparation failed: %@"),
                status.message()));
        });
        return;
    case Case::preparing:
        queueCapture(session);
        return;
    case Case::unavailable: {
        const std::optional<ScanSession> latest = scan_.latestSession();
        if (latest && latest->id == session.id && scan_.isScanPostProcessing()) {
            queueCapture(session);
            return;
        }
        failCapture([=, this] {
            return qText(
                localized("reports.snapshot.not_ready",
                          "Snapshot data is not ready yet. Wait for post-processing to finish."));
        });
        return;
    }
    case Case::ready:
        if (!entriesFile) {
            failCapture([=, this] {
                return qText(localized("reports.snapshot.prepared_file_missing",
                                       "Prepared snapshot data is missing. Wait for "
                                       "post-processing to finish or retry the scan."));
            });
            return;
        }
        setIsReportSnapshotCapturing(true);
        setQueuedReportSnapshotSessionID(std::nullopt);
        setReportsStatusMessage([=, this] {
            return qText(localized("reports.status.capturing", "Capturing snapshot..."));
        });
        capturePreparedReportSnapshot(session, *entriesFile, status.entryCount(),
                                      dependencies_.snapshotStore);
        return;
    }
}

void ReportsSlice::queueCapture(const ScanSession& session) {
    setIsReportSnapshotCapturing(true);
    setQueuedReportSnapshotSessionID(session.id);
    setReportsErrorMessage(std::nullopt);
    setReportsStatusMessage([=, this] {
        return qText(
            localized("reports.snapshot.preparing", "Preparing scan data for snapshot..."));
    });
}

bool ReportsSlice::isQueuedReportSnapshotCapture(const UUID& scanSessionID) const {
    return queuedReportSnapshotSessionID_ == scanSessionID;
}

void ReportsSlice::capturePreparedReportSnapshot(const ScanSession& session,
                                                 const std::string& entriesFilePath,
                                                 std::int64_t entryCount,
                                                 std::shared_ptr<SnapshotStoreType> snapshotStore) {
    const auto startedAt = std::chrono::steady_clock::now();
    printMemoryFootprint("[Snapshot] prepared capture START session=" + session.id.uuidString(),
                         dependencies_.log);
    SnapshotSession captured{
        UUID::random(),
        session.id,
        session.rootPath,
        sessionDisplayLabel(session, dependencies_.localization.interfaceLocale()),
        dependencies_.clock(),
        session.stats.scannedItemsCount,
        session.stats.discoveredBytes,
        entryCount};
    runTask([this, store = std::move(snapshotStore), captured = std::move(captured),
             entriesFilePath, startedAt](std::stop_token stopToken) {
        std::vector<SnapshotSession> snapshots;
        try {
            store->saveCopyingEntriesFile(captured, entriesFilePath);
            snapshots = store->listSnapshots();
        } catch (...) {
            if (stopToken.stop_requested())
                return;
            postToMain(this, [this, error = std::current_exception()] {
                failReportSnapshotCapture(error);
            });
            return;
        }
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, snapshots = std::move(snapshots), captured, startedAt] {
            completeReportSnapshotCapture(snapshots, captured);
            const std::chrono::duration<double> elapsed =
                std::chrono::steady_clock::now() - startedAt;
            printMemoryFootprint(
                fmt::format("[Snapshot] prepared capture DONE total={:.2f}s", elapsed.count()),
                dependencies_.log);
        });
    });
}

void ReportsSlice::completeReportSnapshotCapture(std::vector<SnapshotSession> snapshots,
                                                 const SnapshotSession& captured) {
    setIsReportSnapshotCapturing(false);
    setQueuedReportSnapshotSessionID(std::nullopt);
    applyReportSnapshots(std::move(snapshots));
    const auto pair =
        SnapshotSelectionResolver::resolvePair(reportSnapshots_.snapshots(), captured.id);
    setSelectedReportTargetSnapshotID(captured.id);
    setSelectedReportBaselineSnapshotID(pair ? pair->baseline : std::nullopt);
    setReportsStatusMessage([this, label = captured.label,
                             entriesCount = captured.footprintEntriesCount] {
        return qText(snapshotCapturedStatusText(dependencies_.localization, label, entriesCount));
    });
    if (dependencies_.trackAnalytics)
        dependencies_.trackAnalytics(
            AnalyticsEvent::reportSnapshotCaptured,
            {{AnalyticsPropertyKey::entriesBucket,
              AnalyticsService::countBucket(captured.footprintEntriesCount)}});
    buildReportDiff();
}

void ReportsSlice::failReportSnapshotCapture(const std::exception_ptr& error) {
    failCapture([=, this] {
        return qText(replacingPlaceholder(
            localized("reports.snapshot.capture_failed", "Snapshot capture failed: %@"),
            errorDescriptionText(error, dependencies_.localization)));
    });
}

void ReportsSlice::failQueuedSnapshotCapture(const UUID& scanSessionID,
                                             const QueuedCaptureFailure& failure) {
    if (!isQueuedReportSnapshotCapture(scanSessionID))
        return;
    failCapture([=, this] {
        return qText(replacingPlaceholder(
            localized("reports.snapshot.preparation_failed", "Snapshot preparation failed: %@"),
            queuedCaptureFailureText(failure)));
    });
}

std::string ReportsSlice::queuedCaptureFailureText(const QueuedCaptureFailure& failure) const {
    if (const auto* error = std::get_if<std::exception_ptr>(&failure))
        return errorDescriptionText(*error, dependencies_.localization);
    return std::get<std::string>(failure);
}

// A capture's failure keeps the list, the selection and the comparison; without a build in
// flight nothing else would ever clear the refreshing flag the cancelled build left set.
void ReportsSlice::failCapture(TextRecipe<QString> errorMessage) {
    setIsReportSnapshotCapturing(false);
    setQueuedReportSnapshotSessionID(std::nullopt);
    if (!reportsDiffRequestID_)
        setIsReportsRefreshing(false);
    setReportsErrorMessage(std::move(errorMessage));
    setReportsStatusMessage([=, this] {
        return qText(localized("reports.status.capture_failed", "Snapshot capture failed."));
    });
}

// ---- Comparison

void ReportsSlice::cancelReportDiffBuild() {
    if (reportsDiffTask_) {
        reportsDiffTask_->cancel();
        reportsDiffTask_.reset();
    }
    setReportsDiffRequestID(std::nullopt);
}

void ReportsSlice::clearReportDiff() {
    setIsReportsRefreshing(false);
    setReportDiffResult(nullptr);
    setReportVisibleEntries({});
    setReportDiffNavigationPath({});
}

void ReportsSlice::buildReportDiff() {
    cancelReportDiffBuild();
    setReportsErrorMessage(std::nullopt);
    const auto refuse = [this](const char* key, const char* englishDefault) {
        clearReportDiff();
        setReportsStatusMessage([=, this] { return qText(localized(key, englishDefault)); });
    };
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
    const auto baseline = reportSnapshotWithID(selectedReportBaselineSnapshotID_);
    const auto target = reportSnapshotWithID(selectedReportTargetSnapshotID_);
    if (!baseline || !target) {
        refuse("reports.status.selected_unavailable", "Selected snapshots are unavailable.");
        return;
    }
    if (standardizedReportPath(baseline->rootPath) != standardizedReportPath(target->rootPath)) {
        refuse("reports.diff.same_root_required",
               "Select baseline and target snapshots from the same scanned folder.");
        return;
    }
    setIsReportsRefreshing(true);
    setReportsStatusMessage([=, this] {
        return qText(localized("reports.status.building_diff", "Building diff report..."));
    });
    const UUID requestID = UUID::random();
    setReportsDiffRequestID(requestID);
    ReportDiffRequest request{*baseline,
                              *target,
                              nullptr,
                              nullptr,
                              reportMinimumDeltaBytes(reportsMinimumDeltaMB_),
                              reportRowLimit(reportsDiffLimit_),
                              reportDiffNavigationPath_,
                              dependencies_.homeDirectory};
    reportsDiffTask_ = dependencies_.taskPool.submit(
        [this, store = dependencies_.snapshotStore, request = std::move(request),
         requestID](std::stop_token stopToken) mutable {
            request.baselineEntries = store->entries(request.baseline.id);
            request.targetEntries = store->entries(request.target.id);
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
    if (reportsDiffRequestID_ != requestID)
        return;
    setIsReportsRefreshing(false);
    setReportDiffResult(result);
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
        const std::int64_t magnitude = net == INT64_MIN ? INT64_MAX : (net < 0 ? -net : net);
        dependencies_.trackAnalytics(
            AnalyticsEvent::reportDiffBuilt,
            {{AnalyticsPropertyKey::changesBucket, AnalyticsService::countBucket(changeCount)},
             {AnalyticsPropertyKey::netDeltaBucket, AnalyticsService::bytesBucket(magnitude)}});
    }
    reportsDiffTask_.reset();
    setReportsDiffRequestID(std::nullopt);
}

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
        static const SnapshotDiffIndex noPaths;
        setReportDiffNavigationPath(validatedReportNavigationPath(
            navigation,
            reportDiffResult_ ? reportDiffResult_->report.target.rootPath : standardized,
            reportDiffResult_ ? reportDiffResult_->index : noPaths, dependencies_.homeDirectory));
    }
    refreshReportVisibleEntries();
}

void ReportsSlice::navigateReportDiffToLevel(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= reportDiffNavigationPath_.size())
        return;
    navigateReportDiff(reportDiffNavigationPath_[static_cast<std::size_t>(index)]);
}

void ReportsSlice::refreshReportVisibleEntries() {
    if (!reportDiffResult_) {
        setReportVisibleEntries({});
        return;
    }
    const ReportDiffResult& result = *reportDiffResult_;
    setReportDiffNavigationPath(
        validatedReportNavigationPath(reportDiffNavigationPath_, result.report.target.rootPath,
                                      result.index, dependencies_.homeDirectory));
    setReportVisibleEntries(result.index.children(reportDiffNavigationPath_.back(),
                                                  reportMinimumDeltaBytes(reportsMinimumDeltaMB_),
                                                  reportRowLimit(reportsDiffLimit_)));
}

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
    if (!pathExists(path)) {
        setReportsStatusMessage([=, this] {
            return qText(formatString(
                localized("reports.diff.open_in_finder.missing_path", "Path no longer exists: %@"),
                dependencies_.localization.interfaceLocale(), path));
        });
        return false;
    }
    if (dependencies_.revealInFiles)
        dependencies_.revealInFiles(path);
    setReportsStatusMessage([=, this] {
        return qText(formatString(
            localized("reports.diff.open_in_finder.success", "Opened %@ in the file manager."),
            dependencies_.localization.interfaceLocale(), path));
    });
    return true;
}

namespace {

const SnapshotDiffEntry* entryAtRow(const std::vector<SnapshotDiffEntry>& entries, int row) {
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return nullptr;
    return &entries[static_cast<std::size_t>(row)];
}

} // namespace

void ReportsSlice::drillIntoReportDiffEntryAt(int row) {
    if (const SnapshotDiffEntry* entry = entryAtRow(reportVisibleEntries_, row))
        drillIntoReportDiffEntry(SnapshotDiffEntry(*entry));
}

void ReportsSlice::openReportDiffEntryInFilesAt(int row) {
    if (const SnapshotDiffEntry* entry = entryAtRow(reportVisibleEntries_, row))
        openReportDiffEntryInFiles(*entry);
}

std::string ReportsSlice::reportDiffDisplayName(const std::string& path) const {
    const std::string standardized = standardizedReportPath(path);
    if (reportDiffResult_) {
        if (reportDiffResult_->index.kind(standardized) == SnapshotFootprintEntryKind::directFiles)
            return localized("reports.diff.direct_files.title", "Direct files");
    }
    const std::string_view name = lastPathComponent(standardized);
    return name.empty() ? standardized : std::string(name);
}

// ---- Export

std::string ReportsSlice::exportFileName(std::string_view prefix, ReportExportFormat format) const {
    const auto seconds = static_cast<std::time_t>(dependencies_.clock().secondsSince1970());
    std::tm local{};
    ::localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return fmt::format("{}{}.{}", prefix, stamp, fileExtension(format));
}

std::string ReportsSlice::defaultReportDiffFileName(ReportExportFormat format) const {
    return exportFileName("Kelvane-Diff-", format);
}

std::string ReportsSlice::defaultDuplicateReportFileName(ReportExportFormat format) const {
    return exportFileName("Kelvane-Duplicates-", format);
}

std::optional<std::string>
ReportsSlice::chooseExportDestination(const ExportRequest& request,
                                      std::optional<std::string>& nonLocalURI) {
    if (isChoosingExportDestination_ || !dependencies_.saveFilePicker)
        return std::nullopt;
    const ExportFileType type = exportFileType(request.format);
    isChoosingExportDestination_ = true;
    const std::optional<std::string> uri = dependencies_.saveFilePicker->chooseSaveFile(
        {request.title, request.message, request.fileName, std::string(type.filterName),
         fmt::format("*.{}", fileExtension(request.format)), std::string(type.mimeType)});
    isChoosingExportDestination_ = false;
    if (!uri)
        return std::nullopt;
    std::optional<std::string> path = localPathOfFileUri(*uri);
    if (!path)
        nonLocalURI = *uri;
    return path;
}

QString ReportsSlice::nonLocalDestinationText(const std::string& uri) {
    return qText(
        formatString(localized("reports.export_error.not_local_file",
                               "The chosen destination is not a file on this computer: %@"),
                     dependencies_.localization.interfaceLocale(), uri));
}

void ReportsSlice::exportReportDiff(const QString& format) {
    if (const auto parsed = fromRawValue<ReportExportFormat>(format.toStdString()))
        exportReportDiff(*parsed);
}

void ReportsSlice::exportReportDiff(ReportExportFormat format) {
    if (!reportDiffResult_) {
        setReportsErrorMessage([=, this] {
            return qText(localized("reports.error.build_diff_before_export",
                                   "Build a diff report before export."));
        });
        return;
    }
    if (isReportExportRunning_)
        return;
    const std::shared_ptr<const ReportDiffResult> diff = reportDiffResult_;
    std::optional<std::string> refused;
    const std::optional<std::string> path = chooseExportDestination(
        {localized("reports.export_panel.title", "Export Report"),
         localized("reports.export_panel.message", "Choose where to save the diff report."),
         defaultReportDiffFileName(format), format},
        refused);
    if (refused)
        setReportsErrorMessage([this, uri = *refused] { return nonLocalDestinationText(uri); });
    if (!path)
        return;
    setIsReportExportRunning(true);
    setReportsErrorMessage(std::nullopt);
    setReportsExportOutcome(ReportExportOutcome::running);
    setReportsExportStatusMessage([=, this] {
        return qText(formatString(
            localized("reports.export_status.exporting", "Exporting %@ report..."),
            dependencies_.localization.interfaceLocale(), upperCased(rawValue(format))));
    });
    runExportWrite(
        [diff, format, path = *path,
         exporter = ReportExporter(dependencies_.localization.interfaceLocale())] {
            exporter.write(diff->report, format, path);
        },
        [this, format, path = *path](const std::optional<ExportFailure>& failure) {
            finishDiffExport(format, path, failure);
        });
}

void ReportsSlice::finishDiffExport(ReportExportFormat format, const std::string& path,
                                    const std::optional<ExportFailure>& failure) {
    setIsReportExportRunning(false);
    trackExport(std::string(rawValue(format)), failure.has_value());
    if (failure) {
        setReportsErrorMessage([=, this] {
            return qText(formatString(
                localized("reports.export_error.failed_with_reason", "Report export failed: %@"),
                dependencies_.localization.interfaceLocale(),
                errorDescriptionText(failure->error, dependencies_.localization)));
        });
        setReportsExportOutcome(ReportExportOutcome::failed);
        setReportsExportStatusMessage([=, this] {
            return qText(localized("reports.export_status.failed", "Report export failed."));
        });
        return;
    }
    setReportsExportOutcome(ReportExportOutcome::exported);
    setReportsExportStatusMessage([=, this] {
        return qText(formatString(
            localized("reports.export_status.exported_to_path", "Report exported to %@."),
            dependencies_.localization.interfaceLocale(), path));
    });
}

// ---- Duplicate evidence

void ReportsSlice::refreshDuplicateEvidence() {
    if (isDuplicateReportRefreshing_)
        return;
    setIsDuplicateReportRefreshing(true);
    setDuplicateReportErrorMessage(std::nullopt);
    setDuplicateReportStatusMessage([=, this] {
        return qText(
            localized("reports.duplicates.status.refreshing", "Refreshing duplicate evidence..."));
    });
    dependencies_.duplicateReviewLogger.info("duplicate report refresh started", {});
    runTask([this, index = dependencies_.duplicateIndex, clock = dependencies_.clock,
             environment = dependencies_.environmentVariables,
             log = dependencies_.log](std::stop_token stopToken) {
        const DuplicateReportBuilder builder(
            index, DuplicateReportLogger::fromEnvironment("DuplicateReports.App", environment, log),
            clock);
        std::optional<DuplicateReport> report;
        std::exception_ptr error;
        try {
            report = builder.build(20, 12);
        } catch (...) {
            error = std::current_exception();
        }
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, report = std::move(report), error]() mutable {
            setIsDuplicateReportRefreshing(false);
            if (report) {
                const DuplicateReportSummary& summary = report->summary;
                setDuplicateReportStatusMessage([=, this] {
                    return qText(formatString(
                        pluralText(
                            dependencies_.localization, "reports.duplicates.status.ready",
                            "Duplicate evidence ready: {count, plural, =1 {# group} other {# "
                            "groups}}, %@ logical reclaimable.",
                            summary.groupsCount),
                        dependencies_.localization.interfaceLocale(),
                        fileByteCountFormatter(summary.logicalReclaimableBytes,
                                               dependencies_.localization.interfaceLocale())));
                });
                const auto& physical = summary.savingsEstimate.estimatedPhysicalSavingsBytes;
                dependencies_.duplicateReviewLogger.info(
                    "duplicate report refresh completed",
                    {{"groupCountBucket", AnalyticsService::countBucket(summary.groupsCount)},
                     {"logicalBytesBucket",
                      AnalyticsService::bytesBucket(summary.logicalReclaimableBytes)},
                     {"physicalEstimateBucket",
                      physical ? AnalyticsService::bytesBucket(*physical) : "unknown"}});
                setLatestDuplicateReport(std::move(report));
                return;
            }
            try {
                std::rethrow_exception(error);
            } catch (const DuplicateReportBuilderError&) {
                setLatestDuplicateReport(std::nullopt);
                setDuplicateReportStatusMessage([=, this] {
                    return qText(
                        localized("reports.duplicates.status.no_scans",
                                  "Run Duplicate Review first to create duplicate evidence."));
                });
                dependencies_.duplicateReviewLogger.warn(
                    "duplicate report refresh found no sessions", {});
            } catch (...) {
                setDuplicateReportErrorMessage([=, this] {
                    return qText(
                        formatString(localized("reports.duplicates.error.refresh_failed",
                                               "Duplicate evidence refresh failed: %@"),
                                     dependencies_.localization.interfaceLocale(),
                                     errorDescriptionText(error, dependencies_.localization)));
                });
                setDuplicateReportStatusMessage([=, this] {
                    return qText(localized("reports.duplicates.status.failed",
                                           "Duplicate evidence refresh failed."));
                });
                dependencies_.duplicateReviewLogger.warn(
                    "duplicate report refresh failed",
                    {{"errorKind", analyticsErrorCategory(error)}});
            }
        });
    });
}

void ReportsSlice::exportDuplicateReport(const QString& format) {
    if (const auto parsed = fromRawValue<ReportExportFormat>(format.toStdString()))
        exportDuplicateReport(*parsed);
}

void ReportsSlice::exportDuplicateReport(ReportExportFormat format) {
    if (!latestDuplicateReport_) {
        setDuplicateReportErrorMessage([=, this] {
            return qText(localized("reports.duplicates.error.refresh_before_export",
                                   "Refresh duplicate evidence before export."));
        });
        return;
    }
    if (isDuplicateReportExportRunning_)
        return;
    const DuplicateReport report = *latestDuplicateReport_;
    std::optional<std::string> refused;
    const std::optional<std::string> path = chooseExportDestination(
        {localized("reports.duplicates.export_panel.title", "Export Duplicate Report"),
         localized("reports.duplicates.export_panel.message",
                   "Choose where to save the duplicate evidence report."),
         defaultDuplicateReportFileName(format), format},
        refused);
    if (refused)
        setDuplicateReportErrorMessage(
            [this, uri = *refused] { return nonLocalDestinationText(uri); });
    if (!path)
        return;
    setIsDuplicateReportExportRunning(true);
    setDuplicateReportErrorMessage(std::nullopt);
    setReportsExportOutcome(ReportExportOutcome::running);
    setReportsExportStatusMessage([=, this] {
        return qText(formatString(localized("reports.duplicates.export_status.exporting",
                                            "Exporting %@ duplicate report..."),
                                  dependencies_.localization.interfaceLocale(),
                                  upperCased(rawValue(format))));
    });
    const std::string formatName(rawValue(format));
    dependencies_.duplicateReviewLogger.info("duplicate report export started",
                                             {{"format", formatName}});
    runExportWrite(
        [report, format, path = *path, environment = dependencies_.environmentVariables,
         log = dependencies_.log] {
            DuplicateReportExporter::exportReport(
                report, format, path,
                DuplicateReportLogger::fromEnvironment("DuplicateReports.App", environment, log));
        },
        [this, format, path = *path](const std::optional<ExportFailure>& failure) {
            finishDuplicateExport(format, path, failure);
        });
}

void ReportsSlice::finishDuplicateExport(ReportExportFormat format, const std::string& path,
                                         const std::optional<ExportFailure>& failure) {
    setIsDuplicateReportExportRunning(false);
    const std::string formatName(rawValue(format));
    trackExport("duplicates_" + formatName, failure.has_value());
    if (failure) {
        setDuplicateReportErrorMessage([=, this] {
            return qText(
                formatString(localized("reports.duplicates.export_error.failed_with_reason",
                                       "Duplicate report export failed: %@"),
                             dependencies_.localization.interfaceLocale(),
                             errorDescriptionText(failure->error, dependencies_.localization)));
        });
        setReportsExportOutcome(ReportExportOutcome::failed);
        setReportsExportStatusMessage([=, this] {
            return qText(localized("reports.duplicates.export_status.failed",
                                   "Duplicate report export failed."));
        });
        dependencies_.duplicateReviewLogger.warn(
            "duplicate report export failed",
            {{"format", formatName}, {"result", "failed"}, {"errorKind", failure->errorKind}});
        return;
    }
    setReportsExportOutcome(ReportExportOutcome::exported);
    setReportsExportStatusMessage([=, this] {
        return qText(formatString(localized("reports.duplicates.export_status.exported_to_path",
                                            "Duplicate report exported to %@."),
                                  dependencies_.localization.interfaceLocale(), path));
    });
    dependencies_.duplicateReviewLogger.info("duplicate report export completed",
                                             {{"format", formatName}, {"result", "success"}});
}

template <typename Write, typename Finish>
void ReportsSlice::runExportWrite(Write write, Finish finish) {
    runTask([this, write = std::move(write), finish = std::move(finish)](std::stop_token) {
        std::optional<ExportFailure> failure;
        try {
            write();
        } catch (...) {
            failure = ExportFailure{std::current_exception(),
                                    analyticsErrorCategory(std::current_exception())};
        }
        postToMain(this, [finish, failure] { finish(failure); });
    });
}

void ReportsSlice::trackExport(const std::string& formatValue, bool failed) {
    if (dependencies_.trackAnalytics)
        dependencies_.trackAnalytics(
            AnalyticsEvent::reportExported,
            {{AnalyticsPropertyKey::format, formatValue},
             {AnalyticsPropertyKey::result, std::string(failed ? "failed" : "success")}});
}

void ReportsSlice::stopTasks() {
    if (reportsDiffTask_)
        tasks_.push_back(*reportsDiffTask_);
    for (const TaskHandle<>& task : tasks_)
        task.cancel();
    for (const TaskHandle<>& task : tasks_)
        task.wait();
    tasks_.clear();
    reportsDiffTask_.reset();
}

} // namespace kelvane
