/*
 * Turns a diff report into JSON, Markdown or CSV text and can put that text into a file.
 * exportReport picks the form; Markdown and CSV are built as a list of lines that are joined at
 * the end. Markdown sizes go through the locale's byte formatter, while CSV holds plain byte
 * numbers.
 */
#include "ReportsEngine/ReportExporter.h"

#include "ReportsEngine/ReportExportText.h"
#include "Support/AtomicFile.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"
#include "Support/JsonWriter.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace kelvane {

namespace {} // namespace

ReportExporter::ReportExporter(InterfaceLocale locale, std::string timeZoneIdentifier)
    : locale_(std::move(locale)), timeZoneIdentifier_(std::move(timeZoneIdentifier)) {}

std::string ReportExporter::exportReport(const SnapshotDiffReport& report,
                                         ReportExportFormat format) const {
    // Markdown needs the object for its locale and time zone; the CSV form uses neither, so its
    // lambda captures nothing. JSON calls neither of the two.
    return reportexport::exportText(
        report, format, [this](const auto& shown) { return markdown(shown); },
        [](const auto& shown) { return csv(shown); });
}

std::string ReportExporter::markdown(const SnapshotDiffReport& report) const {
    const SnapshotDiffSummary& summary = report.summary;
    std::vector<std::string> lines{
        "# Kelvane Diff Report",
        "",
        "- Generated: " + abbreviatedDateTimeText(report.generatedAt, locale_, timeZoneIdentifier_),
        "- Baseline: " + report.baseline.label,
        "- Target: " + report.target.label,
        "- Root: " + report.target.rootPath,
        "",
        "## Summary",
        fmt::format("- Grown: {}", summary.grownCount),
        fmt::format("- Shrank: {}", summary.shrankCount),
        fmt::format("- New: {}", summary.newCount),
        fmt::format("- Removed: {}", summary.removedCount),
        "- Net delta: " + signedByteCountText(summary.netDeltaBytes),
        "",
        "## Top Changes",
        "| Path | Change | Old | New | Delta |",
        "|---|---:|---:|---:|---:|",
    };
    // Rows are taken in the report's own order: 400 entries give the first 150, 20 give all 20.
    const std::size_t rowCount = std::min(report.entries.size(), markdownRowLimit);
    for (std::size_t index = 0; index < rowCount; ++index) {
        const SnapshotDiffEntry& entry = report.entries[index];
        // A bare "|" would end the table cell, so a|b is written as a\|b.
        lines.push_back(fmt::format(
            "| {} | {} | {} | {} | {} |", reportexport::replacingAll(entry.path, '|', "\\|"),
            rawValue(entry.changeKind), byteCountText(entry.oldBytes),
            byteCountText(entry.newBytes), signedByteCountText(entry.deltaBytes)));
    }
    return reportexport::joinedLines(lines);
}

std::string ReportExporter::csv(const SnapshotDiffReport& report) {
    std::vector<std::string> lines{
        "path,change_kind,old_bytes,new_bytes,delta_bytes,delta_percent"};
    // One more than the entries, for the header line.
    lines.reserve(report.entries.size() + 1);
    for (const SnapshotDiffEntry& entry : report.entries) {
        // fmt writes "." as the decimal point whatever the process locale.
        const std::string percent =
            entry.deltaPercent ? fmt::format("{:.2f}", *entry.deltaPercent) : std::string();
        // Inside the quotes a quote is doubled, so a"b becomes "a""b". An absent percent leaves
        // the last field empty, and the row still has its six fields.
        lines.push_back(fmt::format(
            "\"{}\",{},{},{},{},{}", reportexport::replacingAll(entry.path, '"', "\"\""),
            rawValue(entry.changeKind), entry.oldBytes, entry.newBytes, entry.deltaBytes, percent));
    }
    return reportexport::joinedLines(lines);
}

void ReportExporter::write(const SnapshotDiffReport& report, ReportExportFormat format,
                           const std::string& path) const {
    // The text is complete before the file is touched, so an export that throws leaves the file
    // alone.
    writeFileAtomically(path, exportReport(report, format));
}

std::string ReportExporter::signedByteCountText(std::int64_t bytes) const {
    if (bytes > 0)
        return fmt::format("+{}", byteCountText(bytes));
    // The sign is written here, so the formatter gets the magnitude: -2048 is passed on as 2048.
    if (bytes < 0)
        return fmt::format("-{}", byteCountText(-bytes));
    return byteCountText(0);
}

std::string ReportExporter::byteCountText(std::int64_t bytes) const {
    // A saved report keeps plain spaces for the programs that read it.
    return ByteCountFormatter(locale_, ByteCountSpacing::plain).stringFromByteCount(bytes);
}

} // namespace kelvane
