// The reports snapshot capture: saving the current scan as a snapshot and its status.

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/Reports/ReportsSliceParts.h"
#include "Kelvane/Reports/SessionDisplayLabel.h"
#include "Kelvane/ScanPipeline/DiskMapDiagnostics.h"
#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "ReportsEngine/SnapshotSelectionResolver.h"

namespace kelvane {

namespace {

// The message is text, not a format: a "%" in it stays as it is.
std::string replacingPlaceholder(std::string text, std::string_view replacement) {
    // Each search resumes after the text just inserted, so a "%@" inside the replacement is kept
    // and cannot make the loop run for ever. With "A %@ B %@" and the replacement "x%@", the first
    // match is at 2, the next search starts at 2 + 3 = 5, and the result is "A x%@ B x%@".
    static constexpr std::string_view placeholder = "%@";
    for (std::size_t position = text.find(placeholder); position != std::string::npos;
         position = text.find(placeholder, position + replacement.size())) {
        text.replace(position, placeholder.size(), replacement);
    }
    return text;
}

} // namespace

// ---- Capture

void ReportsSlice::captureReportSnapshot() {
    // A diff still being built would publish its own status and rows over the messages of this
    // capture, so it is dropped first.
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
    // The status query runs in a task that works on its own copy of the session and its own store
    // handle. The answer returns through postToMain, because answerPreparedStatus changes the
    // state of the slice.
    runTask([this, prepared = dependencies_.preparedSnapshotStore,
             session = *latest](std::stop_token stopToken) {
        const PreparedSnapshotStatus status = prepared->status(session.id);
        std::optional<std::string> entriesFile;
        // The path is asked for only in the ready state. In the other states it stays empty, and
        // answerPreparedStatus looks at it only for ready.
        if (status.statusCase() == PreparedSnapshotStatus::Case::ready)
            entriesFile = prepared->entriesFileURL(session.id);
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, session, status, entriesFile] {
            answerPreparedStatus(session, status, entriesFile);
        });
    });
}

// Turns the store's answer into one of three outcomes: the capture starts at once, it is queued
// until the preparation ends, or it fails with a message.
void ReportsSlice::answerPreparedStatus(const ScanSession& session,
                                        const PreparedSnapshotStatus& status,
                                        const std::optional<std::string>& entriesFile) {
    using Case = PreparedSnapshotStatus::Case;
    switch (status.statusCase()) {
    case Case::failed:
        failPreparedCapture(status.message());
        return;
    case Case::preparing:
        queueCapture(session);
        return;
    case Case::unavailable: {
        // The latest session is read again because another scan may have finished while the query
        // ran. If session A was asked about and B is now the latest, post-processing belongs to B,
        // so waiting for A would be pointless and the capture fails instead.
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
        // Ready without a path is possible, since status and path come from two separate calls to
        // the store. It gets its own message here, and the dereference further down depends on
        // this check.
        if (!entriesFile) {
            failCapture([=, this] {
                return qText(localized("reports.snapshot.prepared_file_missing",
                                       "Prepared snapshot data is missing. Wait for "
                                       "post-processing to finish or retry the scan."));
            });
            return;
        }
        // Clearing the queued ID takes this session out of the waiting state, so a late
        // failQueuedSnapshotCapture for it no longer matches and cannot fail the capture that now
        // runs.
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

// Starts no work; it only records which session is waited for. There is room for one ID, so
// queueing another session replaces the earlier one. The capturing flag stays on during the wait
// and goes off when the capture completes or fails.
void ReportsSlice::queueCapture(const ScanSession& session) {
    setIsReportSnapshotCapturing(true);
    setQueuedReportSnapshotSessionID(session.id);
    setReportsErrorMessage(std::nullopt);
    setReportsStatusMessage([=, this] {
        return qText(
            localized("reports.snapshot.preparing", "Preparing scan data for snapshot..."));
    });
}

// An empty optional equals no UUID, so the answer is false for any session when nothing is queued.
bool ReportsSlice::isQueuedReportSnapshotCapture(const UUID& scanSessionID) const {
    return queuedReportSnapshotSessionID_ == scanSessionID;
}

void ReportsSlice::capturePreparedReportSnapshot(const ScanSession& session,
                                                 const std::string& entriesFilePath,
                                                 std::int64_t entryCount,
                                                 std::shared_ptr<SnapshotStoreType> snapshotStore) {
    // A steady clock is used because the elapsed time must not jump when the system time is
    // changed.
    const auto startedAt = std::chrono::steady_clock::now();
    printMemoryFootprint("[Snapshot] prepared capture START session=" + session.id.uuidString(),
                         dependencies_.log);
    // The values are matched to the fields by position, so their order must follow the declaration
    // of SnapshotSession. The snapshot gets a random ID of its own next to the scan's ID, which
    // lets one scan be captured more than once.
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
            // The list is read after the save so that it can include the new snapshot. An
            // exception from either call ends in the same failure path.
            store->saveCopyingEntriesFile(captured, entriesFilePath);
            snapshots = store->listSnapshots();
        } catch (...) {
            if (stopToken.stop_requested())
                return;
            // The exception has to be taken here, inside the handler; once the handler is left,
            // std::current_exception would no longer return it.
            postToMain(this, [this, error = std::current_exception()] {
                failReportSnapshotCapture(error);
            });
            return;
        }
        if (stopToken.stop_requested())
            return;
        postToMain(this, [this, snapshots = std::move(snapshots), captured, startedAt] {
            completeReportSnapshotCapture(snapshots, captured);
            // The measured time covers the save, the listing and the update of the slice. The
            // comparison that follows is a separate task and is not waited for.
            const std::chrono::duration<double> elapsed =
                std::chrono::steady_clock::now() - startedAt;
            printMemoryFootprint(
                fmt::format("[Snapshot] prepared capture DONE total={:.2f}s", elapsed.count()),
                dependencies_.log);
        });
    });
}

// The order matters: the list is applied first because the pair is resolved from it, and both
// selections are set before buildReportDiff reads them.
void ReportsSlice::completeReportSnapshotCapture(std::vector<SnapshotSession> snapshots,
                                                 const SnapshotSession& captured) {
    setIsReportSnapshotCapturing(false);
    setQueuedReportSnapshotSessionID(std::nullopt);
    applyReportSnapshots(std::move(snapshots));
    const auto pair =
        SnapshotSelectionResolver::resolvePair(reportSnapshots_.snapshots(), captured.id);
    setSelectedReportTargetSnapshotID(captured.id);
    // Without a pair the baseline is cleared, and buildReportDiff then asks for a selection
    // instead of comparing.
    setSelectedReportBaselineSnapshotID(pair ? pair->baseline : std::nullopt);
    setReportsStatusMessage([this, label = captured.label,
                             entriesCount = captured.footprintEntriesCount] {
        return qText(snapshotCapturedStatusText(dependencies_.localization, label, entriesCount));
    });
    // The callback is optional. It receives a bucket in place of the exact entry count.
    if (dependencies_.trackAnalytics)
        dependencies_.trackAnalytics(
            AnalyticsEvent::reportSnapshotCaptured,
            {{AnalyticsPropertyKey::entriesBucket,
              AnalyticsService::countBucket(captured.footprintEntriesCount)}});
    buildReportDiff();
}

void ReportsSlice::failReportSnapshotCapture(const std::exception_ptr& error) {
    // The capture by value copies the exception pointer, which keeps the exception alive for as
    // long as the message recipe exists.
    failCapture([=, this] {
        return qText(replacingPlaceholder(
            localized("reports.snapshot.capture_failed", "Snapshot capture failed: %@"),
            errorDescriptionText(error, dependencies_.localization)));
    });
}

void ReportsSlice::failQueuedSnapshotCapture(const UUID& scanSessionID,
                                             const QueuedCaptureFailure& failure) {
    // A failure reported for a session that is no longer queued is ignored, so it cannot disturb a
    // newer capture.
    if (isQueuedReportSnapshotCapture(scanSessionID))
        failPreparedCapture(failure);
}

void ReportsSlice::failPreparedCapture(const QueuedCaptureFailure& failure) {
    failCapture([=, this] {
        return qText(replacingPlaceholder(
            localized("reports.snapshot.preparation_failed", "Snapshot preparation failed: %@"),
            queuedCaptureFailureText(failure)));
    });
}

// A keyed text is looked up in the current localization, an exception is described by
// errorDescriptionText, and a plain string is returned as it is. The last line assumes that a
// string is the one remaining alternative; std::get would throw for a further type added to the
// variant.
std::string ReportsSlice::queuedCaptureFailureText(const QueuedCaptureFailure& failure) const {
    if (const auto* text = std::get_if<KeyedText>(&failure))
        return text->in(dependencies_.localization);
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
    // The status line stays general, while the error message set above carries the reason.
    setReportsStatusMessage([=, this] {
        return qText(localized("reports.status.capture_failed", "Snapshot capture failed."));
    });
}

} // namespace kelvane
