#pragma once

#include "DuplicateEngine/DuplicateContentHash.h"
#include "DuplicateEngine/DuplicateFolderScanModel.h"
#include "DuplicateEngine/DuplicateFolderShapeBuckets.h"
#include "DuplicateEngine/DuplicateFolderSubtreeIndex.h"
#include "DuplicateEngine/DuplicateScanLogger.h"
#include "Support/Hashing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The second filter of a folder scan: folders of one shape whose files' sampled slices also agree.
// Only the files of folders that still have a twin after it are read in full.
namespace kelvane::duplicateengine {

/// The digest of everything below a folder (each folder, package boundary and file by its
/// relative path, files with size and partial hash), or none when the folder cannot be signed: it
/// has an unproven entry below it or no file, or a file lacks a partial hash.
std::optional<std::string>
partialContentSignature(std::string_view folder, const DuplicateFolderSubtreeIndex& index,
                        const StringKeyedMap<DuplicateContentHash>& partialHashesByPath,
                        const DuplicateFolderScanConfiguration& configuration);

/// Folders share a bucket when both their shape and their partial content agree.
struct PartialContentBucketKey {
    std::string shapeSignature;
    std::string partialContentSignature;

    friend bool operator==(const PartialContentBucketKey&,
                           const PartialContentBucketKey&) = default;
};

struct PartialContentNarrowing {
    /// The shape candidates whose bucket holds another folder, ascending.
    std::vector<std::string> partialContentCandidateFolders;
    /// Every shape candidate dropped, unsigned or alone in its bucket.
    std::int64_t partialUniqueDropped = 0;
    /// The files of the remaining folders, each once, ascending by path.
    std::vector<DuplicateFileRecord> fullHashCandidateFiles;
};

/// Signs every shape candidate with the partial run's hashes and keeps the folders that share
/// their bucket.
PartialContentNarrowing
narrowByPartialContent(const ShapeBuckets& shapeBuckets, const DuplicateFolderSubtreeIndex& index,
                       const StringKeyedMap<DuplicateContentHash>& partialHashesByPath,
                       const DuplicateFolderScanConfiguration& configuration);

/// "folder partial content narrowing completed" at debug level.
void logPartialContentNarrowing(const DuplicateScanLogger& logger, const ShapeBuckets& shapeBuckets,
                                std::int64_t partialHashCandidateFileCount,
                                const PartialContentNarrowing& narrowing,
                                std::int64_t partialHashFailureCount);

} // namespace kelvane::duplicateengine

template <>
struct std::hash<kelvane::duplicateengine::PartialContentBucketKey> {
    std::size_t
    operator()(const kelvane::duplicateengine::PartialContentBucketKey& key) const noexcept {
        return kelvane::Hasher::of(key.shapeSignature, key.partialContentSignature);
    }
};
