#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateHasher.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The two filters between the metadata walk and the expensive hashing, and the grouping helpers
// that the walk and the group confirmation share. Pure functions: no input or output. "Sorted by
// path" is the order of compareDuplicatePaths.
namespace kelvane::duplicateengine {

using IdentityGroups = std::map<DuplicateFileIdentity, std::vector<DuplicateFileRecord>>;

/// Each bucket keeps its records in input order.
IdentityGroups groupByIdentity(const std::vector<DuplicateFileRecord>& records);
std::map<std::int64_t, std::vector<DuplicateFileRecord>>
groupBySize(const std::vector<DuplicateFileRecord>& records);

/// The identities with two or more records.
IdentityGroups multiRecordIdentityGroups(IdentityGroups groups);
/// `multiRecordIdentityGroups(groupByIdentity(records))` without copying the single names.
IdentityGroups multiRecordIdentityGroups(const std::vector<DuplicateFileRecord>& records);
/// One group per identity, its records sorted by path.
std::vector<DuplicateSameFileIdentityGroup>
makeSameFileIdentityGroups(const IdentityGroups& groups);

void sortByPath(std::vector<DuplicateFileRecord>& records);

/// One record per identity, the one with the lowest path, sorted by path: every name of a file is
/// hashed once, through that one.
std::vector<DuplicateFileRecord>
selectRepresentatives(const std::vector<DuplicateFileRecord>& records);

/// The representatives whose size another representative shares, largest first, then by path.
std::vector<DuplicateFileRecord> sizeCandidates(std::vector<DuplicateFileRecord> representatives);

struct SizeBuckets {
    std::size_t representativeCount = 0;
    std::vector<DuplicateFileRecord> candidates;
};

/// sizeCandidates(selectRepresentatives(records)) with the number of representatives, each
/// candidate copied once.
SizeBuckets bucketBySize(const std::vector<DuplicateFileRecord>& records);

/// `bucketBySize` with the candidates in the order of `records`: a hash run takes its records in
/// path order, which walked records are in already, and so sorts none of them again.
SizeBuckets bucketBySizeInRecordOrder(const std::vector<DuplicateFileRecord>& records);

/// The records of the partial-hash successes whose size and partial digest another success
/// shares, largest first, then by path.
std::vector<DuplicateFileRecord>
fullHashCandidates(const std::vector<DuplicateHashOutput>& partialSuccesses);

/// `fullHashCandidates` in the order of `partialSuccesses`: a hash run hands them on in path
/// order, in which the full run takes them.
std::vector<DuplicateFileRecord>
fullHashCandidatesInOutputOrder(const std::vector<DuplicateHashOutput>& partialSuccesses);

} // namespace kelvane::duplicateengine
