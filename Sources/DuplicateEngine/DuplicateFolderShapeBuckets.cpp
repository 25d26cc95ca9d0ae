/*
 * Groups the comparable folders of a subtree index by shape digest and keeps those whose digest
 * occurs at least twice. The result feeds both the progress values and the debug log line of this
 * stage. The index must be fully built first, because its counts and digests are only read here.
 */
#include "DuplicateEngine/DuplicateFolderShapeBuckets.h"

#include "DuplicateEngine/DuplicateFolderSubtreeQueries.h"

#include <algorithm>

namespace kelvane::duplicateengine {

namespace {

// A missing file count is treated like a count of zero, so the folder is left out.
bool isComparable(const DuplicateFolderSubtreeIndex& index, const std::string& folder) {
    if (structuralUnprovenCount(index, folder) != 0)
        return false;
    const auto count = index.descendantFileCountsByFolder.find(folder);
    return count != index.descendantFileCountsByFolder.end() && count->second > 0 &&
           index.shapeDigestsByFolder.contains(folder);
}

} // namespace

ShapeBuckets resolveShapeBuckets(const DuplicateFolderSubtreeIndex& index) {
    ShapeBuckets buckets;
    StringKeyedMap<std::vector<std::string>> foldersByShape;
    for (const std::string& folder : index.snapshot.folderPaths) {
        if (folder == index.snapshot.rootPath || !isComparable(index, folder))
            continue;
        // The lookup needs no end check because isComparable has just confirmed that the digest
        // exists.
        const std::string& digest = index.shapeDigestsByFolder.find(folder)->second;
        buckets.folderShapes.emplace(folder, digest);
        foldersByShape[digest].push_back(folder);
    }
    buckets.nonEmptyFolderShapes = static_cast<std::int64_t>(buckets.folderShapes.size());
    for (const auto& [digest, folders] : foldersByShape)
        if (folders.size() >= 2)
            buckets.shapeCandidateFolders.insert(buckets.shapeCandidateFolders.end(),
                                                 folders.begin(), folders.end());
    // The groups come out in the map's order, not in path order, so the combined list is sorted.
    std::sort(buckets.shapeCandidateFolders.begin(), buckets.shapeCandidateFolders.end());
    // With folders /r/a and /r/b sharing a digest and /r/c alone, 3 shapes minus 2 candidates
    // leaves 1 drop.
    buckets.uniqueShapeDropCount =
        std::max<std::int64_t>(buckets.nonEmptyFolderShapes - buckets.shapeCandidateCount(), 0);
    return buckets;
}

// For that example the counts are 3 scanned, 2 candidates, 1 dropped and 3 completed.
DuplicateFolderScanProgress shapeBucketingProgress(const ShapeBuckets& buckets) {
    return {DuplicateFolderScanStage::shapeBucketing, buckets.nonEmptyFolderShapes,
            buckets.shapeCandidateCount(), buckets.uniqueShapeDropCount,
            buckets.nonEmptyFolderShapes};
}

void logShapeBucketsResolved(const DuplicateScanLogger& logger, std::int64_t folderCount,
                             const ShapeBuckets& buckets) {
    logger.debug("folder shape buckets resolved",
                 {{"mode", "exact_folder"},
                  {"folderCount", std::to_string(folderCount)},
                  {"nonEmptyFolderShapes", std::to_string(buckets.nonEmptyFolderShapes)},
                  {"shapeCandidateCount", std::to_string(buckets.shapeCandidateCount())},
                  {"uniqueShapeDropCount", std::to_string(buckets.uniqueShapeDropCount)}});
}

} // namespace kelvane::duplicateengine
