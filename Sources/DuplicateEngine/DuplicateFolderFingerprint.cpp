/*
 * Turns one folder of an indexed tree into a proof and a record. `fingerprintFolder` lists the
 * files, folders and package boundaries below it by relative path, sorts them into one order,
 * encodes the list with the rule versions and hashes the encoding with SHA-256. Two folders in
 * different places thus get the same digest when their lists and rules agree. Where the tree
 * cannot be proven it gives no result instead of a partial one.
 */
#include "DuplicateEngine/DuplicateFolderFingerprint.h"

#include "DuplicateEngine/DuplicateFolderPayloadDigest.h"
#include "DuplicateEngine/DuplicateFolderSubtreeQueries.h"
#include "Support/Paths.h"

#include <sys/stat.h>

#include <algorithm>

namespace kelvane::duplicateengine {

namespace {

// Proofs of one scan and of its revalidation are made from these versions and rules only.
DuplicateFolderCanonicalPayload
canonicalPayload(std::vector<DuplicateFolderCanonicalEntry> entries,
                 const DuplicateFolderScanConfiguration& configuration) {
    return {std::string(DuplicateFolderProof::currentFingerprintVersion),
            std::string(duplicateFolderPackagePolicyCurrentVersion), configuration.packagePolicy,
            configuration.metadataPolicy.version, std::move(entries)};
}

DuplicateFolderRecord folderRecord(const std::string& path,
                                   const DuplicateFolderSubtreeIndex& index,
                                   std::int64_t logicalSize, std::int64_t fileCount,
                                   std::int64_t directoryCount, std::int64_t packageBoundaryCount) {
    // A folder's URL is its path as a directory, with the one trailing "/".
    std::string url = path == "/" ? path : path + "/";
    return {std::move(url),
            path,
            std::string(lastPathComponent(path)),
            folderRelativePath(path, index.snapshot.rootPath).value_or("."),
            logicalSize,
            fileCount,
            directoryCount,
            packageBoundaryCount,
            std::max<std::int64_t>(excludedMetadataCount(index, path), 0),
            folderModificationDate(path)};
}

} // namespace

std::optional<DuplicateFolderFingerprintResult>
fingerprintFolder(std::string_view folder, const DuplicateFolderSubtreeIndex& index,
                  const StringKeyedMap<DuplicateContentHash>& fullHashesByPath,
                  const DuplicateFolderScanConfiguration& configuration) {
    const std::string path = standardizedFilePath(folder);
    // Asked first because it needs no walk over the files: with an unproven entry in the tree no
    // list of it would be complete.
    if (structuralUnprovenCount(index, path) != 0)
        return std::nullopt;
    std::vector<DuplicateFolderCanonicalEntry> fileEntries;
    std::int64_t logicalSize = 0;
    for (const DuplicateFileRecord& file : descendantFileSpan(index, path)) {
        std::optional<std::string> relative = folderRelativePath(file.path, path);
        const auto hash = fullHashesByPath.find(file.path);
        // One missing hash ends the whole fingerprint. Skipping the file instead would let two
        // folders that differ only in that file look identical.
        if (!relative || hash == fullHashesByPath.end())
            return std::nullopt;
        // A negative size counts as 0, in the entry as well as in the sum, so it cannot lower the
        // folder's total.
        const std::int64_t size = std::max<std::int64_t>(file.sizeInBytes, 0);
        fileEntries.emplace_back(std::move(*relative), DuplicateFolderEntryKind::file, size,
                                 std::string(hash->second.hexDigest));
        logicalSize += size;
    }
    // Folders that hold only other folders stop here, so empty trees are never matched with each
    // other.
    if (fileEntries.empty())
        return std::nullopt;

    std::vector<DuplicateFolderCanonicalEntry> entries =
        structuralEntries(index, path, StructuralQuery::folders);
    // Taken while `entries` holds the folders alone. With 2 folders, 1 package and 3 files the
    // counts are 2, 1 and 3, and `entryCount` becomes 6 after the merge.
    const auto directoryCount = static_cast<std::int64_t>(entries.size());
    std::vector<DuplicateFolderCanonicalEntry> packages =
        structuralEntries(index, path, StructuralQuery::packageBoundaries);
    const auto packageBoundaryCount = static_cast<std::int64_t>(packages.size());
    const auto fileCount = static_cast<std::int64_t>(fileEntries.size());
    entries.insert(entries.end(), std::make_move_iterator(packages.begin()),
                   std::make_move_iterator(packages.end()));
    entries.insert(entries.end(), std::make_move_iterator(fileEntries.begin()),
                   std::make_move_iterator(fileEntries.end()));
    // The digest covers the entries in sequence, so they need one fixed order whatever order the
    // three lists were joined in.
    sortFolderEntries(entries);
    const auto entryCount = static_cast<std::int64_t>(entries.size());

    const DuplicateFolderCanonicalPayload payload =
        canonicalPayload(std::move(entries), configuration);
    // The proof's digest is of this encoded text, and its length is the encoding's size in bytes.
    // The size of the files is kept apart, in `logicalSize`.
    const std::string encoded = DuplicateFolderPayloadDigest::encode(payload);
    DuplicateContentHash fingerprint{"sha256", DuplicateHashScope::full,
                                     DuplicateFolderPayloadDigest::sha256HexDigest(encoded),
                                     encoded.size()};
    DuplicateFolderProof proof(payload.fingerprintVersion, payload.packagePolicyVersion,
                               payload.packagePolicy, payload.metadataRuleVersion,
                               std::move(fingerprint), logicalSize, fileCount, directoryCount,
                               entryCount);
    // The number of package boundaries goes into the record only; the proof counts them within
    // `entryCount`.
    return DuplicateFolderFingerprintResult{
        std::move(proof),
        folderRecord(path, index, logicalSize, fileCount, directoryCount, packageBoundaryCount),
        entryCount};
}

std::optional<Date> folderModificationDate(std::string_view path) {
    struct stat status {};
    if (::lstat(std::string(path).c_str(), &status) != 0)
        return std::nullopt;
    // Whole seconds and nanoseconds are joined into one number: 10 s and 500000000 ns give 10.5.
    return Date::fromSecondsSince1970(static_cast<double>(status.st_mtim.tv_sec) +
                                      static_cast<double>(status.st_mtim.tv_nsec) / 1e9);
}

} // namespace kelvane::duplicateengine
