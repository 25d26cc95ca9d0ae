#include "Kelvane/Reports/ReportDiffResult.h"

#include "ReportsEngine/PreparedSnapshotBuilder.h"
#include "ReportsEngine/SnapshotDiffEngine.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane {
namespace {

std::string standardized(std::string_view path, std::string_view home) {
    if (isStandardizedAbsolutePath(path))
        return std::string(path);
    return standardizedPathString(path, home);
}

void addKinds(const std::vector<SnapshotFootprintEntry>& entries, std::string_view home,
              ReportDiffResult& result) {
    for (const SnapshotFootprintEntry& entry : entries) {
        std::string path = standardized(entry.path, home);
        std::string parent = entry.kind == SnapshotFootprintEntryKind::directFiles
                                 ? reportEntryFolderPath(path, entry.kind)
                                 : reportParentPath(path);
        if (parent != path)
            result.foldersWithChildren.insert(std::move(parent));
        result.kindsByPath.insert_or_assign(std::move(path), entry.kind);
    }
}

} // namespace

std::int64_t reportMinimumDeltaBytes(std::int64_t minimumDeltaMB) {
    constexpr std::int64_t mebibyte = 1'048'576;
    constexpr std::int64_t largestMB = INT64_MAX / mebibyte;
    return std::clamp<std::int64_t>(minimumDeltaMB, 0, largestMB) * mebibyte;
}

std::int64_t reportRowLimit(std::int64_t diffLimit) {
    return std::clamp<std::int64_t>(diffLimit, 20, 2000);
}

std::string reportParentPath(std::string_view standardizedPath) {
    const std::size_t slash = standardizedPath.rfind('/');
    if (slash == std::string_view::npos || slash == 0)
        return "/";
    return std::string(standardizedPath.substr(0, slash));
}

std::string reportEntryFolderPath(std::string_view standardizedPath,
                                  SnapshotFootprintEntryKind kind) {
    if (kind != SnapshotFootprintEntryKind::directFiles)
        return std::string(standardizedPath);
    if (auto folder = PreparedSnapshotBuilder::directFilesParentPath(standardizedPath))
        return *folder;
    return reportParentPath(standardizedPath);
}

std::vector<std::string> validatedReportNavigationPath(const std::vector<std::string>& path,
                                                       std::string_view rootPath,
                                                       const ReportEntryKinds& kinds,
                                                       std::string_view homeDirectory) {
    std::vector<std::string> result{standardized(rootPath, homeDirectory)};
    for (std::size_t index = 1; index < path.size(); ++index) {
        std::string element = standardized(path[index], homeDirectory);
        const auto kind = kinds.find(element);
        if (kind == kinds.end() || kind->second != SnapshotFootprintEntryKind::directory ||
            reportParentPath(element) != result.back())
            break;
        result.push_back(std::move(element));
    }
    return result;
}

ReportDiffResult buildReportDiffResult(const ReportDiffRequest& request) {
    const SnapshotDiffEngine engine;
    ReportDiffResult result;
    result.baselineEntries = request.baselineEntries;
    result.targetEntries = request.targetEntries;
    result.report =
        engine.diff(request.baseline, *request.baselineEntries, request.target,
                    *request.targetEntries, request.minimumDeltaBytes, request.rowLimit);
    addKinds(*request.baselineEntries, request.homeDirectory, result);
    addKinds(*request.targetEntries, request.homeDirectory, result);
    result.navigationPath =
        validatedReportNavigationPath(request.previousNavigationPath, request.target.rootPath,
                                      result.kindsByPath, request.homeDirectory);
    result.visibleEntries = engine.diffChildren(*request.baselineEntries, *request.targetEntries,
                                                result.navigationPath.back(),
                                                request.minimumDeltaBytes, request.rowLimit);
    return result;
}

} // namespace kelvane
