/*
 * Groups folders with equal fingerprints and works out what removing the copies would free.
 * `fingerprintCandidates` proves the folders in parallel, `groupFingerprintedFolders` buckets them
 * by digest and tells real copies from folders that are the same files under hard links, and
 * `estimateFolderSavings` passes the files of the removable members to the file estimator. The
 * groups and the estimate both rest on the same fingerprinted folders, so the caller keeps that
 * list for both calls. The ordering rules make the group order independent of threads and hash map
 * layout.
 */
#include "DuplicateEngine/DuplicateFolderGrouping.h"

#include "DuplicateEngine/DuplicateFolderFingerprint.h"
#include "DuplicateEngine/DuplicateSavingsEstimator.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Support/Hashing.h"
#include "Support/Paths.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>

namespace kelvane::duplicateengine {

namespace {

// Digest characters used in a group's id. The id is a short label; grouping itself compares the
// whole digest.
constexpr std::size_t groupIdDigestLength = 16;

// A folder absent from the map counts as 0. For unproven entries that lets the folder pass, for
// files it rules the folder out.
std::int64_t countAt(const StringKeyedMap<std::int64_t>& counts, const std::string& folder) {
    const auto found = counts.find(folder);
    return found == counts.end() ? 0 : found->second;
}

// Positions found in `filePaths` are used on `fileRecords`, so both must list the same files in
// the same order. The upper end is exclusive: a range from 3 to 5 copies records 3 and 4.
std::vector<DuplicateFileRecord> filesBelow(const DuplicateFolderSubtreeIndex& index,
                                            const std::string& folder) {
    const PathIndexRange range = descendantPathRange(index.filePaths, folder);
    const auto begin = index.snapshot.fileRecords.begin();
    return {begin + static_cast<std::ptrdiff_t>(range.lower),
            begin + static_cast<std::ptrdiff_t>(range.upper)};
}

/// A fingerprint takes some tens of microseconds: fewer folders are not worth a thread.
constexpr std::size_t foldersPerFingerprintPart = 128;

/// None for a folder that cannot be proven: an unproven entry or no file below it, no shape, or
/// a file without a full hash.
std::optional<FingerprintedFolder>
fingerprintCandidate(const std::string& candidate, const DuplicateFolderSubtreeIndex& index,
                     const StringKeyedMap<DuplicateContentHash>& fullHashesByPath,
                     const DuplicateFolderScanConfiguration& configuration) {
    const std::string folder = standardizedFilePath(candidate);
    // These lookups are cheap and turn down hopeless folders before the costly encoding of the
    // subtree.
    if (countAt(index.structuralUnprovenCountsByFolder, folder) != 0 ||
        countAt(index.descendantFileCountsByFolder, folder) <= 0)
        return std::nullopt;
    const auto shape = index.shapeDigestsByFolder.find(folder);
    if (shape == index.shapeDigestsByFolder.end())
        return std::nullopt;
    auto result = fingerprintFolder(candidate, index, fullHashesByPath, configuration);
    if (!result)
        return std::nullopt;
    // Keeps the path as the candidate list spelled it, while the lookups above and the record use
    // the standardised form.
    return FingerprintedFolder{candidate, shape->second, std::move(*result),
                               filesBelow(index, folder)};
}

// Larger folders come first, then groups with more members, then the smaller id. The size is that
// of one copy: a pair of 500-byte folders precedes ten folders of 400 bytes.
bool folderGroupPrecedes(const DuplicateFolderGroup& lhs, const DuplicateFolderGroup& rhs) {
    if (lhs.proof.logicalSizeInBytes != rhs.proof.logicalSizeInBytes)
        return lhs.proof.logicalSizeInBytes > rhs.proof.logicalSizeInBytes;
    if (lhs.members.size() != rhs.members.size())
        return lhs.members.size() > rhs.members.size();
    return lhs.id < rhs.id;
}

/// The identities of a folder's files, in order, when every one of them also has another name:
/// only then can another folder be the same files. None for a folder without files.
std::optional<std::vector<DuplicateFileIdentity>>
hardLinkedIdentities(const FingerprintedFolder& folder) {
    if (folder.fileRecords.empty())
        return std::nullopt;
    std::vector<DuplicateFileIdentity> identities;
    identities.reserve(folder.fileRecords.size());
    for (const DuplicateFileRecord& file : folder.fileRecords) {
        // A file with a single name cannot also be in another folder, so the folder holds content
        // of its own and needs no comparison.
        if (file.hardLinkCount < 2)
            return std::nullopt;
        identities.push_back(file.identity);
    }
    // Sorted because the same files may be named differently elsewhere and so come in another
    // order; the list serves as a map key and has to be equal for equal sets.
    std::sort(identities.begin(), identities.end());
    return identities;
}

/// The members of a bucket in path order, each a real copy or, when its files are an earlier
/// member's under other names, that folder once more; the first member is kept. None when the
/// bucket is a single folder on disk.
std::optional<DuplicateFolderGroup> makeGroup(std::vector<const FingerprintedFolder*> bucket) {
    // Refers to the folder's own result and not to the bucket's slot, so the sort below does not
    // change it. Any member would do, as all share the digest.
    const DuplicateFolderProof& proof = bucket.front()->result.proof;
    std::stable_sort(bucket.begin(), bucket.end(),
                     [](const FingerprintedFolder* lhs, const FingerprintedFolder* rhs) {
                         return lhs->folderPath < rhs->folderPath;
                     });
    // Maps a set of file identities to the positions in `members` of the folders made of exactly
    // those files.
    std::map<std::vector<DuplicateFileIdentity>, std::vector<std::size_t>> linkedMembers;
    std::vector<DuplicateFolderGroupMember> members;
    members.reserve(bucket.size());
    for (const FingerprintedFolder* folder : bucket) {
        // Records the position the folder is about to take, so it must run before the `push_back`.
        // Say A and B are the same files and C is a real copy: A finds itself alone and is kept as
        // the first member, B finds A and is linked, C has no shared identities and is the one
        // reclaimable member.
        const bool linked = [&] {
            const auto identities = hardLinkedIdentities(*folder);
            if (!identities)
                return false;
            std::vector<std::size_t>& sharing = linkedMembers[*identities];
            sharing.push_back(members.size());
            return sharing.size() > 1;
        }();
        members.push_back({folder->result.record, !members.empty() && !linked, std::nullopt});
    }
    // Waits until all members are in, since the first of a linked set cannot know that others
    // follow. Each folder of the set, the first included, gets the first one's path.
    for (const auto& [identities, sharing] : linkedMembers)
        if (sharing.size() > 1)
            for (const std::size_t index : sharing)
                members[index].hardLinkedFolderPath = members[sharing.front()].record.path;
    const auto copies = std::count_if(members.begin(), members.end(), [](const auto& member) {
        return member.isReclaimableDuplicate;
    });
    // With no real copy, every member is the same set of files, and removing one would free no
    // content.
    if (copies < 1)
        return std::nullopt;
    // Only the copies count towards the size: three folders of 500 bytes, one kept and two real
    // copies, give 1000.
    return DuplicateFolderGroup(
        "folder-" + std::string(proof.fingerprint.hexDigest.view().substr(0, groupIdDigestLength)),
        proof, std::move(members), std::max<std::int64_t>(copies * proof.logicalSizeInBytes, 0),
        DuplicateFolderOverlapKind::none, {});
}

std::vector<DuplicateSavingsCandidate>
reclaimableFileCandidates(const std::vector<DuplicateFolderGroup>& primaryGroups,
                          const std::vector<FingerprintedFolder>& folders) {
    // Holds pointers into `folders`, which avoids copying the file lists and is valid only while
    // that vector is left unchanged.
    StringKeyedMap<const std::vector<DuplicateFileRecord>*> filesByFolder;
    for (const FingerprintedFolder& folder : folders)
        filesByFolder.emplace(folder.folderPath, &folder.fileRecords);
    std::vector<DuplicateSavingsCandidate> candidates;
    for (const DuplicateFolderGroup& group : primaryGroups)
        for (const DuplicateFolderGroupMember& member : group.members) {
            if (!member.isReclaimableDuplicate)
                continue;
            const auto files = filesByFolder.find(member.record.path);
            // A member without a fingerprinted folder under the same path adds no files to the
            // estimate.
            if (files == filesByFolder.end())
                continue;
            for (const DuplicateFileRecord& file : *files->second)
                candidates.emplace_back(file, true, 0);
        }
    return candidates;
}

std::string joinedReasons(const DuplicateSavingsUncertaintyReasons& reasons) {
    std::vector<std::string> raw;
    for (const DuplicateSavingsUncertaintyReason reason : reasons)
        raw.emplace_back(rawValue(reason));
    // Sorted so that the same reasons give the same log text, whatever order the container yields
    // them in. Reasons "b" and "a" become "a|b"; no reasons give an empty text.
    std::sort(raw.begin(), raw.end());
    std::string text;
    for (const std::string& reason : raw) {
        if (!text.empty())
            text += '|';
        text += reason;
    }
    return text;
}

} // namespace

std::vector<FingerprintedFolder>
fingerprintCandidates(const std::vector<std::string>& candidateFolders,
                      const DuplicateFolderSubtreeIndex& index,
                      const StringKeyedMap<DuplicateContentHash>& fullHashesByPath,
                      const DuplicateFolderScanConfiguration& configuration) {
    // Each fingerprint encodes the folder's whole subtree, and reads nothing but the index and
    // the hashes, so the folders are fingerprinted on every core.
    std::vector<std::optional<FingerprintedFolder>> made(candidateFolders.size());
    // Each part writes only the slots of its own index range, and `made` has its full size
    // beforehand, so the threads need no lock. Appending to a shared vector here would be a data
    // race.
    duplicateindex::forEachPart(
        candidateFolders.size(),
        [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t at = first; at < end; ++at)
                made[at] = fingerprintCandidate(candidateFolders[at], index, fullHashesByPath,
                                                configuration);
        },
        foldersPerFingerprintPart);
    // Collected by slot, so the result follows the order of the candidates and not the order in
    // which threads finished; folders without a proof drop out.
    std::vector<FingerprintedFolder> fingerprinted;
    fingerprinted.reserve(made.size());
    for (std::optional<FingerprintedFolder>& folder : made)
        if (folder)
            fingerprinted.push_back(std::move(*folder));
    return fingerprinted;
}

std::vector<DuplicateFolderGroup>
groupFingerprintedFolders(const std::vector<FingerprintedFolder>& folders,
                          const DuplicateScanLogger& logger) {
    // The buckets point into `folders`, which must not change until the groups are built;
    // `makeGroup` copies what a group keeps.
    std::unordered_map<duplicateindex::HexDigest, std::vector<const FingerprintedFolder*>> buckets;
    for (const FingerprintedFolder& folder : folders)
        buckets[folder.result.proof.fingerprint.hexDigest].push_back(&folder);
    std::int64_t singletonFolderCount = 0;
    std::int64_t hardLinkedBucketCount = 0;
    std::vector<DuplicateFolderGroup> groups;
    for (auto& [fingerprint, bucket] : buckets) {
        // A digest that occurs once has no duplicate. `makeGroup` needs at least two folders to
        // find a copy beside the kept one.
        if (bucket.size() < 2)
            singletonFolderCount += static_cast<std::int64_t>(bucket.size());
        else if (std::optional<DuplicateFolderGroup> group = makeGroup(std::move(bucket)))
            groups.push_back(std::move(*group));
        else
            ++hardLinkedBucketCount;
    }
    // The logged number counts digests whose folders are all the same files, not the folders
    // themselves.
    if (hardLinkedBucketCount > 0)
        logger.debug("folder fingerprints shared only by hard links",
                     {{"mode", "exact_folder"},
                      {"hardLinkedFolderCount", std::to_string(hardLinkedBucketCount)}});
    // The hash map yields its buckets in no defined order, so without this sort the group order
    // could differ between runs on the same tree.
    std::stable_sort(groups.begin(), groups.end(), folderGroupPrecedes);
    logger.debug(
        "folder fingerprints grouped",
        {{"mode", "exact_folder"},
         {"fingerprintCandidateCount", std::to_string(folders.size())},
         {"confirmedGroupCount", std::to_string(groups.size())},
         {"singletonFolderCount", std::to_string(singletonFolderCount)},
         {"fingerprintVersion", std::string(DuplicateFolderProof::currentFingerprintVersion)}});
    return groups;
}

DuplicateSavingsEstimate
estimateFolderSavings(const std::vector<DuplicateFolderGroup>& primaryGroups,
                      const std::vector<FingerprintedFolder>& folders,
                      std::int64_t totalReclaimableBytes, const DuplicateScanLogger& logger) {
    // With nothing to reclaim, the estimator is not called.
    if (totalReclaimableBytes < 1 || primaryGroups.empty())
        return DuplicateSavingsEstimate::empty();
    const std::vector<DuplicateSavingsCandidate> candidates =
        reclaimableFileCandidates(primaryGroups, folders);
    // Groups that lead to no files still report their logical bytes, but the physical figure stays
    // absent and the confidence unknown, which is different from an estimate of 0.
    if (candidates.empty())
        return DuplicateSavingsEstimate(
            totalReclaimableBytes, std::nullopt, DuplicateSavingsConfidence::unknown,
            {DuplicateSavingsUncertaintyReason::allocatedSizeUnavailable}, {});
    const DuplicateSavingsEstimate files = DuplicateSavingsEstimator::estimate(candidates, logger);
    // An absent figure stays absent, and a negative one is raised to 0.
    std::optional<std::int64_t> physical = files.estimatedPhysicalSavingsBytes;
    if (physical)
        physical = std::max<std::int64_t>(*physical, 0);
    // The logical bytes are the caller's total for the groups; the physical figure, confidence,
    // reasons and volumes come from the estimate over the single files.
    DuplicateSavingsEstimate estimate(totalReclaimableBytes, physical, files.confidence,
                                      files.uncertaintyReasons, files.perVolumeBreakdown);
    logger.debug("folder savings estimate built",
                 {{"mode", "exact_folder"},
                  {"candidateFileCount", std::to_string(candidates.size())},
                  {"logicalBytes", std::to_string(totalReclaimableBytes)},
                  {"physicalEstimateBytes", physical ? std::to_string(*physical) : "unknown"},
                  {"confidence", std::string(rawValue(estimate.confidence))},
                  {"uncertaintyReasons", joinedReasons(estimate.uncertaintyReasons)}});
    return estimate;
}

} // namespace kelvane::duplicateengine
