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
#include <unordered_map>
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
        for (std::size_t index = 0; index < records.size(); ++index)
            isASCII_[index] = unicode::isASCII(records[index].path);
    }

    bool precedes(std::uint32_t lhs, std::uint32_t rhs) const {
        const std::string_view left = records_[lhs].path;
        const std::string_view right = records_[rhs].path;
        if (isASCII_[lhs] && isASCII_[rhs])
            return left < right;
        return compareDuplicatePaths(left, right) < 0;
    }

    bool largerThenPrecedes(std::uint32_t lhs, std::uint32_t rhs) const {
        const std::int64_t left = records_[lhs].sizeInBytes;
        const std::int64_t right = records_[rhs].sizeInBytes;
        if (left != right)
            return left > right;
        return precedes(lhs, rhs);
    }

private:
    const std::vector<DuplicateFileRecord>& records_;
    std::vector<bool> isASCII_;
};

enum class Order : std::uint8_t { byPath, largerThenByPath };

// Records are large: their positions are ordered instead, so that each record is copied or moved
// once. A stable sort of positions gives the order a stable sort of the records would.
std::vector<std::uint32_t> stableOrder(const std::vector<DuplicateFileRecord>& records,
                                       std::vector<std::uint32_t> positions, Order order) {
    const PositionPathOrder paths(records);
    stableSortUnlessSorted(positions.begin(), positions.end(),
                           [&](std::uint32_t lhs, std::uint32_t rhs) {
                               return order == Order::byPath ? paths.precedes(lhs, rhs)
                                                             : paths.largerThenPrecedes(lhs, rhs);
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
    std::vector<DuplicateFileRecord> copies;
    copies.reserve(order.size());
    for (const std::uint32_t position : order)
        copies.push_back(records[position]);
    return copies;
}

std::vector<DuplicateFileRecord> movedInOrder(std::vector<DuplicateFileRecord>& records,
                                              const std::vector<std::uint32_t>& order) {
    std::vector<DuplicateFileRecord> moved;
    moved.reserve(order.size());
    for (const std::uint32_t position : order)
        moved.push_back(std::move(records[position]));
    return moved;
}

/// The position of each file's record with the lowest path, in path order.
std::vector<std::uint32_t>
representativePositions(const std::vector<DuplicateFileRecord>& records) {
    std::unordered_map<DuplicateFileIdentity, std::size_t> lowestPathByIdentity;
    lowestPathByIdentity.reserve(records.size());
    for (std::size_t index = 0; index < records.size(); ++index) {
        const auto [entry, inserted] =
            lowestPathByIdentity.try_emplace(records[index].identity, index);
        if (!inserted && pathPrecedes(records[index], records[entry->second]))
            entry->second = index;
    }
    std::vector<std::uint32_t> chosen;
    chosen.reserve(lowestPathByIdentity.size());
    for (const auto& [identity, index] : lowestPathByIdentity)
        chosen.push_back(static_cast<std::uint32_t>(index));
    // Ascending positions first: records that come sorted by path then need no reordering.
    std::sort(chosen.begin(), chosen.end());
    return stableOrder(records, std::move(chosen), Order::byPath);
}

/// What the full-hash candidates among the partial successes share: the size and partial digest.
struct SizeAndDigest {
    std::int64_t sizeInBytes = 0;
    std::string_view digest;

    friend bool operator==(const SizeAndDigest&, const SizeAndDigest&) = default;
};

struct SizeAndDigestHash {
    std::size_t operator()(const SizeAndDigest& key) const noexcept {
        return Hasher::of(key.sizeInBytes, key.digest);
    }
};

SizeAndDigest sizeAndDigest(const DuplicateHashOutput& output) {
    return {output.record.sizeInBytes, output.hash.hexDigest};
}

/// The positions, ascending, of the outputs whose size and partial digest another output shares.
/// The outputs are kept by position under a hash of both, in one table without a node each; the
/// hashes and the searches are made on several cores.
std::vector<std::uint32_t> sharedDigestPositions(const std::vector<DuplicateHashOutput>& outputs) {
    std::vector<std::size_t> hashes(outputs.size());
    duplicateindex::forEachPart(
        outputs.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t position = first; position < end; ++position)
                hashes[position] = SizeAndDigestHash{}(sizeAndDigest(outputs[position]));
        });
    duplicateindex::SlotHashTable table;
    table.reserve(outputs.size());
    for (std::size_t position = 0; position < outputs.size(); ++position)
        table.insert(static_cast<std::uint32_t>(position), hashes[position]);
    std::vector<std::uint8_t> shared(outputs.size(), 0);
    duplicateindex::forEachPart(
        outputs.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t position = first; position < end; ++position) {
                const SizeAndDigest key = sizeAndDigest(outputs[position]);
                std::size_t sharing = 0;
                table.forEachCandidate(hashes[position], [&](std::uint32_t candidate) {
                    sharing += sizeAndDigest(outputs[candidate]) == key;
                    return sharing < 2;
                });
                shared[position] = sharing >= 2;
            }
        });
    std::vector<std::uint32_t> positions;
    for (std::size_t position = 0; position < outputs.size(); ++position)
        if (shared[position])
            positions.push_back(static_cast<std::uint32_t>(position));
    return positions;
}

std::int64_t sizeOf(const DuplicateFileRecord& record) {
    return record.sizeInBytes;
}

std::int64_t sizeOf(const DuplicateHashOutput& output) {
    return output.record.sizeInBytes;
}

enum class PositionOrder : std::uint8_t { any, byPath };

/// `positions` ordered by size, largest first, each size's in the given order. The sizes sit
/// beside the positions while they are sorted: a scan's records are too many to be read at random
/// at every comparison.
template <typename Values>
std::vector<std::uint32_t> largestFirst(const Values& values,
                                        std::vector<std::uint32_t> positions) {
    std::vector<std::pair<std::int64_t, std::uint32_t>> sized;
    sized.reserve(positions.size());
    for (const std::uint32_t position : positions)
        sized.emplace_back(sizeOf(values[position]), position);
    std::stable_sort(sized.begin(), sized.end(),
                     [](const auto& lhs, const auto& rhs) { return lhs.first > rhs.first; });
    for (std::size_t index = 0; index < sized.size(); ++index)
        positions[index] = sized[index].second;
    return positions;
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
    if (std::is_sorted(positions.begin(), positions.end(), pathPrecedes))
        return largestFirst(outputs, std::move(positions));
    std::stable_sort(positions.begin(), positions.end(), [&](std::uint32_t lhs, std::uint32_t rhs) {
        const std::int64_t left = sizeOf(outputs[lhs]);
        const std::int64_t right = sizeOf(outputs[rhs]);
        return left != right ? left > right : pathPrecedes(lhs, rhs);
    });
    return positions;
}

/// Of `positions`, those whose size another of them shares, larger sizes first, then by path.
/// Positions already in path order keep it within a size, so only sizes are compared then.
std::vector<std::uint32_t> sharedSizePositions(const std::vector<DuplicateFileRecord>& records,
                                               std::vector<std::uint32_t> positions,
                                               PositionOrder order) {
    std::unordered_map<std::int64_t, std::size_t> countsBySize;
    countsBySize.reserve(positions.size());
    for (const std::uint32_t position : positions)
        ++countsBySize[records[position].sizeInBytes];
    std::erase_if(positions, [&](std::uint32_t position) {
        return countsBySize[records[position].sizeInBytes] < 2;
    });
    if (order == PositionOrder::any)
        return stableOrder(records, std::move(positions), Order::largerThenByPath);
    return largestFirst(records, std::move(positions));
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
    std::unordered_map<DuplicateFileIdentity, std::size_t> counts;
    counts.reserve(records.size());
    for (const DuplicateFileRecord& record : records)
        ++counts[record.identity];
    IdentityGroups groups;
    for (const DuplicateFileRecord& record : records)
        if (counts[record.identity] > 1)
            groups[record.identity].push_back(record);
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
    permuteInPlace(records, stableOrder(records, allPositions(records.size()), Order::byPath));
}

std::vector<DuplicateFileRecord>
selectRepresentatives(const std::vector<DuplicateFileRecord>& records) {
    return copiedInOrder(records, representativePositions(records));
}

std::vector<DuplicateFileRecord> sizeCandidates(std::vector<DuplicateFileRecord> representatives) {
    const std::vector<std::uint32_t> order = sharedSizePositions(
        representatives, allPositions(representatives.size()), PositionOrder::any);
    return movedInOrder(representatives, order);
}

SizeBuckets bucketBySize(const std::vector<DuplicateFileRecord>& records) {
    std::vector<std::uint32_t> representatives = representativePositions(records);
    const std::size_t representativeCount = representatives.size();
    return {representativeCount,
            copiedInOrder(records, sharedSizePositions(records, std::move(representatives),
                                                       PositionOrder::byPath))};
}

std::vector<DuplicateFileRecord>
fullHashCandidates(const std::vector<DuplicateHashOutput>& partialSuccesses) {
    const std::vector<std::uint32_t> positions =
        largerThenByPath(partialSuccesses, sharedDigestPositions(partialSuccesses));
    std::vector<DuplicateFileRecord> candidates(positions.size());
    duplicateindex::forEachPart(
        positions.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t index = first; index < end; ++index)
                candidates[index] = partialSuccesses[positions[index]].record;
        });
    return candidates;
}

} // namespace kelvane::duplicateengine
