#pragma once

#include "ReportsEngine/SnapshotDiffReport.h"
#include "ReportsEngine/SnapshotFootprintEntryKind.h"
#include "ReportsEngine/SnapshotStoreType.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace kelvane {

/// The kind of every path of a comparison, keyed by its standardised path.
using ReportEntryKinds = std::unordered_map<std::string, SnapshotFootprintEntryKind>;

/// Everything a finished comparison publishes at once. Immutable once built, so the main thread
/// and a build in flight may share it.
struct ReportDiffResult {
    SnapshotDiffReport report;
    FootprintEntries baselineEntries;
    FootprintEntries targetEntries;
    /// Where both sides hold a path, the target's kind.
    ReportEntryKinds kindsByPath;
    /// The standardised folders some entry of either side lies directly in (a direct-files row
    /// counting as a child of its folder): what answers "can this row be drilled into" without
    /// walking both lists again.
    std::unordered_set<std::string> foldersWithChildren;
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
/// a folder of `kinds` right below the element before it.
std::vector<std::string> validatedReportNavigationPath(const std::vector<std::string>& path,
                                                       std::string_view rootPath,
                                                       const ReportEntryKinds& kinds,
                                                       std::string_view homeDirectory);

/// The folder a row stands for: its own path, or for a direct-files row the folder whose files
/// it sums.
std::string reportEntryFolderPath(std::string_view standardizedPath,
                                  SnapshotFootprintEntryKind kind);

} // namespace kelvane
