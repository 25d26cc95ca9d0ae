/*
 * Checks that the records of the duplicate engine can be kept in hashed sets, with std::hash
 * agreeing with operator==. The test builds pairs of values that differ in one small detail and
 * passes each pair to a shared template helper. Larger records reuse the smaller ones built before
 * them, so a difference deep inside a member has to reach the equality of the outer value.
 */
#include "DuplicateEngine/DuplicateFolderRecords.h"
#include "DuplicateEngine/DuplicateGroup.h"
#include "DuplicateEngine/DuplicateSavingsEstimate.h"
#include "DuplicateEngine/DuplicateScanProgress.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace kelvane {
namespace {

/// Equal values land in one slot of a hashed set, a different one in another.
template <typename T>
void expectHashedSetKeepsDistinctValues(const T& value, const T& different) {
    // Three values go in and two must remain. If equal values hashed differently, the copy could
    // land in another bucket and survive as a third. The set separates colliding values by
    // equality, so this proves that the two differ, not that their hashes do.
    const std::unordered_set<T> values{value, T(value), different};
    EXPECT_EQ(values.size(), 2U);
    // Hashing a fresh copy shows that the hash depends on the contents and not on the object's
    // address.
    EXPECT_EQ(std::hash<T>{}(value), std::hash<T>{}(T(value)));
}

TEST(DuplicateRecordHashingTests, EveryHashedRecordHashesAlongItsEquality) {
    const DuplicateFileRecord record("/a", "/a", "a", 1, {1, 2}, 1, Date(1), 4096, "dev:1");
    auto otherRecord = record;
    otherRecord.modifiedAtNanoseconds = 1;
    expectHashedSetKeepsDistinctValues(record, otherRecord);
    // The same numbers in swapped positions: equality has to compare field by field, even if a
    // hash were to treat both alike.
    expectHashedSetKeepsDistinctValues(DuplicateFileIdentity{1, 2}, DuplicateFileIdentity{2, 1});
    expectHashedSetKeepsDistinctValues(
        DuplicateCloudProviderState::notProviderManaged(),
        DuplicateCloudProviderState::providerManaged(
            DuplicateCloudProviderKind::box, DuplicateCloudLocality::unknown,
            DuplicateCloudDetectionConfidence::pathHeuristic, "x", "hint"));

    const DuplicateGroup group{"1-ab",
                               {1, {"sha256", DuplicateHashScope::full, "ab", 1}},
                               {{record, {}, false}, {otherRecord, {}, true}},
                               1};
    auto regrouped = group;
    // The groups differ in one flag of their second member and in nothing at the top level.
    regrouped.members[1].isReclaimableDuplicate = false;
    expectHashedSetKeepsDistinctValues(group, regrouped);
    expectHashedSetKeepsDistinctValues(DuplicateSameFileIdentityGroup{{1, 2}, {record}},
                                       DuplicateSameFileIdentityGroup{{1, 2}, {otherRecord}});

    // A missing detail and an empty one are different values; the pair differs in nothing else.
    expectHashedSetKeepsDistinctValues(
        DuplicatePathIssue{"/a", DuplicatePathIssueReason::symlink, "m", std::nullopt},
        DuplicatePathIssue{"/a", DuplicatePathIssueReason::symlink, "m", ""});
    expectHashedSetKeepsDistinctValues(
        DuplicateScanProgress{DuplicateScanStage::grouping, 1, 2, 3, 4},
        DuplicateScanProgress{DuplicateScanStage::grouping, 1, 2, 4, 3});

    const DuplicateVolumeSavingsBreakdown breakdown(
        "dev:1", std::nullopt, 1, 1, DuplicateSavingsConfidence::medium,
        {DuplicateSavingsUncertaintyReason::apfsSharedExtentsUnknown}, 1);
    auto otherBreakdown = breakdown;
    // Adds a second reason to the set, so the contents of the set must take part in the
    // comparison.
    otherBreakdown.uncertaintyReasons.insert(DuplicateSavingsUncertaintyReason::hardLink);
    expectHashedSetKeepsDistinctValues(breakdown, otherBreakdown);
    // A known physical saving of 1 against an unknown one, with the same breakdown on both sides.
    expectHashedSetKeepsDistinctValues(
        DuplicateSavingsEstimate(1, 1, DuplicateSavingsConfidence::medium, {}, {breakdown}),
        DuplicateSavingsEstimate(1, std::nullopt, DuplicateSavingsConfidence::medium, {},
                                 {breakdown}));
    expectHashedSetKeepsDistinctValues(DuplicateSavingsCandidate(record, true, 0),
                                       DuplicateSavingsCandidate(record, false, 0));

    const DuplicateFolderRecord folder("/f/", "/f", "f", ".", 1, 1, 1, 0, 0, std::nullopt);
    const DuplicateFolderGroup folderGroup("folder-ab", {}, {{folder, false}}, 0,
                                           DuplicateFolderOverlapKind::none, {});
    auto overlapping = folderGroup;
    overlapping.overlapKind = DuplicateFolderOverlapKind::partialOverlap;
    expectHashedSetKeepsDistinctValues(folderGroup, overlapping);
    // A size of 0 must not equal an absent size.
    expectHashedSetKeepsDistinctValues(
        DuplicateFolderCanonicalEntry(".", DuplicateFolderEntryKind::directory, std::nullopt,
                                      std::nullopt),
        DuplicateFolderCanonicalEntry(".", DuplicateFolderEntryKind::directory, 0, std::nullopt));
}

} // namespace
} // namespace kelvane
