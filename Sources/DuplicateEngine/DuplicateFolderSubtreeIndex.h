#pragma once

#include "DuplicateEngine/DuplicateCacheTelemetry.h"
#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFileRecord.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateFolderTreeSnapshot.h"
#include "DuplicateIndex/DuplicateHashRecord.h"
#include "Support/Hashing.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kelvane {

/// A folder tree ready for comparison: the snapshot normalised, and per folder its shape digest
/// and what lies below it. Every path is standardised, and every list is in byte order, so the
/// paths below a folder are one contiguous range whatever bytes their names hold. Not compared,
/// not encoded.
struct DuplicateFolderSubtreeIndex {
    /// Root standardised; folders with the root, each once; records, packages and unproven paths
    /// sorted, each path once; the excluded-noise counts as given.
    DuplicateFolderTreeSnapshot snapshot;
    /// The path of each record of `snapshot.fileRecords`, in the same order.
    std::vector<std::string> filePaths;
    /// Every folder's shape digest.
    StringKeyedMap<std::string> shapeDigestsByFolder;
    /// Every folder's number of file records in it and below it.
    StringKeyedMap<std::int64_t> descendantFileCountsByFolder;
    /// Per folder, the unproven paths below it; folders with none have no key.
    StringKeyedMap<std::int64_t> structuralUnprovenCountsByFolder;
    /// Per folder, the metadata-noise entries in it and below it; folders with none have no key.
    StringKeyedMap<std::int64_t> excludedMetadataCountsByFolder;
};

} // namespace kelvane

namespace kelvane::duplicateengine {

/// The half-open positions [lower, upper) of a sorted list.
struct PathIndexRange {
    std::size_t lower = 0;
    std::size_t upper = 0;

    std::size_t size() const { return upper - lower; }
    bool empty() const { return upper == lower; }
    friend bool operator==(const PathIndexRange&, const PathIndexRange&) = default;
};

/// Normalises the snapshot, links every entry to the folder holding it (an entry whose folder is
/// not in the tree belongs to none), digests every folder's shape bottom up, and carries the
/// unproven and excluded-noise counts up to the root.
DuplicateFolderSubtreeIndex
buildSubtreeIndex(DuplicateFolderTreeSnapshot snapshot,
                  const DuplicateFolderScanConfiguration& configuration);

/// The positions of the paths strictly below `folder` in `sortedPaths` (byte order): those that
/// begin with the standardised folder and "/". The folder itself and a sibling such as "/a/bc"
/// for "/a/b" are outside, and no name, whatever its bytes, falls beyond the upper end.
PathIndexRange descendantPathRange(const std::vector<std::string>& sortedPaths,
                                   std::string_view folder);

/// The records sorted by `path` as stored (byte order, stable), keeping the first record of
/// each path: a file listed twice is looked up and hashed once.
std::vector<DuplicateFileRecord> uniqueFileRecordsByPath(std::vector<DuplicateFileRecord> records);

/// Counts one hash-cache lookup's misses and stale keys under the scope; hits are counted where
/// they are used.
void recordCacheLookup(
    const std::vector<duplicateindex::DuplicateHashCacheKey>& misses,
    const std::unordered_map<duplicateindex::DuplicateHashCacheKey,
                             std::vector<duplicateindex::DuplicateStaleReason>>& stales,
    DuplicateHashScope scope, DuplicateCacheTelemetry& telemetry);

} // namespace kelvane::duplicateengine
