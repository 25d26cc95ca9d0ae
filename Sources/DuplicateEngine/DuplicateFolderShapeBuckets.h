#pragma once

#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "DuplicateEngine/DuplicateScanLogger.h"
#include "Support/Hashing.h"

#include <cstdint>
#include <string>
#include <vector>

// The cheapest filter of a folder scan: only folders whose shape another folder shares can be
// duplicates, so only their files are hashed at all.
namespace kelvane::duplicateengine {

struct ShapeBuckets {
    /// Every folder that could be compared, with its shape digest.
    StringKeyedMap<std::string> folderShapes;
    /// The folders whose digest another folder shares, ascending.
    std::vector<std::string> shapeCandidateFolders;
    std::int64_t nonEmptyFolderShapes = 0;
    std::int64_t uniqueShapeDropCount = 0;

    std::int64_t shapeCandidateCount() const {
        return static_cast<std::int64_t>(shapeCandidateFolders.size());
    }
};

/// Buckets every folder of the index but the root by shape. A folder with an unproven entry
/// below it, without files or without digest cannot be compared and is left out.
ShapeBuckets resolveShapeBuckets(const DuplicateFolderSubtreeIndex& index);

/// The stage's progress: every comparable folder scanned and completed.
DuplicateFolderScanProgress shapeBucketingProgress(const ShapeBuckets& buckets);

/// "folder shape buckets resolved" at debug level; `folderCount` is the number of folders the
/// metadata walk found.
void logShapeBucketsResolved(const DuplicateScanLogger& logger, std::int64_t folderCount,
                             const ShapeBuckets& buckets);

} // namespace kelvane::duplicateengine
