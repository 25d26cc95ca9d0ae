// The reports duplicate evidence: building and exporting the duplicate report.

#include "Analytics/AnalyticsService.h"
#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/Reports/ReportsSliceParts.h"
#include "ReportsEngine/DuplicateReportBuilder.h"
#include "ReportsEngine/DuplicateReportBuilderError.h"
#include "ReportsEngine/DuplicateReportExporter.h"
#include "Support/ByteCountFormatter.h"
#include "Support/StringFormat.h"

namespace kelvane {

// ---- Duplicate evidence

void ReportsSlice::refreshDuplicateEvidence() {
    // The flag is set before the task starts and cleared in the closure that delivers the result,
    // so a second call in between does nothing.
    if (isDuplicateReportRefreshing_)
        return;
    setIsDuplicateReportRefreshing(true);
    setDuplicateReportErrorMessage(std::nullopt);
    setDuplicateReportStatusMessage([=, this] {
        return qText(
            localized("reports.duplicates.status.refreshing", "Refreshing duplicate evidence..."));
    });
    dependencies_.duplicateReviewLogger.info("duplicate report refresh started", {});
    // The index, clock, environment and log are copied into the task, so the builder does not read
    // the dependencies of the slice from another thread.
    runTask([this, index = dependencies_.duplicateIndex, clock = dependencies_.clock,
             environment = dependencies_.environmentVariables,
             log = dependencies_.log](std::stop_token stopToken) {
        const DuplicateReportBuilder builder(
            index, DuplicateReportLogger::fromEnvironment("DuplicateReports.App", environment, log),
            clock);
        // Exactly one of the two is filled after the build: the report on success, the exception
        // otherwise. The closure below relies on this.
        std::optional<DuplicateReport> report;
        std::exception_ptr error;
        try {
            report = builder.build(20, 12);
        } catch (...) {
            error = std::current_exception();
        }
        if (stopToken.stop_requested())
            return;
        // The closure is mutable because it moves the report on into the slice.
        postToMain(this, [this, report = std::move(report), error]() mutable {
            setIsDuplicateReportRefreshing(false);
            if (report) {
                // This is a reference into the report, but the recipe below captures by value and
                // so holds its own copy of the summary. The message therefore stays valid after
                // the report has been moved away.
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
                // The physical estimate is optional, and a missing one is logged as "unknown" so
                // that it is not mistaken for zero bytes.
                const auto& physical = summary.savingsEstimate.estimatedPhysicalSavingsBytes;
                dependencies_.duplicateReviewLogger.info(
                    "duplicate report refresh completed",
                    {{"groupCountBucket", AnalyticsService::countBucket(summary.groupsCount)},
                     {"logicalBytesBucket",
                      AnalyticsService::bytesBucket(summary.logicalReclaimableBytes)},
                     {"physicalEstimateBucket",
                      physical ? AnalyticsService::bytesBucket(*physical) : "unknown"}});
                // The move comes last because the summary and the physical estimate used above
                // still refer into the report.
                setLatestDuplicateReport(std::move(report));
                return;
            }
            try {
                // Throwing the stored exception again lets the catch clauses sort it by type. The
                // pointer cannot be null here, since a missing report means that the build threw.
                std::rethrow_exception(error);
            } catch (const DuplicateReportBuilderError&) {
                // A builder error is taken to mean that there are no scans to report on, so the
                // old report is dropped and an export is refused until a refresh succeeds. It is
                // shown as a status and not as an error.
                setLatestDuplicateReport(std::nullopt);
                setDuplicateReportStatusMessage([=, this] {
                    return qText(
                        localized("reports.duplicates.status.no_scans",
                                  "Run Duplicate Review first to create duplicate evidence."));
                });
                dependencies_.duplicateReviewLogger.warn(
                    "duplicate report refresh found no sessions", {});
            } catch (...) {
                // With any other error the previous report is kept and can still be exported; only
                // the messages change.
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
                // The log gets the category of the error, while the full description goes to the
                // message.
                dependencies_.duplicateReviewLogger.warn(
                    "duplicate report refresh failed",
                    {{"errorKind", analyticsErrorCategory(error)}});
            }
        });
    });
}

// A name that matches no export format is ignored without a message.
void ReportsSlice::exportDuplicateReport(const QString& format) {
    if (const auto parsed = fromRawValue<ReportExportFormat>(format.toStdString()))
        exportDuplicateReport(*parsed);
}

void ReportsSlice::exportDuplicateReport(ReportExportFormat format) {
    // There must be a report before a destination is asked for, otherwise the user would choose a
    // file for nothing.
    if (!latestDuplicateReport_) {
        setDuplicateReportErrorMessage([=, this] {
            return qText(localized("reports.duplicates.error.refresh_before_export",
                                   "Refresh duplicate evidence before export."));
        });
        return;
    }
    if (isDuplicateReportExportRunning_)
        return;
    // The export works on this copy, so a refresh that finishes meanwhile can replace the latest
    // report without changing what is written.
    const DuplicateReport report = *latestDuplicateReport_;
    // Filled when the chosen destination is refused, which sets a refusal apart from a choice that
    // simply gave no path.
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
    // No path without a refusal ends quietly: no flag, outcome or message has been changed up to
    // this point.
    if (!path)
        return;
    // The running state is set before the write begins, because finishDuplicateExport is what
    // turns it off again.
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
    // The first callable does the writing and holds copies of all it needs, without access to the
    // slice. The second receives the outcome, where an empty failure means success, and updates
    // the state.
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

// Ends the export in both cases. The report itself is left alone, so a failed export can be tried
// again without a refresh.
void ReportsSlice::finishDuplicateExport(ReportExportFormat format, const std::string& path,
                                         const std::optional<ExportFailure>& failure) {
    setIsDuplicateReportExportRunning(false);
    const std::string formatName(rawValue(format));
    // Tracking happens before the branch so that success and failure are both counted. The prefix
    // keeps duplicate exports apart from others with the same format.
    trackExport("duplicates_" + formatName, failure.has_value());
    if (failure) {
        setDuplicateReportErrorMessage([=, this] {
            // The recipe holds a copy of the failure, since the parameter is only a reference and
            // may be gone when the text is made.
            return qText(
                formatString(localized("reports.duplicates.export_error.failed_with_reason",
                                       "Duplicate report export failed: %@"),
                             dependencies_.localization.interfaceLocale(),
                             errorDescriptionText(failure->error, dependencies_.localization)));
        });
        // The outcome is set beside the text so that the state of the export can be read without
        // parsing a message.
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

void ReportsSlice::trackExport(const std::string& formatValue, bool failed) {
    // Analytics are optional; without a callback the export goes on untracked.
    if (dependencies_.trackAnalytics)
        dependencies_.trackAnalytics(
            AnalyticsEvent::reportExported,
            {{AnalyticsPropertyKey::format, formatValue},
             {AnalyticsPropertyKey::result, std::string(failed ? "failed" : "success")}});
}

void ReportsSlice::stopTasks() {
    // The diff task is kept in a member of its own, so it is added to the list to be cancelled and
    // waited for along with the others.
    if (reportsDiffTask_)
        tasks_.push_back(*reportsDiffTask_);
    // Every task in the list is told to stop before the first wait, so they wind down side by side
    // and not one after another.
    for (const TaskHandle<>& task : tasks_)
        task.cancel();
    // The tasks capture this, so the slice has to outlive them; the wait blocks until those in the
    // list have ended.
    for (const TaskHandle<>& task : tasks_)
        task.wait();
    // The handles are dropped only after the waits, because they are needed to wait on.
    tasks_.clear();
    reportsDiffTask_.reset();
}

} // namespace kelvane
