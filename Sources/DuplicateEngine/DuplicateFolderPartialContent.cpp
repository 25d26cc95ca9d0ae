/*
 * Narrows folders of equal shape to those whose partial file hashes agree too, so that full
 * hashing is left for files of folders that may still match. Each candidate gets a signature, a
 * digest over its relative entries, sizes and partial hashes; folders are then grouped by shape
 * and signature, and groups of one are dropped. Signing runs in parallel, while grouping and
 * sorting run afterwards on the calling thread. A folder that cannot be signed takes no further
 * part.
 */
#include "DuplicateEngine/DuplicateFolderPartialContent.h"

#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"
#include "DuplicateEngine/DuplicateFolderSubtreeQueries.h"
#include "DuplicateIndex/ParallelParts.h"

#include <algorithm>
#include <unordered_map>

namespace kelvane::duplicateengine {

namespace {

/// A signature takes some tens of microseconds: fewer folders are not worth a thread.
constexpr std::size_t foldersPerSigningPart = 128;

// Folders and package boundaries carry only a relative path and a kind; size, digest and hashed
// byte count are left empty for them.
void appendStructuralEntries(std::vector<DuplicateFolderPartialContentEntry>& entries,
                             const DuplicateFolderSubtreeIndex& index, std::string_view folder,
                             StructuralQuery query) {
    for (DuplicateFolderCanonicalEntry& entry : structuralEntries(index, folder, query))
        entries.push_back(
            {std::move(entry.relativePath), entry.kind, std::nullopt, std::nullopt, std::nullopt});
}

} // namespace

std::optional<std::string>
partialContentSignature(std::string_view folder, const DuplicateFolderSubtreeIndex& index,
                        const StringKeyedMap<DuplicateContentHash>& partialHashesByPath,
                        const DuplicateFolderScanConfiguration& configuration) {
    // What lies below an unproven path is unknown, so a signature could make two different folders
    // look alike.
    if (structuralUnprovenCount(index, folder) != 0)
        return std::nullopt;
    const std::span<const DuplicateFileRecord> files = descendantFileSpan(index, folder);
    // A tree without files has no hash to compare and gets no signature, so it never becomes a
    // full hash candidate.
    if (files.empty())
        return std::nullopt;
    // The settings that shape the hashes and the tree go into the payload beside the entries, so
    // the digest covers the rules as well as the contents. With a chunk size of 4096, for example,
    // the algorithm text ends in "4096".
    DuplicateFolderPartialContentPayload payload{
        std::string(duplicateFolderPartialContentVersion),
        std::string(duplicateFolderPartialHashAlgorithmPrefix) +
            std::to_string(configuration.partialHashChunkSizeBytes),
        std::string(duplicateFolderPackagePolicyCurrentVersion),
        configuration.packagePolicy,
        configuration.metadataPolicy.version,
        {}};
    appendStructuralEntries(payload.entries, index, folder, StructuralQuery::folders);
    appendStructuralEntries(payload.entries, index, folder, StructuralQuery::packageBoundaries);
    for (const DuplicateFileRecord& file : files) {
        // Paths are taken relative to the folder so that copies in different places agree:
        // "/a/one/x.txt" under "/a/one" and "/b/two/x.txt" under "/b/two" both give "x.txt".
        std::optional<std::string> relative = folderRelativePath(file.path, folder);
        const auto hash = partialHashesByPath.find(file.path);
        // One file without a partial hash voids the whole folder's signature, because leaving the
        // file out could produce a false match. A hash of another scope is refused as well.
        if (!relative || hash == partialHashesByPath.end() ||
            hash->second.scope != DuplicateHashScope::partial)
            return std::nullopt;
        payload.entries.push_back({std::move(*relative), DuplicateFolderEntryKind::file,
                                   std::max<std::int64_t>(file.sizeInBytes, 0),
                                   std::string(hash->second.hexDigest), hash->second.bytesHashed});
    }
    // Entries were appended by kind, so they are brought into one common order before the digest,
    // which would otherwise depend on how they were gathered.
    sortFolderEntries(payload.entries);
    return std::string(DuplicateFolderPayloadDigest::hexDigest(payload));
}

PartialContentNarrowing
narrowByPartialContent(const ShapeBuckets& shapeBuckets, const DuplicateFolderSubtreeIndex& index,
                       const StringKeyedMap<DuplicateContentHash>& partialHashesByPath,
                       const DuplicateFolderScanConfiguration& configuration) {
    const std::vector<std::string>& candidates = shapeBuckets.shapeCandidateFolders;
    // Each signature encodes the folder's whole subtree, and reads nothing but the index and the
    // hashes, so the folders are signed on every core.
    std::vector<std::optional<std::string>> signatures(candidates.size());
    // Each part writes only the slots of its own index range, so no lock is needed and the outcome
    // does not depend on how the work is split.
    duplicateindex::forEachPart(
        candidates.size(),
        [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t at = first; at < end; ++at)
                if (shapeBuckets.folderShapes.contains(candidates[at]))
                    signatures[at] = partialContentSignature(candidates[at], index,
                                                             partialHashesByPath, configuration);
        },
        foldersPerSigningPart);
    std::unordered_map<PartialContentBucketKey, std::vector<std::string>> foldersByKey;
    // Only candidates with a known shape can have a signature, so the `at` lookup below cannot
    // fail.
    for (std::size_t at = 0; at < candidates.size(); ++at)
        if (signatures[at])
            foldersByKey[{shapeBuckets.folderShapes.at(candidates[at]), std::move(*signatures[at])}]
                .push_back(candidates[at]);
    PartialContentNarrowing narrowing;
    // Folders must agree in both shape and signature. Of three candidates keyed A, A and B, the
    // two under A remain; with a shape candidate count of 3, `partialUniqueDropped` becomes 1.
    for (const auto& [key, folders] : foldersByKey)
        if (folders.size() >= 2)
            narrowing.partialContentCandidateFolders.insert(
                narrowing.partialContentCandidateFolders.end(), folders.begin(), folders.end());
    // The map yields its groups in no fixed order, so sorting makes the result repeatable. The
    // order is plain string order.
    std::sort(narrowing.partialContentCandidateFolders.begin(),
              narrowing.partialContentCandidateFolders.end());
    // Folders that got no signature are counted here along with those whose signature was unique.
    narrowing.partialUniqueDropped = std::max<std::int64_t>(
        shapeBuckets.shapeCandidateCount() -
            static_cast<std::int64_t>(narrowing.partialContentCandidateFolders.size()),
        0);
    // Files are taken only from the folders that remain, which is where the narrowing saves
    // reading.
    narrowing.fullHashCandidateFiles =
        descendantFileRecords(narrowing.partialContentCandidateFolders, index);
    return narrowing;
}

void logPartialContentNarrowing(const DuplicateScanLogger& logger, const ShapeBuckets& shapeBuckets,
                                std::int64_t partialHashCandidateFileCount,
                                const PartialContentNarrowing& narrowing,
                                std::int64_t partialHashFailureCount) {
    // Logs totals only, never the folder paths.
    logger.debug(
        "folder partial content narrowing completed",
        {{"mode", "exact_folder"},
         {"shapeCandidateFolders", std::to_string(shapeBuckets.shapeCandidateCount())},
         {"partialHashCandidateFiles", std::to_string(partialHashCandidateFileCount)},
         {"partialContentCandidateFolders",
          std::to_string(narrowing.partialContentCandidateFolders.size())},
         {"partialUniqueDropped", std::to_string(narrowing.partialUniqueDropped)},
         {"fullHashCandidateFiles", std::to_string(narrowing.fullHashCandidateFiles.size())},
         {"partialHashFailures", std::to_string(partialHashFailureCount)}});
}

} // namespace kelvane::duplicateengine
