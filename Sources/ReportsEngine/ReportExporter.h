#pragma once

#include "ReportsEngine/ReportExportFormat.h"
#include "ReportsEngine/SnapshotDiffReport.h"
#include "Support/InterfaceLocale.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// Writes a diff report as JSON (the record itself: indented, sorted keys, ISO 8601 dates),
/// Markdown (a fixed English summary and the first 150 changes) or CSV (every change; only the
/// path is quoted, with its quotes doubled). Texts have no byte-order mark and no line break
/// after their last line. Sizes and the date in the Markdown follow `locale` and the time zone
/// (empty: the system's). Immutable; any thread.
class ReportExporter {
public:
    static constexpr std::size_t markdownRowLimit = 150;

    explicit ReportExporter(InterfaceLocale locale, std::string timeZoneIdentifier = {});

    /// The bytes of the export. Throws JsonEncodingError only for JSON, and only for a value
    /// JSON cannot hold (a percent that is not finite).
    std::string exportReport(const SnapshotDiffReport& report, ReportExportFormat format) const;
    std::string markdown(const SnapshotDiffReport& report) const;
    static std::string csv(const SnapshotDiffReport& report);
    /// Exports and replaces the file at `path` whole, or leaves it as it was and throws.
    void write(const SnapshotDiffReport& report, ReportExportFormat format,
               const std::string& path) const;
    /// "+" or "-" and the size of the magnitude; the size of 0 without a sign.
    std::string signedByteCountText(std::int64_t bytes) const;

private:
    std::string byteCountText(std::int64_t bytes) const;

    InterfaceLocale locale_;
    std::string timeZoneIdentifier_;
};

} // namespace kelvane
