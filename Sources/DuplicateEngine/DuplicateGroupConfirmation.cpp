#include "DuplicateEngine/DuplicateGroupConfirmation.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"

#include <algorithm>
#include <map>
#include <string>
#include <string_view>
#include <utility>

namespace kelvane::duplicateengine {

namespace {

std::vector<DuplicateFileRecord> aliasesOf(const DuplicateFileRecord& member,
                                           const IdentityGroups& namesByIdentity) {
    std::vector<DuplicateFileRecord> aliases;
    const auto names = namesByIdentity.find(member.identity);
    if (names == namesByIdentity.end())
        return aliases;
    for (const DuplicateFileRecord& name : names->second)
        if (name.path != member.path)
            aliases.push_back(name);
    sortByPath(aliases);
    return aliases;
}

bool pathPrecedes(const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
    return compareDuplicatePaths(lhs.path, rhs.path) < 0;
}

using Bucket = std::vector<const DuplicateHashOutput*>;

/// The outputs of each size and full digest, in the order of `outputs`.
std::map<std::pair<std::int64_t, std::string_view>, Bucket>
bucketsBySizeAndHash(const std::vector<DuplicateHashOutput>& outputs) {
    std::map<std::pair<std::int64_t, std::string_view>, Bucket> buckets;
    for (const DuplicateHashOutput& output : outputs)
        buckets[{output.record.sizeInBytes, output.hash.hexDigest}].push_back(&output);
    return buckets;
}

/// The hashed name with the lowest path of each file in the bucket, the first of equal paths.
std::map<DuplicateFileIdentity, const DuplicateFileRecord*> lowestNames(const Bucket& bucket) {
    std::map<DuplicateFileIdentity, const DuplicateFileRecord*> lowest;
    for (const DuplicateHashOutput* output : bucket) {
        const auto [entry, inserted] = lowest.try_emplace(output->record.identity, &output->record);
        if (!inserted && pathPrecedes(output->record, *entry->second))
            entry->second = &output->record;
    }
    return lowest;
}

DuplicateGroup makeGroup(const Bucket& bucket,
                         const std::map<DuplicateFileIdentity, const DuplicateFileRecord*>& names,
                         const IdentityGroups& namesByIdentity) {
    DuplicateGroup group;
    group.proof = {bucket.front()->record.sizeInBytes, bucket.front()->hash};
    group.members.reserve(names.size());
    for (const auto& [identity, name] : names) {
        DuplicateGroupMember member;
        member.record = *name;
        member.sameFileIdentityAliases = aliasesOf(member.record, namesByIdentity);
        group.members.push_back(std::move(member));
    }
    std::stable_sort(group.members.begin(), group.members.end(),
                     [](const DuplicateGroupMember& lhs, const DuplicateGroupMember& rhs) {
                         return pathPrecedes(lhs.record, rhs.record);
                     });
    for (std::size_t index = 1; index < group.members.size(); ++index)
        group.members[index].isReclaimableDuplicate = true;
    group.logicalReclaimableBytes =
        static_cast<std::int64_t>(group.members.size() - 1) * group.proof.sizeInBytes;
    group.id = std::to_string(group.proof.sizeInBytes) + "-" + group.proof.fullHash.hexDigest;
    return group;
}

} // namespace

std::vector<DuplicateGroup> confirmGroups(const std::vector<DuplicateHashOutput>& fullSuccesses,
                                          const std::vector<DuplicateFileRecord>& eligibleRecords,
                                          const DuplicateScanLogger& logger) {
    // Only a file with several names has aliases.
    const IdentityGroups namesByIdentity = multiRecordIdentityGroups(eligibleRecords);
    std::vector<DuplicateGroup> groups;
    std::int64_t discarded = 0;
    // Records are large: the buckets point to the outputs, and each member is copied once.
    for (const auto& [key, bucket] : bucketsBySizeAndHash(fullSuccesses)) {
        const auto names = lowestNames(bucket);
        if (names.size() < 2) {
            ++discarded;
            continue;
        }
        groups.push_back(makeGroup(bucket, names, namesByIdentity));
    }
    std::stable_sort(groups.begin(), groups.end(), duplicateGroupPrecedes);
    std::int64_t reclaimable = 0;
    for (const DuplicateGroup& group : groups)
        reclaimable += group.logicalReclaimableBytes;
    logger.info("groups confirmed", {{"groupCount", std::to_string(groups.size())},
                                     {"discardedSameIdentityGroups", std::to_string(discarded)},
                                     {"logicalReclaimableBytes", std::to_string(reclaimable)}});
    return groups;
}

} // namespace kelvane::duplicateengine
