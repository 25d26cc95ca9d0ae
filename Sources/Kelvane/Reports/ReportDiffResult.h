#pragma once

#include "ReportsEngine/SnapshotDiffIndex.h"
#include "ReportsEngine/SnapshotDiffReport.h"
#include "ReportsEngine/SnapshotStoreType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

/// Everything a finished comparison publishes at once. Immutable once built, so the main thread
/// and a build in flight may share it.
struct ReportDiffResult {
    SnapshotDiffReport report;
    FootprintEntries baselineEntries;
    FootprintEntries targetEntries;
    /// Both lists above, indexed with the home folder: the kinds (where both sides hold a path,
    /// the target's), the folders some entry lies directly in and each folder's children, which
    /// answer "can this row be drilled into" and every drill-down without walking the lists.
    SnapshotDiffIndex index;
    std::vector<std::string> navigationPath;
    std::vector<SnapshotDiffEntry> visibleEntries;
};

/// What one diff build compares.
struct ReportDiffRequest {
    SnapshotSession baseline;
    SnapshotSession target;
    FootprintEntries baselineEntries;
    FootprintEntries targetEntries;
    std::int64_t minimumDeltaBytes = 0;
    std::int64_t rowLimit = 0;
    /// The breadcrumb of the comparison shown so far, kept as far as it still exists.
    std::vector<std::string> previousNavigationPath;
    /// Expands a leading "~" of a path.
    std::string homeDirectory;
};

/// The diff, the kinds, the parents index and the rows of the kept level. Pure; any thread.
ReportDiffResult buildReportDiffResult(const ReportDiffRequest& request);

/// The bounds a build applies to the two filters: the minimum change in mebibytes as bytes
/// (never below 0), and the row limit clamped to 20…2000.
std::int64_t reportMinimumDeltaBytes(std::int64_t minimumDeltaMB);
std::int64_t reportRowLimit(std::int64_t diffLimit);

/// The parent of a standardised path: "/" for the root and for a name right below it.
std::string reportParentPath(std::string_view standardizedPath);

/// The standardised root followed by the elements of `path` after its first, as long as each is
/// a folder of `paths` right below the element before it.
std::vector<std::string> validatedReportNavigationPath(const std::vector<std::string>& path,
                                                       std::string_view rootPath,
                                                       const SnapshotDiffIndex& paths,
                                                       std::string_view homeDirectory);

/// The folder a row stands for: its own path, or for a direct-files row the folder whose files
/// it sums.
std::string reportEntryFolderPath(std::string_view standardizedPath,
                                  SnapshotFootprintEntryKind kind);

} // namespace kelvane
