/*
 * Checks how a group of duplicate files turns into the preview shown for review, and what can then
 * be read from it. Fixture records go through make, which orders the members, standardises their
 * paths and works out risk, eligibility and totals; the tests then read counts, locations,
 * removable paths and log metadata from the result. Rules that rest on single fields, such as the
 * dated keeper, the savings estimate or the review order, are tested on members filled in by hand,
 * without make. The fixture shares one lookup, while tests that need volume names or a language
 * switch call the static make themselves.
 */
#include "DuplicateReviewFileFixtures.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupPreview.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kelvane {
namespace {

using testing::duplicateFileRecord;
using testing::duplicateGroup;
using testing::duplicateGroupMember;
using testing::duplicateGroupOfPaths;
using MemberPreview = DuplicateReviewGroupMemberPreview;
using ReviewRisk = DuplicateReviewRisk;
using Eligibility = DuplicateReviewMemberSelectionEligibility::Kind;

class DuplicateReviewGroupPreviewTests : public ::testing::Test {
protected:
    // Leaves out the volume naming argument, so its default applies. Tests that expect names such
    // as Disk10 call the static function with fixtureVolumeNaming instead.
    DuplicateReviewGroupPreview make(const DuplicateGroup& group) {
        return DuplicateReviewGroupPreview::make(group, lookup);
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

// Keeps the member order, so comparing the result with a list checks the sorting as well as the
// content.
std::vector<std::string> pathsOf(const DuplicateReviewGroupPreview& preview) {
    std::vector<std::string> paths;
    for (const auto& member : preview.members)
        paths.push_back(member.path);
    return paths;
}

// An empty date leaves modifiedAt unset, which gives the keeper tests an undated copy. Risk,
// category and the remaining fields keep their defaults until a test changes them.
MemberPreview datedMember(std::string path, std::optional<double> secondsSince1970) {
    MemberPreview member;
    member.path = std::move(path);
    if (secondsSince1970)
        member.modifiedAt = Date::fromSecondsSince1970(*secondsSince1970);
    return member;
}

TEST_F(DuplicateReviewGroupPreviewTests, MembersSortByRecordPathAndShowStandardizedPaths) {
    // The dot in "/a/./z.txt" has a lower character code than the y in "/a/y.txt", so the record
    // paths put z first. Sorting after standardising would put "/a/y.txt" first, so the expected
    // order tells the two ways apart.
    const auto preview = make(duplicateGroupOfPaths("g", {"/b/x.txt", "/a/./z.txt", "/a/y.txt"}));
    // "/a/./z.txt" sorts before "/a/y.txt" by its record path, then shows standardised.
    EXPECT_EQ(pathsOf(preview), (std::vector<std::string>{"/a/z.txt", "/a/y.txt", "/b/x.txt"}));
    EXPECT_EQ(preview.members.front().fullPath, "/a/z.txt");
    // The name follows the first member after sorting, z.txt, and not the first path passed in,
    // which ends in x.txt.
    EXPECT_EQ(preview.displayName, "z.txt");
    EXPECT_EQ(preview.memberCount, 3);
    EXPECT_EQ(preview.proofLabel, "Same size + same SHA-256");
    ASSERT_TRUE(preview.fullHashProof);
    EXPECT_EQ(preview.members.front().id(), "/a/z.txt");
}

TEST_F(DuplicateReviewGroupPreviewTests, GroupWithoutMembersGetsDefaultsAndNoBreakdown) {
    auto group = duplicateGroup("empty", {});
    // Negative byte counts, here -40 and the proof size -1, have to come out as 0 in the preview.
    group.logicalReclaimableBytes = -40;
    group.proof.sizeInBytes = -1;
    const auto preview = make(group);
    EXPECT_EQ(preview.displayName, "Duplicate group");
    EXPECT_EQ(preview.logicalReclaimableBytes, 0);
    EXPECT_EQ(preview.potentialLogicalSavingsBytes, 0);
    EXPECT_EQ(preview.fileSizeBytes, 0);
    EXPECT_TRUE(preview.riskSummary.empty());
    // With no members there is no path to return, so the keeper is an empty optional and not an
    // empty string.
    EXPECT_EQ(preview.modifiedDateKeeperPath(true), std::nullopt);
}

TEST_F(DuplicateReviewGroupPreviewTests, AliasesAndHardLinksMakeUncertainBlockedMembers) {
    // This member carries two alias records with the same identity number, 1, as its own record.
    // Both alias counts of the preview come from them and must be 2.
    const auto aliased = duplicateGroupMember(
        duplicateFileRecord("/home/u/a.txt", 1), true,
        {duplicateFileRecord("/home/u/a-link1.txt", 1), duplicateFileRecord("/home/u/a-link2", 1)});
    // No alias record is passed here, just a third argument of 3 for the record. The member is
    // still flagged as hard linked and blocked although its alias count is 0, so the flag must not
    // be derived from the aliases alone.
    const auto hardLinked = duplicateGroupMember(duplicateFileRecord("/home/u/b.txt", 2, 3));
    const auto plain = duplicateGroupMember(duplicateFileRecord("/home/u/c.txt", 3));
    const auto preview = make(duplicateGroup("g", {aliased, hardLinked, plain}));

    // Indexing by position works because the names a, b and c also give the sorted order.
    const MemberPreview& a = preview.members[0];
    EXPECT_EQ(a.hardLinkAliasCount, 2);
    EXPECT_EQ(a.sameFileIdentityAliasCount, 2);
    EXPECT_TRUE(a.flags.hasSameFileIdentityAliases);
    const MemberPreview& b = preview.members[1];
    EXPECT_EQ(b.hardLinkAliasCount, 0);
    EXPECT_TRUE(b.flags.hasHardLinks);
    EXPECT_EQ(b.risk, ReviewRisk::uncertainSavings);
    EXPECT_EQ(b.selectionEligibility.kind, Eligibility::blocked);

    // The aliased and the hard-linked member are blocked and the plain one is selectable, so the
    // two counts add up to the 3 members.
    EXPECT_EQ(preview.blockedMemberCount, 2);
    EXPECT_EQ(preview.uncertainSavingsMemberCount, 2);
    EXPECT_EQ(preview.selectableMemberCount, 1);
    // The summary has one entry per risk that occurs. Review stands first although it has the
    // smaller count, so the entries are not ordered by how many members they cover.
    EXPECT_EQ(preview.riskSummary,
              (std::vector<DuplicateReviewRiskSummary>{{ReviewRisk::review, 1},
                                                       {ReviewRisk::uncertainSavings, 2}}));
}

TEST_F(DuplicateReviewGroupPreviewTests, CloudMembersNeedReviewButCountAsSelectable) {
    const auto preview =
        make(duplicateGroupOfPaths("g", {"/Users/u/Dropbox/a.txt", "/Users/u/a.txt"}));
    // A member that needs review still counts as selectable; blocked members alone are left out of
    // this number. That gives 2 here although one copy lies in a cloud folder.
    EXPECT_EQ(preview.selectableMemberCount, 2);
    EXPECT_EQ(preview.blockedMemberCount, 0);
    EXPECT_EQ(preview.cloudMemberCount(), 1);
    // The Dropbox path comes first because a capital D sorts before the small a of
    // "/Users/u/a.txt".
    EXPECT_EQ(preview.members[0].selectionEligibility.kind, Eligibility::reviewRequired);
    EXPECT_EQ(preview.members[0].sourceHint(lookup), "Dropbox");
    EXPECT_EQ(preview.locationsSummary(lookup),
              (std::vector<std::string>{"Dropbox", "This computer"}));
}

TEST_F(DuplicateReviewGroupPreviewTests, LocationsAreDistinctInLocalizedStandardOrder) {
    // Two users' Pictures folders give the same location text, and the summary lists it once.
    EXPECT_EQ(make(duplicateGroupOfPaths("g", {"/home/u/Pictures/a.jpg", "/home/v/Pictures/a.jpg"}))
                  .locationsSummary(lookup),
              std::vector<std::string>{"Pictures"});
    // Numbers inside the names compare by value, so Disk2 precedes Disk10. A comparison by
    // character, or keeping the member order, would put Disk10 first.
    EXPECT_EQ(DuplicateReviewGroupPreview::make(
                  duplicateGroupOfPaths("g", {"/media/alex/Disk10/a.jpg", "/mnt/Disk2/a.jpg"}),
                  lookup, testing::fixtureVolumeNaming())
                  .locationsSummary(lookup),
              (std::vector<std::string>{"External: Disk2", "External: Disk10"}));
}

// A group found in one language names its locations in the language shown later, an external
// volume by the name it had when found.
TEST_F(DuplicateReviewGroupPreviewTests, LocationsAreWordedInTheLanguageShownNotTheOneFoundIn) {
    // Unlike the fixture's lookup, this one is not given noLocalizationTable, because the test
    // needs real German wording after the switch.
    LocalizationLookup switching("en_US");
    const DuplicateReviewGroupPreview preview = DuplicateReviewGroupPreview::make(
        duplicateGroupOfPaths("g", {"/home/u/Pictures/a.jpg", "/media/alex/Disk10/a.jpg"}),
        switching, testing::fixtureVolumeNaming());
    EXPECT_EQ(preview.locationsSummary(switching),
              (std::vector<std::string>{"External: Disk10", "Pictures"}));
    // The preview is not made again after the switch. The German words must therefore be looked up
    // when the summary is asked for, while the volume name is the one stored earlier.
    switching.applyInterfaceLanguage("de");
    const std::vector<std::string> german = preview.locationsSummary(switching);
    EXPECT_EQ(german.size(), 2U);
    EXPECT_NE(std::find(german.begin(), german.end(), "Bilder"), german.end());
    // Only the end of the text is compared, which leaves the German wording before the volume name
    // open.
    EXPECT_EQ(std::count_if(german.begin(), german.end(),
                            [](const std::string& hint) { return hint.ends_with("Disk10"); }),
              1);
}

TEST_F(DuplicateReviewGroupPreviewTests, EstimateCountsOnlyReclaimableReviewOrCautionMembers) {
    MemberPreview blocked;
    blocked.path = "/a/1";
    blocked.sizeInBytes = 100;
    blocked.identity = DuplicateFileIdentity{1, 1};
    blocked.risk = ReviewRisk::blocked;
    // The member is marked reclaimable and has a size and an identity, so its risk alone brings
    // the estimate to 0. The copy below changes nothing but the risk and yields the full 100
    // bytes.
    blocked.isReclaimableDuplicate = true;
    EXPECT_EQ(DuplicateReviewGroupPreview::estimateSavings({blocked}).potentialLogicalSavingsBytes,
              0);
    MemberPreview reviewed = blocked;
    reviewed.risk = ReviewRisk::review;
    EXPECT_EQ(DuplicateReviewGroupPreview::estimateSavings({reviewed}).potentialLogicalSavingsBytes,
              100);
}

TEST_F(DuplicateReviewGroupPreviewTests, SavingsCandidateStandsInForMissingIdentityAndCloudState) {
    MemberPreview first;
    first.path = "/home/u/a.txt";
    first.name = "a.txt";
    first.sameFileIdentityAliasCount = -3;
    MemberPreview second = first;
    second.path = "/home/u/b.txt";

    // The argument ends up as isReclaimableDuplicate in the candidate. It has no influence on the
    // identity, which is the same for true and false.
    const auto candidate = first.savingsCandidate(true);
    // A member without an identity gets one made of 0 and the hash of its path. Two paths must
    // give two identities, or separate files would look like one file with aliases and the savings
    // would come out wrong.
    EXPECT_EQ(candidate.record.identity, (DuplicateFileIdentity{0, fnv1aHash("/home/u/a.txt")}));
    EXPECT_EQ(first.savingsCandidate(false).record.identity, candidate.record.identity);
    EXPECT_NE(second.savingsCandidate(true).record.identity, candidate.record.identity);
    // The alias count of -3 set above is raised to 0.
    EXPECT_EQ(candidate.sameFileIdentityAliasCount, 0);
    EXPECT_TRUE(candidate.isReclaimableDuplicate);
    EXPECT_EQ(candidate.record.cloudProviderState, std::nullopt);
    // The published test vectors of 64-bit FNV-1a.
    EXPECT_EQ(fnv1aHash(""), 0xcbf29ce484222325ULL);
    EXPECT_EQ(fnv1aHash("a"), 0xaf63dc4c8601ec8cULL);

    MemberPreview cloud = first;
    // The flag alone decides whether a provider state is made up: without it the candidate has
    // none. The made-up state claims little, with unknown locality and a confidence that names the
    // path as its source.
    cloud.flags.isCloudLocation = true;
    const auto state = cloud.savingsCandidate(false).record.cloudProviderState;
    ASSERT_TRUE(state);
    EXPECT_EQ(state->locality, DuplicateCloudLocality::unknown);
    EXPECT_EQ(state->detectionConfidence, DuplicateCloudDetectionConfidence::pathHeuristic);
    EXPECT_TRUE(state->isProviderManaged);
    EXPECT_EQ(state->reasonCode, "duplicate_review_preview_provider_state");
}

TEST_F(DuplicateReviewGroupPreviewTests, DatedKeeperSkipsUndatedMembersAndBreaksTiesByPath) {
    DuplicateReviewGroupPreview group;
    // Members are set directly and out of path order, so the result cannot come from a list that
    // make has already sorted. Both dated copies have 100, and the smaller path "/a" wins.
    group.members = {datedMember("/b", 100), datedMember("/a", 100), datedMember("/c", {})};
    EXPECT_EQ(group.modifiedDateKeeperPath(true), "/a");
    // With dates 100 and 50, true picks the newest copy and false the oldest. The undated "/c" is
    // passed over in both directions; it does not count as oldest.
    group.members = {datedMember("/b", 100), datedMember("/a", 50), datedMember("/c", {})};
    EXPECT_EQ(group.modifiedDateKeeperPath(true), "/b");
    EXPECT_EQ(group.modifiedDateKeeperPath(false), "/a");
    // When no member has a date the smallest path is kept, so a group with members still gets a
    // keeper.
    group.members = {datedMember("/c", {}), datedMember("/b", {})};
    EXPECT_EQ(group.modifiedDateKeeperPath(true), "/b");
    group.members = {datedMember("/c", {})};
    EXPECT_EQ(group.modifiedDateKeeperPath(false), "/c");
}

TEST_F(DuplicateReviewGroupPreviewTests, ReviewOrderPutsTheSafestPlainestCopyFirst) {
    MemberPreview cloudReview = datedMember("/a", {});
    cloudReview.locationCategory = DuplicateReviewLocationCategory::cloud;
    MemberPreview localReview = datedMember("/b", {});
    localReview.locationCategory = DuplicateReviewLocationCategory::local;
    MemberPreview file2 = localReview;
    file2.path = "/x/file 2";
    MemberPreview file10 = localReview;
    file10.path = "/x/file 10";
    // By path alone "/0" would come first. Its higher risk puts it last, which shows that risk is
    // compared before the path.
    MemberPreview caution = datedMember("/0", {});
    caution.risk = ReviewRisk::caution;

    // The two numbered files differ in path only, and 2 comes before 10 because digits compare as
    // numbers.
    std::vector<MemberPreview> members = {caution, file10, localReview, file2, cloudReview};
    std::sort(members.begin(), members.end(), MemberPreview::precedesInReviewOrder);
    std::vector<std::string> paths;
    for (const auto& member : members)
        paths.push_back(member.path);
    EXPECT_EQ(paths, (std::vector<std::string>{"/a", "/b", "/x/file 2", "/x/file 10", "/0"}));
}

TEST_F(DuplicateReviewGroupPreviewTests, StandardizedReviewPathOnlyRewritesIrregularPaths) {
    EXPECT_EQ(standardizedReviewPath("/Users/u/a.txt"), "/Users/u/a.txt");
    EXPECT_EQ(standardizedReviewPath("/Users/u//a.txt"), "/Users/u/a.txt");
    EXPECT_EQ(standardizedReviewPath("/Users/u/./a.txt"), "/Users/u/a.txt");
    EXPECT_EQ(standardizedReviewPath("/Users/u/x/../a.txt"), "/Users/u/a.txt");
    EXPECT_EQ(standardizedReviewPath("/Users/u/"), "/Users/u");
    // The directory put in front of a relative path is not fixed by the test, so it checks the
    // start and the end and prints the value on failure.
    const std::string relative = standardizedReviewPath("u/a.txt");
    EXPECT_TRUE(relative.starts_with("/") && relative.ends_with("/u/a.txt")) << relative;
}

TEST_F(DuplicateReviewGroupPreviewTests, RemovablePathsDropBlockedKeeperAndUnknownPaths) {
    // The third argument, 2, makes this member blocked, just as the hard-linked one in the alias
    // test.
    auto aliasedRecord = duplicateFileRecord("/home/u/blocked.txt", 9, 2);
    auto group = duplicateGroupOfPaths("g", {"/home/u/a.txt", "/home/u/b.txt"});
    group.members.push_back(duplicateGroupMember(aliasedRecord));
    const auto preview = make(group);
    const auto byPath = preview.membersByPath();
    // Besides the three members the request holds a path outside the group and a second spelling
    // of a.txt. Neither adds an entry of its own to the result.
    const std::set<std::string> requested = {"/home/u/a.txt", "/home/u/b.txt",
                                             "/home/u/blocked.txt", "/home/u/other.txt",
                                             "/home/u//a.txt"};
    EXPECT_EQ(DuplicateReviewGroupPreview::removablePaths(requested, byPath, "/home/u/b.txt"),
              std::set<std::string>{"/home/u/a.txt"});
    EXPECT_EQ(DuplicateReviewGroupPreview::removablePaths(requested, byPath, std::nullopt),
              (std::set<std::string>{"/home/u/a.txt", "/home/u/b.txt"}));
    // Without known members nothing can be confirmed as removable, so an empty map gives an empty
    // set.
    EXPECT_TRUE(DuplicateReviewGroupPreview::removablePaths(requested, {}, std::nullopt).empty());
}

TEST_F(DuplicateReviewGroupPreviewTests, LogMetadataHasExactCountsSortedKeysAndRiskEntries) {
    const auto preview = make(
        duplicateGroup("g", {duplicateGroupMember(duplicateFileRecord("/home/u/a.txt", 1)),
                             duplicateGroupMember(duplicateFileRecord("/home/u/b.txt", 2, 2))}));
    const LogMetadata metadata = preview.logMetadata();
    std::vector<std::string> keys;
    for (const auto& [key, value] : metadata)
        keys.push_back(key);
    // Risk keys are written for risks that occur in the group, so there is no "risk.caution" here.
    // Adding or renaming a key in logMetadata breaks this list.
    EXPECT_EQ(keys, (std::vector<std::string>{"blockedMembers", "hasProof", "logicalBytesBucket",
                                              "memberCount", "physicalEstimateBucket", "proofScope",
                                              "risk.review", "risk.uncertainSavings",
                                              "savingsConfidence", "savingsReasons",
                                              "selectableMembers", "uncertainSavingsMembers"}));
    EXPECT_EQ(metadata.at("memberCount"), "2");
    EXPECT_EQ(metadata.at("blockedMembers"), "1");
    EXPECT_EQ(metadata.at("hasProof"), "true");
    EXPECT_EQ(metadata.at("proofScope"), "full");
    EXPECT_EQ(metadata.at("risk.uncertainSavings"), "1");
    EXPECT_EQ(metadata.at("logicalBytesBucket"), "lt_1mb");
}

} // namespace
} // namespace kelvane
