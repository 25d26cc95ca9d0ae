#include "DuplicateEngine/DuplicateGroupConfirmation.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"
#include "DuplicateEngine/StableSort.h"
#include "DuplicateIndex/ParallelParts.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace kelvane::duplicateengine {

namespace {

/// The names of each file with several, in path order.
using NamesByIdentity =
    std::unordered_map<DuplicateFileIdentity, const std::vector<DuplicateFileRecord>*>;

NamesByIdentity namesByIdentityOf(const std::vector<DuplicateSameFileIdentityGroup>& groups) {
    NamesByIdentity names;
    names.reserve(groups.size());
    for (const DuplicateSameFileIdentityGroup& group : groups)
        names.emplace(group.identity, &group.records);
    return names;
}

std::vector<DuplicateFileRecord> aliasesOf(const DuplicateFileRecord& member,
                                           const NamesByIdentity& namesByIdentity) {
    std::vector<DuplicateFileRecord> aliases;
    const auto names = namesByIdentity.find(member.identity);
    if (names == namesByIdentity.end())
        return aliases;
    for (const DuplicateFileRecord& name : *names->second)
        if (name.path != member.path)
            aliases.push_back(name);
    return aliases;
}

bool pathPrecedes(const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
    return compareDuplicatePaths(lhs.path, rhs.path) < 0;
}

using Bucket = std::span<DuplicateHashOutput* const>;

std::uint64_t prefixOf(std::string_view digest) {
    std::uint64_t prefix = 0;
    for (std::size_t index = 0; index < sizeof prefix; ++index)
        prefix =
            prefix << 8 | (index < digest.size() ? static_cast<unsigned char>(digest[index]) : 0U);
    return prefix;
}

/// The outputs in the order of their groups: size descending, then full digest, as
/// duplicateGroupPrecedes orders groups; those of one size and digest are adjacent, in the order
/// of `outputs`. Sorting the sizes and digests beside the outputs spares a tree of buckets and
/// the visits to every output at each comparison.
std::vector<DuplicateHashOutput*> outputsInGroupOrder(std::vector<DuplicateHashOutput>& outputs) {
    struct Item {
        std::int64_t size;
        /// The digest's first eight bytes, the first highest, zero after a shorter digest: where
        /// two ASCII digests' differ, so do the digests, and in the same order.
        std::uint64_t prefix;
        std::string_view digest;
        bool isASCII;
        DuplicateHashOutput* output;
    };
    std::vector<Item> items;
    items.reserve(outputs.size());
    for (DuplicateHashOutput& output : outputs)
        items.push_back({output.record.sizeInBytes, prefixOf(output.hash.hexDigest),
                         output.hash.hexDigest, unicode::isASCII(output.hash.hexDigest), &output});
    // The outputs lie in one vector: their addresses keep their order among equals. Most
    // comparisons end at the size or the prefix, without reading the digests.
    sortInParts(items, [](const Item& lhs, const Item& rhs) {
        if (lhs.size != rhs.size)
            return lhs.size > rhs.size;
        const bool bothASCII = lhs.isASCII && rhs.isASCII;
        if (bothASCII && lhs.prefix != rhs.prefix)
            return lhs.prefix < rhs.prefix;
        const std::strong_ordering digests =
            bothASCII ? lhs.digest <=> rhs.digest : compareDuplicatePaths(lhs.digest, rhs.digest);
        return digests < 0 || (digests == 0 && lhs.output < rhs.output);
    });
    std::vector<DuplicateHashOutput*> ordered;
    ordered.reserve(items.size());
    for (const Item& item : items)
        ordered.push_back(item.output);
    return ordered;
}

bool sameBucket(const DuplicateHashOutput& lhs, const DuplicateHashOutput& rhs) {
    return lhs.record.sizeInBytes == rhs.record.sizeInBytes &&
           lhs.hash.hexDigest == rhs.hash.hexDigest;
}

/// The runs of `ordered` that share a size and digest.
std::vector<Bucket> bucketsOf(const std::vector<DuplicateHashOutput*>& ordered) {
    std::vector<Bucket> buckets;
    for (auto first = ordered.begin(); first != ordered.end();) {
        const auto last =
            std::find_if(first, ordered.end(), [&](const DuplicateHashOutput* output) {
                return !sameBucket(**first, *output);
            });
        buckets.emplace_back(first, last);
        first = last;
    }
    return buckets;
}

/// The hashed name with the lowest path of each file in the bucket, the first of equal paths.
std::vector<DuplicateFileRecord*> lowestNames(const Bucket& bucket) {
    std::vector<DuplicateFileRecord*> names;
    names.reserve(bucket.size());
    for (DuplicateHashOutput* output : bucket)
        names.push_back(&output->record);
    // The records lie in one vector: their addresses keep the bucket's order among one file's.
    std::sort(names.begin(), names.end(), [](const auto* lhs, const auto* rhs) {
        return lhs->identity < rhs->identity || (lhs->identity == rhs->identity && lhs < rhs);
    });
    std::size_t kept = 0;
    for (DuplicateFileRecord* name : names) {
        if (kept > 0 && names[kept - 1]->identity == name->identity) {
            if (pathPrecedes(*name, *names[kept - 1]))
                names[kept - 1] = name;
            continue;
        }
        names[kept++] = name;
    }
    names.resize(kept);
    return names;
}

/// The group's id: its size, "-", its full digest, made in one allocation.
std::string groupID(std::int64_t sizeInBytes, std::string_view hexDigest) {
    std::array<char, 24> digits{};
    const std::to_chars_result size =
        std::to_chars(digits.data(), digits.data() + digits.size(), sizeInBytes);
    const std::string_view sizeText(digits.data(),
                                    static_cast<std::size_t>(size.ptr - digits.data()));
    std::string id;
    id.reserve(sizeText.size() + 1 + hexDigest.size());
    id += sizeText;
    id += '-';
    id += hexDigest;
    return id;
}

/// Moves the named records into the group's members, and the bucket's first full hash into its
/// proof. The names are put in path order first, so that each member is moved once.
DuplicateGroup makeGroup(const Bucket& bucket, std::vector<DuplicateFileRecord*>& names,
                         const NamesByIdentity& namesByIdentity) {
    // Members are distinct files, so no two share a path.
    std::sort(names.begin(), names.end(),
              [](const auto* lhs, const auto* rhs) { return pathPrecedes(*lhs, *rhs); });
    DuplicateGroup group;
    group.proof = {bucket.front()->record.sizeInBytes, std::move(bucket.front()->hash)};
    group.members.reserve(names.size());
    for (DuplicateFileRecord* name : names) {
        DuplicateGroupMember& member = group.members.emplace_back();
        member.record = std::move(*name);
        if (!namesByIdentity.empty())
            member.sameFileIdentityAliases = aliasesOf(member.record, namesByIdentity);
    }
    for (std::size_t index = 1; index < group.members.size(); ++index)
        group.members[index].isReclaimableDuplicate = true;
    group.logicalReclaimableBytes =
        static_cast<std::int64_t>(group.members.size() - 1) * group.proof.sizeInBytes;
    group.id = groupID(group.proof.sizeInBytes, group.proof.fullHash.hexDigest);
    return group;
}

/// Has the processor fetch what the bucket's confirmation reads first: its records, and once
/// they are near, their paths' texts.
void prefetchRecords(const Bucket& bucket) {
    for (const DuplicateHashOutput* output : bucket)
        __builtin_prefetch(&output->record.identity);
}

void prefetchPaths(const Bucket& bucket) {
    for (const DuplicateHashOutput* output : bucket)
        output->record.path.prefetch();
}

/// How many buckets ahead of its confirmation a bucket's records and paths are fetched.
constexpr std::size_t bucketRecordPrefetchDistance = 4;
constexpr std::size_t bucketPathPrefetchDistance = 2;

} // namespace

std::vector<DuplicateGroup> confirmGroups(std::vector<DuplicateHashOutput> fullSuccesses,
                                          const std::vector<DuplicateFileRecord>& eligibleRecords,
                                          const DuplicateScanLogger& logger) {
    return confirmGroupsWithAliasesFrom(
        fullSuccesses, makeSameFileIdentityGroups(multiRecordIdentityGroups(eligibleRecords)),
        logger);
}

std::vector<DuplicateGroup> confirmGroupsWithAliasesFrom(
    std::vector<DuplicateHashOutput>& fullSuccesses,
    const std::vector<DuplicateSameFileIdentityGroup>& sameFileIdentityGroups,
    const DuplicateScanLogger& logger) {
    // Only a file with several names has aliases.
    const NamesByIdentity namesByIdentity = namesByIdentityOf(sameFileIdentityGroups);
    // Records are large: the buckets point to the outputs, and each member is moved once. The
    // buckets come in the groups' order, since no two groups share a size and digest.
    const std::vector<DuplicateHashOutput*> ordered = outputsInGroupOrder(fullSuccesses);
    const std::vector<Bucket> buckets = bucketsOf(ordered);
    // A bucket of one file makes no group: it is left without members, then dropped.
    std::vector<DuplicateGroup> groups(buckets.size());
    duplicateindex::forEachPart(
        buckets.size(), [&](std::size_t, std::size_t first, std::size_t end) {
            for (std::size_t index = first; index < end; ++index) {
                if (index + bucketRecordPrefetchDistance < end)
                    prefetchRecords(buckets[index + bucketRecordPrefetchDistance]);
                if (index + bucketPathPrefetchDistance < end)
                    prefetchPaths(buckets[index + bucketPathPrefetchDistance]);
                if (auto names = lowestNames(buckets[index]); names.size() >= 2)
                    groups[index] = makeGroup(buckets[index], names, namesByIdentity);
            }
        });
    const auto discarded = static_cast<std::int64_t>(
        std::erase_if(groups, [](const DuplicateGroup& group) { return group.members.empty(); }));
    std::int64_t reclaimable = 0;
    for (const DuplicateGroup& group : groups)
        reclaimable += group.logicalReclaimableBytes;
    logger.info("groups confirmed", {{"groupCount", std::to_string(groups.size())},
                                     {"discardedSameIdentityGroups", std::to_string(discarded)},
                                     {"logicalReclaimableBytes", std::to_string(reclaimable)}});
    return groups;
}

} // namespace kelvane::duplicateengine
