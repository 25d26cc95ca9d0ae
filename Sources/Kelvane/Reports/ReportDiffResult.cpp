/*
 * Compares two sets of snapshot footprint entries and prepares the report, the navigation path and
 * the rows visible at its end. buildReportDiffResult must create the index first, because the
 * diff, the path validation and the visible rows all query it. The smaller functions bring limits
 * into range and paths into the form being compared.
 */
#include "Kelvane/Reports/ReportDiffResult.h"

#include "ReportsEngine/FootprintPaths.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {
namespace {

std::string standardized(std::string_view path, std::string_view home) {
    if (isStandardizedAbsolutePath(path))
        return std::string(path);
    return standardizedPathString(path, home);
}

} // namespace

std::int64_t reportMinimumDeltaBytes(std::int64_t minimumDeltaMB) {
    constexpr std::int64_t mebibyte = 1'048'576;
    // Capping at 8,796,093,022,207 keeps the multiplication below within 64 bits. Negative input
    // becomes 0, and 5 gives 5,242,880 bytes.
    constexpr std::int64_t largestMB = INT64_MAX / mebibyte;
    return std::clamp<std::int64_t>(minimumDeltaMB, 0, largestMB) * mebibyte;
}

std::int64_t reportRowLimit(std::int64_t diffLimit) {
    return std::clamp<std::int64_t>(diffLimit, 20, 2000);
}

std::string reportParentPath(std::string_view standardizedPath) {
    return std::string(footprint::parentFolder(standardizedPath));
}

std::string reportEntryFolderPath(std::string_view standardizedPath,
                                  SnapshotFootprintEntryKind kind) {
    if (kind != SnapshotFootprintEntryKind::directFiles)
        return std::string(standardizedPath);
    if (const auto folder = footprint::directFilesFolder(standardizedPath))
        return std::string(*folder);
    return reportParentPath(standardizedPath);
}

std::vector<std::string> validatedReportNavigationPath(const std::vector<std::string>& path,
                                                       std::string_view rootPath,
                                                       const SnapshotDiffIndex& paths,
                                                       std::string_view homeDirectory) {
    // The result starts with the target's root, so back() is valid even for an empty path, and the
    // old first element is ignored.
    std::vector<std::string> result{standardized(rootPath, homeDirectory)};
    for (std::size_t index = 1; index < path.size(); ++index) {
        std::string element = standardized(path[index], homeDirectory);
        // Stops at the first element that is no directory in the index or no direct child of the
        // one before: /a, /a/b, /a/x/y is cut to /a, /a/b.
        if (paths.kind(element) != SnapshotFootprintEntryKind::directory ||
            reportParentPath(element) != result.back())
            break;
        result.push_back(std::move(element));
    }
    return result;
}

ReportDiffResult buildReportDiffResult(const ReportDiffRequest& request) {
    ReportDiffResult result;
    result.baselineEntries = request.baselineEntries;
    result.targetEntries = request.targetEntries;
    // Both entry lists are dereferenced here, so the request must supply them.
    result.index =
        SnapshotDiffIndex(*result.baselineEntries, *result.targetEntries, request.homeDirectory);
    result.report = result.index.diff(request.baseline, request.target, request.minimumDeltaBytes,
                                      request.rowLimit);
    result.navigationPath =
        validatedReportNavigationPath(request.previousNavigationPath, request.target.rootPath,
                                      result.index, request.homeDirectory);
    result.visibleEntries = result.index.childrenLeadingToChanges(
        result.navigationPath.back(), request.minimumDeltaBytes, request.rowLimit);
    return result;
}

} // namespace kelvane
