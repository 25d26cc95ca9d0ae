#include "DuplicateEngine/DuplicateGroupConfirmation.h"

#include "DuplicateEngine/DuplicateCandidateSelection.h"

#include <algorithm>
#include <string>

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

DuplicateGroup makeGroup(
    const std::vector<DuplicateHashOutput>& bucket,
    const std::map<DuplicateFileIdentity, std::vector<DuplicateFileRecord>>& hashedNamesByIdentity,
    const IdentityGroups& namesByIdentity) {
    DuplicateGroup group;
    group.proof = {bucket.front().record.sizeInBytes, bucket.front().hash};
    for (auto [identity, hashedNames] : hashedNamesByIdentity) {
        sortByPath(hashedNames);
        DuplicateGroupMember member;
        member.record = hashedNames.front();
        member.sameFileIdentityAliases = aliasesOf(member.record, namesByIdentity);
        group.members.push_back(std::move(member));
    }
    std::stable_sort(group.members.begin(), group.members.end(),
                     [](const DuplicateGroupMember& lhs, const DuplicateGroupMember& rhs) {
                         return compareDuplicatePaths(lhs.record.path, rhs.record.path) < 0;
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
    for (const auto& [key, bucket] : groupBySizeAndHash(fullSuccesses)) {
        std::vector<DuplicateFileRecord> hashed;
        for (const DuplicateHashOutput& output : bucket)
            hashed.push_back(output.record);
        const IdentityGroups hashedNamesByIdentity = groupByIdentity(hashed);
        if (hashedNamesByIdentity.size() < 2) {
            ++discarded;
            continue;
        }
        groups.push_back(makeGroup(bucket, hashedNamesByIdentity, namesByIdentity));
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
