/*
 * Builds the records of the folder search from raw arguments, normalising them on the way in, and
 * makes the detail that links a folded group to its enclosing one. Sizes, counts and reclaimable
 * bytes pass through atLeastZero, and only DuplicateFolderRecord rewrites a path. No constructor
 * checks its arguments against each other, so callers must keep counts, members and proof
 * consistent.
 */
#include "DuplicateEngine/DuplicateFolderRecords.h"

#include "Support/Paths.h"
#include "Support/SaturatingArithmetic.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr std::size_t maximumSamplePaths = 3;

} // namespace

DuplicateFolderCanonicalEntry::DuplicateFolderCanonicalEntry(
    std::string relativePath_, DuplicateFolderEntryKind kind_,
    std::optional<std::int64_t> sizeInBytes_, std::optional<std::string> fullHashHexDigest_)
    : relativePath(std::move(relativePath_)), kind(kind_),
      fullHashHexDigest(std::move(fullHashHexDigest_)) {
    // Only a present size is clamped: -5 becomes 0, while an absent size stays absent and so stays
    // out of the encoded payload.
    if (sizeInBytes_)
        sizeInBytes = atLeastZero(*sizeInBytes_);
}

// id() returns the path standardised here, so two spellings that standardise alike share one
// identity. The url, name and relative path are stored as given, not derived from it.
DuplicateFolderRecord::DuplicateFolderRecord(
    std::string url_, std::string_view path_, std::string name_,
    std::string relativePathFromScanRoot_, std::int64_t logicalSizeInBytes_,
    std::int64_t fileCount_, std::int64_t directoryCount_, std::int64_t packageBoundaryCount_,
    std::int64_t excludedMetadataCount_, std::optional<Date> modifiedAt_)
    : url(std::move(url_)), path(standardizedFilePath(path_)), name(std::move(name_)),
      relativePathFromScanRoot(std::move(relativePathFromScanRoot_)),
      logicalSizeInBytes(atLeastZero(logicalSizeInBytes_)), fileCount(atLeastZero(fileCount_)),
      directoryCount(atLeastZero(directoryCount_)),
      packageBoundaryCount(atLeastZero(packageBoundaryCount_)),
      excludedMetadataCount(atLeastZero(excludedMetadataCount_)), modifiedAt(modifiedAt_) {}

// Clamping affects equality: a proof built with -1 files equals one built with 0. The version
// strings are not checked against the current ones.
DuplicateFolderProof::DuplicateFolderProof(
    std::string fingerprintVersion_, std::string packagePolicyVersion_,
    DuplicateFolderPackagePolicy packagePolicy_, std::string metadataRuleVersion_,
    DuplicateContentHash fingerprint_, std::int64_t logicalSizeInBytes_, std::int64_t fileCount_,
    std::int64_t directoryCount_, std::int64_t entryCount_)
    : fingerprintVersion(std::move(fingerprintVersion_)),
      packagePolicyVersion(std::move(packagePolicyVersion_)), packagePolicy(packagePolicy_),
      metadataRuleVersion(std::move(metadataRuleVersion_)), fingerprint(std::move(fingerprint_)),
      logicalSizeInBytes(atLeastZero(logicalSizeInBytes_)), fileCount(atLeastZero(fileCount_)),
      directoryCount(atLeastZero(directoryCount_)), entryCount(atLeastZero(entryCount_)) {}

DuplicateFolderSuppressedDetail::DuplicateFolderSuppressedDetail(
    std::string id_, std::string kind_, std::int64_t count_, std::vector<std::string> samplePaths_)
    : id(std::move(id_)), kind(std::move(kind_)), count(atLeastZero(count_)),
      samplePaths(std::move(samplePaths_)) {}

// Members keep the order passed in, which decides the default keeper, and the reclaimable bytes
// are not recomputed from them.
DuplicateFolderGroup::DuplicateFolderGroup(
    std::string id_, DuplicateFolderProof proof_, std::vector<DuplicateFolderGroupMember> members_,
    std::int64_t logicalReclaimableBytes_, DuplicateFolderOverlapKind overlapKind_,
    std::vector<DuplicateFolderSuppressedDetail> suppressedDetails_)
    : id(std::move(id_)), proof(std::move(proof_)), members(std::move(members_)),
      logicalReclaimableBytes(atLeastZero(logicalReclaimableBytes_)), overlapKind(overlapKind_),
      suppressedDetails(std::move(suppressedDetails_)) {}

DuplicateFolderSuppressedDetail nestedSuppressedDetail(const DuplicateFolderGroup& enclosing,
                                                       const DuplicateFolderGroup& folded) {
    std::vector<std::string> samplePaths;
    for (const DuplicateFolderGroupMember& member : folded.members) {
        // Tested before the push, so five members give the first three paths and two members give
        // both.
        if (samplePaths.size() == maximumSamplePaths)
            break;
        samplePaths.push_back(member.record.path);
    }
    // Enclosing "g1" and folded "g2" give "g1#nested#g2", so groups with different ids folded into
    // one group get different detail ids. The 1 counts the folded group, not its members.
    return DuplicateFolderSuppressedDetail(
        enclosing.id + "#nested#" + folded.id,
        std::string(DuplicateFolderSuppressedDetail::nestedFolderGroupKind), 1,
        std::move(samplePaths));
}

} // namespace kelvane
