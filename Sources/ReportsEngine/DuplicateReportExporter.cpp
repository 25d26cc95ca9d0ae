/*
 * Turns one report into JSON, Markdown or CSV text and writes it to disk. exportReport asks data
 * for the text, and data hands the Markdown and CSV renderers to the shared exportText as
 * callbacks. Both renderers collect a list of lines that joinedLines makes into one text. Markdown
 * appends its sections in a fixed order and leaves out the comparison when the report has no
 * delta; CSV puts a summary row, location rows and group rows under one shared header. CSV cells
 * stay raw until csvLine quotes them. Nothing is kept between calls.
 */
#include "ReportsEngine/DuplicateReportExporter.h"

#include "DuplicateIndex/DuplicateIndexDiagnostic.h"
#include "ReportsEngine/ReportExportText.h"
#include "Support/AtomicFile.h"
#include "Support/JsonWriter.h"
#include "Support/Paths.h"
#include "Support/StringFormat.h"
#include "Support/Unicode.h"

#include <fmt/format.h>

#include <array>
#include <cmath>
#include <exception>
#include <vector>

namespace kelvane {

namespace {

// The header and the three row builders share this width. Too many values in an initialiser fail
// to compile, but too few silently leave empty cells at the end, so a new column has to be added
// by hand in each builder.
constexpr std::size_t csvColumnCount = 14;
using CsvRow = std::array<std::string, csvColumnCount>;

// Rows match these names by position alone. The three kinds of row are told apart by row_type, and
// cells that do not apply to a kind stay empty.
const CsvRow csvHeader{"row_type",
                       "rank",
                       "key",
                       "groups_count",
                       "files_count",
                       "logical_duplicate_bytes",
                       "logical_reclaimable_bytes",
                       "estimated_physical_savings_bytes",
                       "confidence",
                       "queue_state",
                       "risk_label",
                       "delta_groups",
                       "delta_logical_duplicate_bytes",
                       "delta_estimated_physical_savings_bytes"};

// fmt never consults the C library's locale for integers.
std::string decimalOrEmpty(const std::optional<std::int64_t>& value) {
    // An absent figure gives an empty cell, which keeps it apart from a known 0.
    return value ? decimal(*value) : std::string();
}

// Used for Markdown, where an absent figure is spelled out and a known 0 still reads "0".
std::string decimalOrUnknown(const std::optional<std::int64_t>& value) {
    return value ? decimal(*value) : std::string("unknown");
}

/// "2026-03-01T09:05:07.250Z": UTC, milliseconds floored.
std::string iso8601WithMilliseconds(Date date) {
    // A microsecond of slack keeps the binary error of the double from turning .250 into .249.
    const double totalMilliseconds = std::floor(date.secondsSince1970() * 1000.0 + 1e-3);
    // Flooring, unlike truncation, keeps the remainder within 0 to 999 for dates before 1970: -250
    // ms gives -1 whole second and 750 milliseconds.
    const double wholeSeconds = std::floor(totalMilliseconds / 1000.0);
    const auto milliseconds = static_cast<int>(totalMilliseconds - wholeSeconds * 1000.0);
    std::string text = Date::fromSecondsSince1970(wholeSeconds).iso8601String();
    // Drops the closing "Z" so that the fraction can go in before it: "09:05:07Z" becomes
    // "09:05:07.250Z".
    text.pop_back();
    // Padded to three digits: 7 milliseconds must read ".007", since ".7" would mean 700.
    return text + fmt::format(".{:03}Z", milliseconds);
}

// Each empty string stands for a blank line between the title, the list and the heading.
std::vector<std::string> summaryLines(const DuplicateReport& report) {
    const DuplicateReportSummary& summary = report.summary;
    return {"# Kelvane Duplicate Report",
            "",
            "- Generated: " + iso8601WithMilliseconds(report.generatedAt),
            "- Latest duplicate scan: " + report.latestSession.id.uuidString(),
            "- Root: " + unicode::displayText(report.latestSession.rootPath),
            "- Physical savings: estimates only; unknown when allocated-size, APFS, hard-link, "
            "sparse, cloud, or volume signals are insufficient.",
            "",
            "## Summary",
            "- Duplicate groups: " + decimal(summary.groupsCount),
            "- Duplicate files: " + decimal(summary.filesCount),
            "- Logical duplicate bytes: " + decimal(summary.logicalDuplicateBytes),
            "- Logical reclaimable bytes: " + decimal(summary.logicalReclaimableBytes),
            "- Estimated physical savings bytes: " +
                decimalOrUnknown(summary.savingsEstimate.estimatedPhysicalSavingsBytes),
            "- Physical confidence: " + std::string(rawValue(summary.savingsEstimate.confidence)),
            "- Ignored groups: " + decimal(summary.ignoredGroupsCount)};
}

// The section brings its own leading blank line, so it can be left out without changing its
// neighbours.
void appendDeltaLines(std::vector<std::string>& lines, const DuplicateReportDelta& delta) {
    lines.insert(
        lines.end(),
        {"", "## Latest vs Previous",
         "- Previous duplicate scan: " + delta.previousSessionID.uuidString(),
         "- Groups delta: " + DuplicateReportExporter::signedText(delta.groupsDelta),
         "- Logical duplicate bytes delta: " +
             DuplicateReportExporter::signedText(delta.logicalDuplicateBytesDelta),
         "- Logical reclaimable bytes delta: " +
             DuplicateReportExporter::signedText(delta.logicalReclaimableBytesDelta),
         "- Estimated physical savings delta: " +
             (delta.estimatedPhysicalSavingsDelta
                  ? DuplicateReportExporter::signedText(*delta.estimatedPhysicalSavingsDelta)
                  : std::string("unknown"))});
    // The figure above already reads "unknown" when it is absent; this line adds the cause if one
    // was given.
    if (delta.uncertaintyReason)
        lines.push_back("- Physical delta uncertainty: " + *delta.uncertaintyReason);
}

void appendLocationTable(std::vector<std::string>& lines,
                         const std::vector<DuplicateReportLocation>& locations) {
    // The heading and column rows are written even when there are no locations, which leaves a
    // table without body rows.
    lines.insert(lines.end(), {"", "## Top Duplicate Locations",
                               "| Location | Logical Duplicate Bytes | Groups | Files |",
                               "|---|---:|---:|---:|"});
    for (const DuplicateReportLocation& location : locations)
        lines.push_back(fmt::format(
            "| {} | {} | {} | {} |", DuplicateReportExporter::markdownCell(location.key),
            location.logicalDuplicateBytes, location.groupCount, location.fileCount));
}

void appendGroupTable(std::vector<std::string>& lines,
                      const std::vector<DuplicateReportGroup>& groups) {
    lines.insert(lines.end(),
                 {"", "## Top Duplicate Groups",
                  "| Rank | Members | Logical Reclaimable Bytes | Estimated Physical Savings Bytes "
                  "| Confidence | Queue State | Risk | Primary Location |",
                  "|---:|---:|---:|---:|---|---|---|---|"});
    // A group without a primary location gets an empty last cell here, whereas its CSV row falls
    // back to the group's id.
    for (const DuplicateReportGroup& group : groups)
        lines.push_back(fmt::format(
            "| {} | {} | {} | {} | {} | {} | {} | {} |", group.rank, group.memberCount,
            group.logicalReclaimableBytes,
            decimalOrUnknown(group.savingsEstimate.estimatedPhysicalSavingsBytes),
            rawValue(group.savingsEstimate.confidence), rawValue(group.queueState), group.riskLabel,
            DuplicateReportExporter::markdownCell(group.primaryLocation.value_or(""))));
}

// The key column holds the session's id. Changes are plain decimals without a plus sign, unlike in
// Markdown: a rise of 5 is "5" here and "+5" there. All three change cells are empty when the
// report has no delta; the last is also empty when the delta has no physical figure.
CsvRow summaryRow(const DuplicateReport& report) {
    const DuplicateReportSummary& summary = report.summary;
    const std::optional<DuplicateReportDelta>& delta = report.delta;
    return {"summary",
            "",
            report.latestSession.id.uuidString(),
            decimal(summary.groupsCount),
            decimal(summary.filesCount),
            decimal(summary.logicalDuplicateBytes),
            decimal(summary.logicalReclaimableBytes),
            decimalOrEmpty(summary.savingsEstimate.estimatedPhysicalSavingsBytes),
            std::string(rawValue(summary.savingsEstimate.confidence)),
            "",
            "",
            delta ? decimal(delta->groupsDelta) : "",
            delta ? decimal(delta->logicalDuplicateBytesDelta) : "",
            delta ? decimalOrEmpty(delta->estimatedPhysicalSavingsDelta) : ""};
}

// A location carries no reclaimable or physical figures, so those cells stay empty rather than 0.
CsvRow locationRow(const DuplicateReportLocation& location) {
    return {"location",
            "",
            location.key,
            decimal(location.groupCount),
            decimal(location.fileCount),
            decimal(location.logicalDuplicateBytes),
            "",
            "",
            "",
            "",
            "",
            "",
            "",
            ""};
}

// A group counts as one group and its members as files, so it fits the shared columns. The key is
// a folder path or, without one, an id such as "duplicate-group-3"; two groups in the same folder
// share a key, so rank is what tells them apart.
CsvRow groupRow(const DuplicateReportGroup& group) {
    return {"group",
            decimal(group.rank),
            group.primaryLocation.value_or(group.id),
            "1",
            decimal(group.memberCount),
            decimal(group.logicalDuplicateBytes),
            decimal(group.logicalReclaimableBytes),
            decimalOrEmpty(group.savingsEstimate.estimatedPhysicalSavingsBytes),
            std::string(rawValue(group.savingsEstimate.confidence)),
            std::string(rawValue(group.queueState)),
            group.riskLabel,
            "",
            "",
            ""};
}

// Every cell is quoted, empty ones included, so a comma inside a path cannot start a new column.
std::string csvLine(const CsvRow& row) {
    std::string line;
    for (std::size_t index = 0; index < row.size(); ++index) {
        if (index > 0)
            line += ',';
        line += DuplicateReportExporter::csvField(row[index]);
    }
    return line;
}

} // namespace

// The callbacks render the report that exportText passes them as shown, not the one captured from
// outside, so they must work from their argument alone.
std::string DuplicateReportExporter::data(const DuplicateReport& report,
                                          ReportExportFormat format) {
    return reportexport::exportText(
        report, format, [](const auto& shown) { return markdown(shown); },
        [](const auto& shown) { return csv(shown); });
}

std::string DuplicateReportExporter::markdown(const DuplicateReport& report) {
    std::vector<std::string> lines = summaryLines(report);
    if (report.delta)
        appendDeltaLines(lines, *report.delta);
    appendLocationTable(lines, report.topLocations);
    appendGroupTable(lines, report.topGroups);
    return reportexport::joinedLines(lines);
}

std::string DuplicateReportExporter::csv(const DuplicateReport& report) {
    std::vector<std::string> lines{csvLine(csvHeader), csvLine(summaryRow(report))};
    // The 2 counts the header and summary lines already in the list: 5 locations and 10 groups
    // make room for 17 lines.
    lines.reserve(2 + report.topLocations.size() + report.topGroups.size());
    for (const DuplicateReportLocation& location : report.topLocations)
        lines.push_back(csvLine(locationRow(location)));
    for (const DuplicateReportGroup& group : report.topGroups)
        lines.push_back(csvLine(groupRow(group)));
    return reportexport::joinedLines(lines);
}

void DuplicateReportExporter::exportReport(const DuplicateReport& report, ReportExportFormat format,
                                           const std::string& destination,
                                           const DuplicateReportLogger& logger) {
    // Filled before the attempt, so that success and failure are logged with the same pairs.
    LogMetadata metadata{
        {"format", std::string(rawValue(format))},
        {"destinationParent", std::string(lastPathComponent(parentPath(destination)))}};
    try {
        // The text is complete before the write begins, so a rendering error never touches the
        // destination.
        writeFileAtomically(destination, data(report, format));
    } catch (const std::exception& error) {
        // Logs the kind of error only; its message stays out of the log.
        metadata.emplace("errorKind", duplicateindex::unqualifiedTypeName(error));
        logger.warn("duplicate report export failed", metadata);
        // A bare throw passes on the original exception with its full type; throwing error by name
        // would cut it down to std::exception.
        throw;
    }
    logger.info("duplicate report exported", metadata);
}

std::string DuplicateReportExporter::signedText(std::int64_t value) {
    // The decimal text already carries a minus sign, so only values above 0 need a sign added.
    return value > 0 ? "+" + decimal(value) : decimal(value);
}

std::string DuplicateReportExporter::markdownCell(std::string_view text) {
    const std::string shown = unicode::displayText(text);
    // The innermost call runs first. Backslashes must be doubled before pipes are escaped, or the
    // backslash added for a pipe would be doubled too and the pipe would end the cell. The text
    // a\|b becomes a\\\|b.
    return reportexport::replacingAll(
        reportexport::replacingAll(reportexport::replacingAll(shown, '\\', "\\\\"), '|', "\\|"),
        '\n', " ");
}

std::string DuplicateReportExporter::csvField(std::string_view text) {
    const std::string shown = unicode::displayText(text);
    // The inner quotes are doubled before the outer pair is added, so the outer pair stays single:
    // a"b becomes "a""b". Replacing line feeds keeps a record from spreading over several lines at
    // a path that contains one.
    return "\"" +
           reportexport::replacingAll(reportexport::replacingAll(shown, '"', "\"\""), '\n', " ") +
           "\"";
}

} // namespace kelvane
