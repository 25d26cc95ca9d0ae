#include "DuplicateEngine/DuplicateCandidateSelection.h"

#include <algorithm>

namespace kelvane::duplicateengine {

namespace {

bool pathPrecedes(const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
    return compareDuplicatePaths(lhs.path, rhs.path) < 0;
}

bool largerThenPathPrecedes(const DuplicateFileRecord& lhs, const DuplicateFileRecord& rhs) {
    if (lhs.sizeInBytes != rhs.sizeInBytes)
        return lhs.sizeInBytes > rhs.sizeInBytes;
    return pathPrecedes(lhs, rhs);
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

std::map<SizeHashKey, std::vector<DuplicateHashOutput>>
groupBySizeAndHash(const std::vector<DuplicateHashOutput>& outputs) {
    std::map<SizeHashKey, std::vector<DuplicateHashOutput>> groups;
    for (const DuplicateHashOutput& output : outputs)
        groups[SizeHashKey{output.record.sizeInBytes, output.hash.hexDigest}].push_back(output);
    return groups;
}

IdentityGroups multiRecordIdentityGroups(IdentityGroups groups) {
    std::erase_if(groups, [](const auto& entry) { return entry.second.size() < 2; });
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
    std::stable_sort(records.begin(), records.end(), pathPrecedes);
}

std::vector<DuplicateFileRecord>
selectRepresentatives(const std::vector<DuplicateFileRecord>& records) {
    std::vector<DuplicateFileRecord> representatives;
    for (const auto& [identity, names] : groupByIdentity(records))
        representatives.push_back(*std::min_element(names.begin(), names.end(), pathPrecedes));
    sortByPath(representatives);
    return representatives;
}

std::vector<DuplicateFileRecord>
sizeCandidates(const std::vector<DuplicateFileRecord>& representatives) {
    std::vector<DuplicateFileRecord> candidates;
    for (auto& [size, records] : groupBySize(representatives))
        if (records.size() > 1)
            candidates.insert(candidates.end(), records.begin(), records.end());
    std::stable_sort(candidates.begin(), candidates.end(), largerThenPathPrecedes);
    return candidates;
}

std::vector<DuplicateFileRecord>
fullHashCandidates(const std::vector<DuplicateHashOutput>& partialSuccesses) {
    std::vector<DuplicateFileRecord> candidates;
    for (const auto& [key, outputs] : groupBySizeAndHash(partialSuccesses))
        if (outputs.size() > 1)
            for (const DuplicateHashOutput& output : outputs)
                candidates.push_back(output.record);
    std::stable_sort(candidates.begin(), candidates.end(), largerThenPathPrecedes);
    return candidates;
}

} // namespace kelvane::duplicateengine
