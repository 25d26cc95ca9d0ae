#include "DuplicateEngine/DuplicateFolderSubtreeQueries.h"

#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"
#include "Support/Paths.h"

#include <algorithm>

namespace kelvane::duplicateengine {

namespace {

std::int64_t countAtStandardizedPath(const StringKeyedMap<std::int64_t>& counts,
                                     std::string_view folder) {
    const auto found = counts.find(standardizedFilePath(folder));
    return found == counts.end() ? 0 : found->second;
}

template <typename Value>
std::vector<Value> slice(const std::vector<Value>& values, PathIndexRange range) {
    return {values.begin() + static_cast<std::ptrdiff_t>(range.lower),
            values.begin() + static_cast<std::ptrdiff_t>(range.upper)};
}

std::vector<std::string> descendantPaths(const std::vector<std::string>& sortedPaths,
                                         std::string_view folder) {
    return slice(sortedPaths, descendantPathRange(sortedPaths, folder));
}

} // namespace

std::int64_t structuralUnprovenCount(const DuplicateFolderSubtreeIndex& index,
                                     std::string_view folder) {
    return countAtStandardizedPath(index.structuralUnprovenCountsByFolder, folder);
}

std::int64_t excludedMetadataCount(const DuplicateFolderSubtreeIndex& index,
                                   std::string_view folder) {
    return countAtStandardizedPath(index.excludedMetadataCountsByFolder, folder);
}

std::span<const DuplicateFileRecord> descendantFileSpan(const DuplicateFolderSubtreeIndex& index,
                                                        std::string_view folder) {
    const PathIndexRange range = descendantPathRange(index.filePaths, folder);
    return std::span(index.snapshot.fileRecords).subspan(range.lower, range.size());
}

std::vector<DuplicateFileRecord> descendantFiles(const DuplicateFolderSubtreeIndex& index,
                                                 std::string_view folder) {
    const std::span<const DuplicateFileRecord> files = descendantFileSpan(index, folder);
    return {files.begin(), files.end()};
}

std::vector<std::string> descendantFolderPaths(const DuplicateFolderSubtreeIndex& index,
                                               std::string_view folder) {
    return descendantPaths(index.snapshot.folderPaths, folder);
}

std::vector<std::string> descendantPackageBoundaryPaths(const DuplicateFolderSubtreeIndex& index,
                                                        std::string_view folder) {
    return descendantPaths(index.snapshot.packageBoundaryPaths, folder);
}

std::vector<DuplicateFolderCanonicalEntry>
structuralEntries(const DuplicateFolderSubtreeIndex& index, std::string_view folder,
                  StructuralQuery query) {
    const bool folders = query == StructuralQuery::folders;
    const std::vector<std::string> paths = folders ? descendantFolderPaths(index, folder)
                                                   : descendantPackageBoundaryPaths(index, folder);
    const DuplicateFolderEntryKind kind =
        folders ? DuplicateFolderEntryKind::directory : DuplicateFolderEntryKind::packageBoundary;
    std::vector<DuplicateFolderCanonicalEntry> entries;
    entries.reserve(paths.size());
    for (const std::string& path : paths)
        if (std::optional<std::string> relative = folderRelativePath(path, folder))
            entries.emplace_back(std::move(*relative), kind, std::nullopt, std::nullopt);
    return entries;
}

std::vector<DuplicateFileRecord> descendantFileRecords(const std::vector<std::string>& folders,
                                                       const DuplicateFolderSubtreeIndex& index) {
    std::vector<PathIndexRange> ranges;
    for (const std::string& folder : folders)
        if (const PathIndexRange range = descendantPathRange(index.filePaths, folder);
            !range.empty())
            ranges.push_back(range);
    std::sort(ranges.begin(), ranges.end(),
              [](const PathIndexRange& lhs, const PathIndexRange& rhs) {
                  return lhs.lower != rhs.lower ? lhs.lower < rhs.lower : lhs.upper < rhs.upper;
              });
    std::vector<PathIndexRange> merged;
    for (const PathIndexRange& range : ranges) {
        if (!merged.empty() && range.lower <= merged.back().upper)
            merged.back().upper = std::max(merged.back().upper, range.upper);
        else
            merged.push_back(range);
    }
    std::size_t total = 0;
    for (const PathIndexRange& range : merged)
        total += range.size();
    std::vector<DuplicateFileRecord> records;
    records.reserve(total);
    for (const PathIndexRange& range : merged)
        records.insert(
            records.end(),
            index.snapshot.fileRecords.begin() + static_cast<std::ptrdiff_t>(range.lower),
            index.snapshot.fileRecords.begin() + static_cast<std::ptrdiff_t>(range.upper));
    return records;
}

} // namespace kelvane::duplicateengine
