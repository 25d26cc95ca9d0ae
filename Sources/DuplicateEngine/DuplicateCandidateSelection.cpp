#include "DuplicateEngine/DuplicateCandidateSelection.h"

#include "DuplicateEngine/StableSort.h"
#include "DuplicateIndex/ParallelParts.h"
#include "DuplicateIndex/SlotHashTable.h"
#include "Support/Hashing.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane::duplicateengine {

namespace {

bool pathPrecedes(const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
    return compareDuplicatePaths(lhs.path, rhs.path) < 0;
}

/// The duplicate path order of records given by position, with each path's ASCII test made once:
/// two ASCII paths are ordered by their bytes, as compareDuplicatePaths orders them.
class PositionPathOrder {
public:
    explicit PositionPathOrder(const std::vector<DuplicateFileRecord>& records)
        : records_(records), isASCII_(records.size()) {
        duplicateindex::forEachPart(records.size(),
                                    [&](std::size_t, std::size_t first, std::size_t end) {
                                        for (std::size_t index = first; index < end; ++index)
                                            isASCII_[index] = unicode::isASCII(records[index].path);
                                    });
    }

    bool precedes(std::uint32_t lhs, std::uint32_t rhs) const {
        const std::string_view left = records_[lhs].path;
        const std::string_view right = records_[rhs].path;
        if (isASCII_[lhs] != 0 && isASCII_[rhs] != 0)
            return left < right;
        return compareDuplicatePaths(left, right) < 0;
    }

private:
    const std::vector<DuplicateFileRecord>& records_;
    /// Bytes rather than bits, so that the cores fill it side by side.
    std::vector<std::uint8_t> isASCII_;
};

// Records are large: their positions are ordered instead, so that each record is copied or moved
// once. A stable sort of positions gives the order a stable sort of the records would. Positions
// mostly come in order, which one look at each neighbouring pair shows.
std::vector<std::uint32_t> pathOrder(const std::vector<DuplicateFileRecord>& records,
                                     std::vector<std::uint32_t> positions) {
    if (isSortedInParts(positions, [&](std::uint32_t lhs, std::uint32_t rhs) {
            return pathPrecedes(records[lhs], records[rhs]);
        }))
        return positions;
    const PositionPathOrder paths(records);
    std::stable_sort(positions.begin(), positions.end(), [&](std::uint32_t lhs, std::uint32_t rhs) {
        return paths.precedes(lhs, rhs);
    });
    return positions;
}

std::vector<std::uint32_t> allPositions(std::size_t count) {
    std::vector<std::uint32_t> positions(count);
    std::iota(positions.begin(), positions.end(), std::uint32_t{0});
    return positions;
}

std::vector<DuplicateFileRecord> copiedInOrder(const std::vector<DuplicateFileRecord>& records,
                                               const std::vector<std::uint32_t>& order) {
    return gatheredInParts<DuplicateFileRecord>(
        order, [&](std::uint32_t position) { return records[position]; },
        [&](std::uint32_t position) { records[position].path.prefetchForCopy(); });
}

/// Spreads every bit of a hash over all of its bits: Hasher's combination of small integers
/// leaves the high bits nearly the same, and the shares below are chosen by them.
std::uint64_t spread(std::uint64_t hash) {
    hash ^= hash >> 33;
    hash *= 0xFF51AFD7ED558CCDULL;
    hash ^= hash >> 33;
    hash *= 0xC4CEB9FE1A85EC53ULL;
    return hash ^ (hash >> 33);
}

/// For each position of [0, count), the lowest position whose value `equal` finds equal to its
/// own (itself when none before it is), the values found through `hashOf`. The values are split
/// among the cores by their hash, each share kept in a table of its own without a node each.
template <typename HashOf, typename Equal>
std::vector<std::uint32_t> firstEqualPositions(std::size_t count, HashOf hashOf, Equal equal) {
    std::vector<std::uint64_t> hashes(count);
    duplicateindex::forEachPart(count, [&](std::size_t, std::size_t first, std::size_t end) {
        for (std::size_t position = first; position < end; ++position)
            hashes[position] = spread(hashOf(position));
    });
    constexpr std::size_t smallestShare = 4096;
    const std::size_t shares =
        std::clamp<std::size_t>(count / smallestShare, 1, duplicateindex::usableCores());
    // Most values are alone: the shares write only the few positions that follow an equal value,
    // and do not contend for the lines of `firsts`.
    std::vector<std::uint32_t> firsts = allPositions(count);
    duplicateindex::forEachTask(shares, [&](std::size_t share) {
        duplicateindex::SlotHashTable table;
        table.reserve(count / shares + 1);
        for (std::size_t position = 0; position < count; ++position) {
            const std::uint64_t hash = hashes[position];
            if ((hash >> 32) % shares != share)
                continue;
            auto found = static_cast<std::uint32_t>(position);
            table.forEachCandidate(hash, [&](std::uint32_t candidate) {
                if (!equal(candidate, position))
                    return true;
                found = candidate;
                return false;
            });
            if (found == position)
                table.insert(found, hash);
            else
                firsts[position] = found;
        }
    });
    return firsts;
}

/// For each record, the position of the first record of its file (the first with its identity).
std::vector<std::uint32_t> firstRecordsOfFiles(const std::vector<DuplicateFileRecord>& records) {
    return firstEqualPositions(
        records.size(),
        [&](std::size_t position) {
            return std::hash<DuplicateFileIdentity>{}(records[position].identity);
        },
        [&](std::size_t lhs, std::size_t rhs) {
            return records[lhs].identity == records[rhs].identity;
        });
}

/// Whether each position's value shares it with another, given `firsts` from firstEqualPositions.
std::vector<std::uint8_t> sharedValues(const std::vector<std::uint32_t>& firsts) {
    std::vector<std::uint8_t> hasOthers(firsts.size(), 0);
    for (std::size_t position = 0; position < firsts.size(); ++position)
        if (firsts[position] != position)
            hasOthers[firsts[position]] = 1;
    std::vector<std::uint8_t> shared(firsts.size(), 0);
    for (std::size_t position = 0; position < firsts.size(); ++position)
        shared[position] = hasOthers[firsts[position]];
    return shared;
}

/// The position of each file's record with the lowest path, in path order.
std::vector<std::uint32_t>
representativePositions(const std::vector<DuplicateFileRecord>& records) {
    const std::vector<std::uint32_t> firsts = firstRecordsOfFiles(records);
    // lowest[first] is the record with the lowest path of the file whose first record is `first`;
    // of equal paths the earlier stays.
    std::vector<std::uint32_t> lowest = firsts;
    for (std::size_t index = 0; index < records.size(); ++index) {
        std::uint32_t& kept = lowest[firsts[index]];
        if (firsts[index] != index && pathPrecedes(records[index], records[kept]))
            kept = static_cast<std::uint32_t>(index);
    }
    std::vector<std::uint32_t> chosen;
    for (std::size_t index = 0; index < records.size(); ++index)
        if (firsts[index] == index)
            chosen.push_back(lowest[index]);
    // Ascending positions first: records that come sorted by path then need no reordering.
    std::sort(chosen.begin(), chosen.end());
    return pathOrder(records, std::move(chosen));
}

/// What the full-hash candidates among the partial successes share: the size and partial digest.
struct SizeAndDigest {
    std::int64_t sizeInBytes = 0;
    std::string_view digest;

    friend bool operator==(const SizeAndDigest&, const SizeAndDigest&) = default;
};

SizeAndDigest sizeAndDigest(const DuplicateHashOutput& output) {
    return {output.record.sizeInBytes, output.hash.hexDigest};
}

/// The positions, ascending, of the outputs whose size and partial digest another output shares.
std::vector<std::uint32_t> sharedDigestPositions(const std::vector<DuplicateHashOutput>& outputs) {
    const std::vector<std::uint8_t> shared = sharedValues(firstEqualPositions(
        outputs.size(),
        [&](std::size_t position) {
            const SizeAndDigest key = sizeAndDigest(outputs[position]);
            return Hasher::of(key.sizeInBytes, key.digest);
        },
        [&](std::size_t lhs, std::size_t rhs) {
            return sizeAndDigest(outputs[lhs]) == sizeAndDigest(outputs[rhs]);
        }));
    std::vector<std::uint32_t> positions;
    for (std::size_t position = 0; position < outputs.size(); ++position)
        if (shared[position] != 0)
            positions.push_back(static_cast<std::uint32_t>(position));
    return positions;
}

std::int64_t sizeOf(const DuplicateFileRecord& record) {
    return record.sizeInBytes;
}

std::int64_t sizeOf(const DuplicateHashOutput& output) {
    return output.record.sizeInBytes;
}

enum class Sizes : std::uint8_t { all, sharedOnly };

/// `positions` ordered by size, largest first, each size's in their given order; with
/// Sizes::sharedOnly, those whose size no other of them has are left out. The sizes sit beside
/// the positions' ranks and are sorted as integers on several cores: a scan's records are too
/// many to be read at random at every comparison.
template <typename Values>
std::vector<std::uint32_t> largestFirst(const Values& values,
                                        const std::vector<std::uint32_t>& positions, Sizes sizes) {
    struct SizedRank {
        std::int64_t sizeInBytes;
        std::uint32_t rank;
    };
    std::vector<SizedRank> sized(positions.size());
    duplicateindex::forEachPart(
        positions.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t rank = first; rank < end; ++rank)
                sized[rank] = {sizeOf(values[positions[rank]]), static_cast<std::uint32_t>(rank)};
        });
    sortInParts(sized, [](const SizedRank& lhs, const SizedRank& rhs) {
        return lhs.sizeInBytes != rhs.sizeInBytes ? lhs.sizeInBytes > rhs.sizeInBytes
                                                  : lhs.rank < rhs.rank;
    });
    const auto sharesSize = [&](std::size_t index) {
        return (index > 0 && sized[index - 1].sizeInBytes == sized[index].sizeInBytes) ||
               (index + 1 < sized.size() &&
                sized[index + 1].sizeInBytes == sized[index].sizeInBytes);
    };
    std::vector<std::uint32_t> ordered;
    ordered.reserve(sized.size());
    for (std::size_t index = 0; index < sized.size(); ++index)
        if (sizes == Sizes::all || sharesSize(index))
            ordered.push_back(positions[sized[index].rank]);
    return ordered;
}

/// `positions` into `outputs` ordered larger sizes first, then by path, as a stable sort. A hash
/// run hands its outputs on sorted by path bytes, which is the path order of ASCII paths: then
/// only their sizes need sorting, beside the positions, and no output is visited at random.
std::vector<std::uint32_t> largerThenByPath(const std::vector<DuplicateHashOutput>& outputs,
                                            std::vector<std::uint32_t> positions) {
    const auto pathOf = [&](std::uint32_t position) {
        return outputs[position].record.path.view();
    };
    const auto pathPrecedes = [&](std::uint32_t lhs, std::uint32_t rhs) {
        return compareDuplicatePaths(pathOf(lhs), pathOf(rhs)) < 0;
    };
    if (isSortedInParts(positions, pathPrecedes))
        return largestFirst(outputs, positions, Sizes::all);
    std::stable_sort(positions.begin(), positions.end(), [&](std::uint32_t lhs, std::uint32_t rhs) {
        const std::int64_t left = sizeOf(outputs[lhs]);
        const std::int64_t right = sizeOf(outputs[rhs]);
        return left != right ? left > right : pathPrecedes(lhs, rhs);
    });
    return positions;
}

} // namespace

IdentityGroups groupByIdentity(const std::vector<DuplicateFileRecord>& records) {
    IdentityGroups groups;
    for (const DuplicateFileRecord& record : records)
        groups[record.identity].push_back(record);
    return groups;
}

std::map<std::int64_t, std::vector<DuplicateFileRecord>>
groupBySize(const std::vector<DuplicateFileRecord>& records) {
    std::map<std::int64_t, std::vector<DuplicateFileRecord>> groups;
    for (const DuplicateFileRecord& record : records)
        groups[record.sizeInBytes].push_back(record);
    return groups;
}

IdentityGroups multiRecordIdentityGroups(IdentityGroups groups) {
    std::erase_if(groups, [](const auto& entry) { return entry.second.size() < 2; });
    return groups;
}

IdentityGroups multiRecordIdentityGroups(const std::vector<DuplicateFileRecord>& records) {
    const std::vector<std::uint8_t> shared = sharedValues(firstRecordsOfFiles(records));
    IdentityGroups groups;
    for (std::size_t index = 0; index < records.size(); ++index)
        if (shared[index] != 0)
            groups[records[index].identity].push_back(records[index]);
    return groups;
}

std::vector<DuplicateSameFileIdentityGroup>
makeSameFileIdentityGroups(const IdentityGroups& groups) {
    std::vector<DuplicateSameFileIdentityGroup> result;
    result.reserve(groups.size());
    for (const auto& [identity, records] : groups) {
        DuplicateSameFileIdentityGroup group{identity, records};
        sortByPath(group.records);
        result.push_back(std::move(group));
    }
    return result;
}

void sortByPath(std::vector<DuplicateFileRecord>& records) {
    permuteInPlace(records, pathOrder(records, allPositions(records.size())));
}

std::vector<DuplicateFileRecord>
selectRepresentatives(const std::vector<DuplicateFileRecord>& records) {
    return copiedInOrder(records, representativePositions(records));
}

std::vector<DuplicateFileRecord> sizeCandidates(std::vector<DuplicateFileRecord> representatives) {
    const std::vector<std::uint32_t> order = largestFirst(
        representatives, pathOrder(representatives, allPositions(representatives.size())),
        Sizes::sharedOnly);
    return gatheredInParts<DuplicateFileRecord>(
        order, [&](std::uint32_t position) { return std::move(representatives[position]); });
}

SizeBuckets bucketBySize(const std::vector<DuplicateFileRecord>& records) {
    const std::vector<std::uint32_t> representatives = representativePositions(records);
    return {representatives.size(),
            copiedInOrder(records, largestFirst(records, representatives, Sizes::sharedOnly))};
}

SizeBuckets bucketBySizeInRecordOrder(const std::vector<DuplicateFileRecord>& records) {
    const std::vector<std::uint32_t> representatives = representativePositions(records);
    std::vector<std::uint32_t> candidates =
        largestFirst(records, representatives, Sizes::sharedOnly);
    std::sort(candidates.begin(), candidates.end());
    return {representatives.size(), copiedInOrder(records, candidates)};
}

std::vector<DuplicateFileRecord>
fullHashCandidates(const std::vector<DuplicateHashOutput>& partialSuccesses) {
    const std::vector<std::uint32_t> positions =
        largerThenByPath(partialSuccesses, sharedDigestPositions(partialSuccesses));
    return gatheredInParts<DuplicateFileRecord>(
        positions, [&](std::uint32_t position) { return partialSuccesses[position].record; });
}

std::vector<DuplicateFileRecord>
fullHashCandidatesInOutputOrder(const std::vector<DuplicateHashOutput>& partialSuccesses) {
    return gatheredInParts<DuplicateFileRecord>(
        sharedDigestPositions(partialSuccesses),
        [&](std::uint32_t position) { return partialSuccesses[position].record; },
        [&](std::uint32_t position) { partialSuccesses[position].record.path.prefetchForCopy(); });
}

} // namespace kelvane::duplicateengine
