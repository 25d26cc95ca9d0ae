// The reports export: writing a report file in the chosen format.

#include "Kelvane/Core/ErrorDescriptionText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/Core/QmlValue.h"
#include "Kelvane/Reports/ReportsSlice.h"
#include "Kelvane/Reports/ReportsSliceParts.h"
#include "Platform/SaveFilePicker.h"
#include "ReportsEngine/ReportExporter.h"
#include "Support/StringFormat.h"

namespace kelvane {

namespace {

// Both views refer to string literals in exportFileType, so copies of this struct stay valid for
// the whole run of the program.
struct ExportFileType {
    std::string_view filterName;
    std::string_view mimeType;
};

// The switch has no default, so a compiler that warns about unhandled enumerators can point here
// when a format is added. A value outside the cases gets empty names from the last return.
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

} // namespace

// ---- Export

std::string ReportsSlice::exportFileName(std::string_view prefix, ReportExportFormat format) const {
    // The cast drops fractions of a second, so two exports within one second suggest the same
    // name.
    const auto seconds = static_cast<std::time_t>(dependencies_.clock().secondsSince1970());
    std::tm local{};
    ::localtime_r(&seconds, &local);
    // The pattern yields eight digits, a hyphen and six digits for a four-digit year: 15
    // characters plus the terminator, well within 32 bytes.
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // The dot is added here and in the picker's filter pattern, so fileExtension has to return the
    // bare extension.
    return fmt::format("{}{}.{}", prefix, stamp, fileExtension(format));
}

std::string ReportsSlice::defaultReportDiffFileName(ReportExportFormat format) const {
    return exportFileName("Kelvane-Diff-", format);
}

std::string ReportsSlice::defaultDuplicateReportFileName(ReportExportFormat format) const {
    return exportFileName("Kelvane-Duplicates-", format);
}

// An empty result means a cancelled, refused or unavailable picker, or a chosen URI with no local
// path. Only the last case fills nonLocalURI, which is how the caller knows that there is
// something to report.
std::optional<std::string>
ReportsSlice::chooseExportDestination(const ExportRequest& request,
                                      std::optional<std::string>& nonLocalURI) {
    // A request that arrives while a picker is still open ends here and looks like a cancel to the
    // caller.
    if (isChoosingExportDestination_ || !dependencies_.saveFilePicker)
        return std::nullopt;
    const ExportFileType type = exportFileType(request.format);
    isChoosingExportDestination_ = true;
    const std::optional<std::string> uri = dependencies_.saveFilePicker->chooseSaveFile(
        {request.title, request.message, request.fileName, std::string(type.filterName),
         fmt::format("*.{}", fileExtension(request.format)), std::string(type.mimeType)});
    // Cleared before the result is examined, so that neither a cancel nor a non-local choice
    // blocks the next export.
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

// Text that matches no format is ignored without an error message.
void ReportsSlice::exportReportDiff(const QString& format) {
    if (const auto parsed = fromRawValue<ReportExportFormat>(format.toStdString()))
        exportReportDiff(*parsed);
}

void ReportsSlice::exportReportDiff(ReportExportFormat format) {
    // Checked before the picker opens, so nobody chooses a destination for a report that does not
    // exist.
    if (!reportDiffResult_) {
        setReportsErrorMessage([=, this] {
            return qText(localized("reports.error.build_diff_before_export",
                                   "Build a diff report before export."));
        });
        return;
    }
    if (isReportExportRunning_)
        return;
    // Shares ownership of the result: the export keeps writing this diff even if the slice
    // replaces reportDiffResult_ while the picker is open or the worker is busy.
    const std::shared_ptr<const ReportDiffResult> diff = reportDiffResult_;
    std::optional<std::string> refused;
    const std::optional<std::string> path = chooseExportDestination(
        {localized("reports.export_panel.title", "Export Report"),
         localized("reports.export_panel.message", "Choose where to save the diff report."),
         defaultReportDiffFileName(format), format},
        refused);
    // The closure holds its own copy of the URI and looks the text up when it runs, not when the
    // destination was refused.
    if (refused)
        setReportsErrorMessage([this, uri = *refused] { return nonLocalDestinationText(uri); });
    // Leaving before any running state is set keeps the outcome and status of the previous export
    // in place after a cancel.
    if (!path)
        return;
    setIsReportExportRunning(true);
    // Clears the error of an earlier attempt; the success branch of finishDiffExport relies on
    // this and does not clear it again.
    setReportsErrorMessage(std::nullopt);
    setReportsExportOutcome(ReportExportOutcome::running);
    setReportsExportStatusMessage([=, this] {
        return qText(formatString(
            localized("reports.export_status.exporting", "Exporting %@ report..."),
            dependencies_.localization.interfaceLocale(), upperCased(rawValue(format))));
    });
    // The write closure runs on the task pool, so it holds copies and does not capture this; the
    // exporter takes its locale here, on the calling thread. The second closure touches the slice
    // and is posted to the main thread.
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
    // Reached for both results, so failed exports are counted as well.
    trackExport(std::string(rawValue(format)), failure.has_value());
    if (failure) {
        // Capturing the reference parameter by copy copies the optional itself, so the closure
        // still owns the failure after this method returns.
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

} // namespace kelvane
