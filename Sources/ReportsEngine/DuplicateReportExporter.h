#pragma once

#include "ReportsEngine/DuplicateReport.h"
#include "ReportsEngine/DuplicateReportLogger.h"
#include "ReportsEngine/ReportExportFormat.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// Writes a duplicate report as JSON (pretty-printed, sorted keys, "\/", ISO 8601 dates in whole
/// seconds), Markdown or CSV, in English. Numbers are plain decimals whatever the process locale.
/// Paths keep their bytes in JSON; Markdown and CSV show bytes that are not UTF-8 as U+FFFD.
/// Texts have no byte-order mark and no line feed after their last line. Stateless; any thread.
class DuplicateReportExporter {
public:
    /// The bytes of the file. Throws JsonEncodingError only for JSON.
    static std::string data(const DuplicateReport& report, ReportExportFormat format);
    static std::string markdown(const DuplicateReport& report);
    static std::string csv(const DuplicateReport& report);
    /// Renders the report and replaces the file at `destination` in one step; its folder must
    /// exist. On failure the file is left as it was and the error is rethrown unchanged. Logs
    /// only the name of the destination's folder, never its path.
    static void exportReport(const DuplicateReport& report, ReportExportFormat format,
                             const std::string& destination, const DuplicateReportLogger& logger);

    /// "+5", "0", "-3".
    static std::string signedText(std::int64_t value);
    /// A Markdown table cell: "\" doubled, "|" escaped, line feeds as spaces.
    static std::string markdownCell(std::string_view text);
    /// A CSV field: quotes doubled, line feeds as spaces, enclosed in quotes.
    static std::string csvField(std::string_view text);
};

} // namespace kelvane
