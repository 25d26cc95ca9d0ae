#pragma once

#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateHasher.h"
#include "DuplicateEngine/DuplicateScanLogger.h"

#include <vector>

namespace kelvane::duplicateengine {

/// The confirmed groups: files of equal size and full digest that are at least two distinct
/// files. Other names of a member's file become its aliases, taken from `eligibleRecords`; the
/// member with the lowest path is the one kept. Groups come largest first, then by digest, then
/// by first member path. Logs "groups confirmed".
std::vector<DuplicateGroup> confirmGroups(std::vector<DuplicateHashOutput> fullSuccesses,
                                          const std::vector<DuplicateFileRecord>& eligibleRecords,
                                          const DuplicateScanLogger& logger);

/// confirmGroups with the aliases taken from the groups of names of one file, each in path order,
/// as the metadata scan made them from the eligible records. The members' records, and the full
/// hash of each group's first output, are moved out of `fullSuccesses`, whose outputs are left
/// otherwise as they were: a scan frees them next.
std::vector<DuplicateGroup> confirmGroupsWithAliasesFrom(
    std::vector<DuplicateHashOutput>& fullSuccesses,
    const std::vector<DuplicateSameFileIdentityGroup>& sameFileIdentityGroups,
    const DuplicateScanLogger& logger);

} // namespace kelvane::duplicateengine
