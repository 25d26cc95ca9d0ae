/*
 * Checks how groups of identical folders are reduced when the folders of one group lie inside
 * those of another. The tests build small groups in memory with a helper, pass them through
 * suppressNestedGroups and compare the primary groups that remain, the details folded into them,
 * the two counters and the logged summary. A group either folds into a parent, is marked as a
 * partial overlap or stays untouched. The paths are plain strings that the tests do not create on
 * disk. The last test covers the path predicates alone.
 */
#include "DuplicateEngine/DuplicateFolderSuppression.h"
#include "FolderScanFixtures.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using namespace kelvane::testing;

// Paths become members in the order given, and the first one is the copy that is kept. The size
// goes into both the proof and the group's reclaimable bytes, so tests that leave it out get
// groups of equal size whose order falls to their ids.
DuplicateFolderGroup group(const std::string& id, std::int64_t entryCount,
                           const std::vector<std::string>& paths, std::int64_t size = 100) {
    DuplicateFolderProof proof;
    proof.entryCount = entryCount;
    proof.logicalSizeInBytes = size;
    std::vector<DuplicateFolderGroupMember> members;
    for (const std::string& path : paths) {
        DuplicateFolderRecord record;
        record.path = path;
        // The flag is computed before the push, so it is false for the first member, when the list
        // is still empty, and true for those after it.
        members.push_back({record, !members.empty()});
    }
    return DuplicateFolderGroup(id, proof, members, size, DuplicateFolderOverlapKind::none, {});
}

std::vector<std::string> ids(const std::vector<DuplicateFolderGroup>& groups) {
    std::vector<std::string> result;
    for (const DuplicateFolderGroup& each : groups)
        result.push_back(each.id);
    return result;
}

TEST(DuplicateFolderSuppressionTests, FoldsEqualSubfoldersIntoTheirParentGroup) {
    ScanLog log;
    const DuplicateFolderSuppressionResult result =
        DuplicateFolderSuppression::suppressNestedGroups(
            {group("folder-b", 4, {"/x/A/sub", "/y/A/sub"}),
             group("folder-a", 10, {"/x/A", "/y/A"})},
            log.logger());
    ASSERT_EQ(ids(result.primaryGroups), std::vector<std::string>{"folder-a"});
    const DuplicateFolderGroup& parent = result.primaryGroups[0];
    EXPECT_EQ(parent.overlapKind, DuplicateFolderOverlapKind::nestedSuppressed);
    // The detail's id joins parent and child ids, which keeps it distinct for each pair of groups.
    EXPECT_EQ(parent.suppressedDetails,
              std::vector<DuplicateFolderSuppressedDetail>{DuplicateFolderSuppressedDetail(
                  "folder-a#nested#folder-b", "nested_folder_group", 1, {"/x/A/sub", "/y/A/sub"})});
    EXPECT_EQ(result.suppressedNestedGroupCount, 1);
    EXPECT_EQ(result.partialOverlapGroupCount, 0);
    const auto logged = log.find("folder nested suppression completed");
    ASSERT_EQ(logged.size(), 1U);
    EXPECT_EQ(logged[0], (LogMetadata{{"mode", "exact_folder"},
                                      {"prePrimaryGroupCount", "2"},
                                      {"postPrimaryGroupCount", "1"},
                                      {"nestedSuppressedGroupCount", "1"},
                                      {"partialOverlapGroupCount", "0"},
                                      {"largestSuppressedParentGroupSize", "1"}}));
}

TEST(DuplicateFolderSuppressionTests,
     ThreeIdenticalTreesLeaveOneGroupWithTheirSubfoldersAsDetails) {
    ScanLog log;
    const DuplicateFolderSuppressionResult result =
        DuplicateFolderSuppression::suppressNestedGroups(
            {group("folder-deep", 3, {"/r/a/x/y", "/r/b/x/y", "/r/c/x/y"}),
             group("folder-mid", 6, {"/r/a/x", "/r/b/x", "/r/c/x"}),
             group("folder-top", 10, {"/r/a", "/r/b", "/r/c"})},
            log.logger());
    ASSERT_EQ(ids(result.primaryGroups), std::vector<std::string>{"folder-top"});
    const auto& details = result.primaryGroups[0].suppressedDetails;
    ASSERT_EQ(details.size(), 2U);
    // The larger nested group is listed first: folder-mid has 6 entries and folder-deep 3, the
    // reverse of their input order.
    EXPECT_EQ(details[0].id, "folder-top#nested#folder-mid");
    EXPECT_EQ(details[1].id, "folder-top#nested#folder-deep");
    EXPECT_EQ(result.suppressedNestedGroupCount, 2);
    // The value counts the details folded into one parent, not its members: here it is 2, although
    // each group has three folders.
    EXPECT_EQ(
        log.find("folder nested suppression completed")[0].at("largestSuppressedParentGroupSize"),
        "2");
}

TEST(DuplicateFolderSuppressionTests, SamplesAtMostThreeMemberPaths) {
    const auto result = DuplicateFolderSuppression::suppressNestedGroups(
        {group("p", 9, {"/1", "/2", "/3", "/4"}), group("c", 2, {"/1/s", "/2/s", "/3/s", "/4/s"})},
        DuplicateScanLogger::disabled());
    ASSERT_EQ(result.primaryGroups.size(), 1U);
    EXPECT_EQ(result.primaryGroups[0].suppressedDetails[0].samplePaths,
              (std::vector<std::string>{"/1/s", "/2/s", "/3/s"}));
}

TEST(DuplicateFolderSuppressionTests, MarksCrossingGroupsAsPartialOverlapsOnBothSides) {
    struct Case {
        const char* name;
        std::vector<DuplicateFolderGroup> groups;
        std::vector<std::string> primaryIds;
        std::int64_t suppressed;
        std::int64_t overlapping;
    };
    // Nesting needs equal member counts, a larger entry count in the parent and each child folder
    // inside a parent folder. In the first case only /x/A/s lies inside the other group, so both
    // groups stay and both are counted, giving 2. The expected ids are sorted because all sizes
    // are equal, which puts three before two.
    const std::vector<Case> cases{
        {"member counts differ",
         {group("two", 10, {"/x/A", "/y/A"}), group("three", 4, {"/x/A/s", "/z/s", "/w/s"})},
         {"three", "two"},
         0,
         2},
        {"equal entry counts never nest",
         {group("g1", 5, {"/x/A", "/y/A"}), group("g2", 5, {"/x/A/s", "/y/A/s"})},
         {"g1", "g2"},
         0,
         2},
        {"equal paths are neither nesting nor overlap",
         {group("g1", 8, {"/x/A", "/y/A"}), group("g2", 4, {"/x/A", "/z/A"})},
         {"g1", "g2"},
         0,
         0},
        {"a sibling with a longer name is not inside",
         {group("g1", 8, {"/a/b", "/c/b"}), group("g2", 4, {"/a/bc", "/c/bc"})},
         {"g1", "g2"},
         0,
         0},
    };
    for (const Case& scenario : cases) {
        const auto result = DuplicateFolderSuppression::suppressNestedGroups(
            scenario.groups, DuplicateScanLogger::disabled());
        EXPECT_EQ(ids(result.primaryGroups), scenario.primaryIds) << scenario.name;
        EXPECT_EQ(result.suppressedNestedGroupCount, scenario.suppressed) << scenario.name;
        EXPECT_EQ(result.partialOverlapGroupCount, scenario.overlapping) << scenario.name;
        // In each case either all of the groups overlap or none does, so one expected kind serves
        // for the whole result.
        for (const DuplicateFolderGroup& primary : result.primaryGroups)
            EXPECT_EQ(primary.overlapKind, scenario.overlapping > 0
                                               ? DuplicateFolderOverlapKind::partialOverlap
                                               : DuplicateFolderOverlapKind::none)
                << scenario.name;
    }
}

TEST(DuplicateFolderSuppressionTests, APartialOverlapWinsOverNestingButKeepsTheDetails) {
    const auto result = DuplicateFolderSuppression::suppressNestedGroups(
        {group("parent", 10, {"/x/A", "/y/A"}), group("nested", 4, {"/x/A/s", "/y/A/s"}),
         group("crossing", 2, {"/x/A/t", "/q/t", "/r/t"})},
        DuplicateScanLogger::disabled());
    ASSERT_EQ(ids(result.primaryGroups), (std::vector<std::string>{"crossing", "parent"}));
    const DuplicateFolderGroup& parent = result.primaryGroups[1];
    EXPECT_EQ(parent.overlapKind, DuplicateFolderOverlapKind::partialOverlap);
    EXPECT_EQ(parent.suppressedDetails.size(), 1U);
    // The nested group is already folded away and is not counted; the 2 are crossing and parent.
    EXPECT_EQ(result.partialOverlapGroupCount, 2);
}

TEST(DuplicateFolderSuppressionTests, OrdersPrimaryGroupsBySizeThenIdAndLogsNothingForNone) {
    const auto result = DuplicateFolderSuppression::suppressNestedGroups(
        {group("b", 1, {"/1", "/2"}, 10), group("c", 9, {"/3", "/4"}, 50),
         group("a", 5, {"/5", "/6"}, 10)},
        DuplicateScanLogger::disabled());
    EXPECT_EQ(ids(result.primaryGroups), (std::vector<std::string>{"c", "a", "b"}));

    ScanLog log;
    const auto empty = DuplicateFolderSuppression::suppressNestedGroups({}, log.logger());
    EXPECT_TRUE(empty.primaryGroups.empty());
    EXPECT_TRUE(log.find("folder nested suppression completed").empty());
}

TEST(DuplicateFolderSuppressionTests, PathPredicatesCompareStandardisedPathsStrictly) {
    using Paths = std::vector<std::string>;
    EXPECT_TRUE(DuplicateFolderSuppression::containsNestedPaths(Paths{"/a/b", "/a"}));
    // The path /a/./b/ is reduced to /a/b before the comparison, and the nested pair is found
    // although /q stands before it.
    EXPECT_TRUE(DuplicateFolderSuppression::containsNestedPaths(Paths{"/q", "/a/./b/", "/a"}));
    EXPECT_FALSE(DuplicateFolderSuppression::containsNestedPaths(Paths{"/a/b", "/a/bc"}));
    // Both forms reduce to the same path, and a path is not nested in itself.
    EXPECT_FALSE(DuplicateFolderSuppression::containsNestedPaths(Paths{"/a", "/a/"}));
    EXPECT_FALSE(DuplicateFolderSuppression::containsNestedPaths(Paths{"/a"}));

    // The path /ab shares the first characters of /a but has no separator after them, so a bare
    // prefix test would wrongly accept it.
    for (const auto& [path, inside] : std::vector<std::pair<std::string, bool>>{
             {"/a/b", true}, {"/a/b/c", true}, {"/a/x/../b", true}, {"/a", false}, {"/ab", false}})
        EXPECT_EQ(DuplicateFolderSuppression::isDescendantPath("/a", path), inside) << path;
}

} // namespace
} // namespace kelvane
