/*
 * Checks the advice shown for a group of duplicate files: which copy to keep, what role each copy
 * gets, how risky the group is, why copies are skipped and which queue state applies. Each test
 * builds in-memory groups with `reviewGroup` and `reviewMember`, so no scan runs and no file is
 * read. Members start as ordinary selectable local copies with a full proof, and a test changes
 * just the traits its rule depends on. Where several rules could apply, the cases overlap on
 * purpose, so that the expected result also fixes their order.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DuplicateReview/DuplicateReviewSelectionFixtures.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewGroupSelection.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewQueueFilter.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewSmartReview.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::reviewGroup;
using testing::reviewMember;
using Category = DuplicateReviewLocationCategory;
using Eligibility = DuplicateReviewMemberSelectionEligibility::Kind;
using ReviewRisk = DuplicateReviewRisk;
using CandidateRole = DuplicateReviewCandidateRole;
using Label = DuplicateReviewGroupRiskLabel;
using Confidence = DuplicateReviewRecommendationConfidence;
using Buckets = DuplicateReviewSkippedReasonBuckets;

class DuplicateReviewSmartReviewTests : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so no test sees a lookup another one has
    // used. The literal English texts expected below come through it.
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

// The order is a usable pin, then an ordinary Pictures copy, then the newest dated copy, then
// plain path order. In the "2 before 10" case both Pictures copies beat "/d/new" although its
// date, 9, is later than their 5; the tie between them is then broken by number, where comparing
// characters would put "img10" first. When every member is blocked a keeper is still named: "/B",
// because capital letters sort before small ones.
TEST_F(DuplicateReviewSmartReviewTests, KeeperRulesInTheirOrder) {
    const auto pictures = [](const std::string& path, double modifiedAt) {
        return reviewMember(path,
                            {.category = Category::pictures, .modifiedAtSince1970 = modifiedAt});
    };
    // Changes eligibility alone and leaves the risk at its default, so these rows are passed over
    // for their eligibility and not for their risk.
    const auto blocked = testing::ReviewMemberTraits{.eligibility = Eligibility::blocked};
    const struct {
        const char* name;
        DuplicateReviewGroupPreview group;
        // Empty means that nothing is pinned. A pin is matched after its path is standardized, so
        // "/d/x/../b" finds the member "/d/b".
        std::optional<std::string> pinned;
        // Empty only for the group without members, where even a pinned path yields no keeper.
        std::optional<std::string> keeper;
        const char* reasonID;
        Confidence confidence;
    } cases[] = {
        {"pinned member wins, its parent-folder spelling standardized",
         reviewGroup("g", {pictures("/p/a", 1), reviewMember("/d/b")}), "/d/x/../b", "/d/b",
         "pinned_keeper", Confidence::high},
        {"pinned blocked member is ignored",
         reviewGroup("g", {pictures("/p/a", 1), reviewMember("/d/b", blocked)}), "/d/b", "/p/a",
         "pictures_keeper", Confidence::medium},
        {"pinned path outside the group is ignored",
         reviewGroup("g", {reviewMember("/a", {.modifiedAtSince1970 = 1}),
                           reviewMember("/b", {.modifiedAtSince1970 = 2})}),
         "/elsewhere", "/b", "newest_keeper", Confidence::low},
        {"Pictures copies with equal dates: 2 before 10",
         reviewGroup("g", {pictures("/p/img10", 5), pictures("/p/img2", 5),
                           reviewMember("/d/new", {.modifiedAtSince1970 = 9})}),
         std::nullopt, "/p/img2", "pictures_keeper", Confidence::medium},
        {"a hard-linked Pictures copy is no ordinary copy",
         reviewGroup("g",
                     {reviewMember("/p/a", {.category = Category::pictures, .hasHardLinks = true}),
                      reviewMember("/z", {.modifiedAtSince1970 = 1})}),
         std::nullopt, "/z", "newest_keeper", Confidence::low},
        {"only dated member blocked: the deterministic rule decides",
         reviewGroup("g", {reviewMember("/b"),
                           reviewMember("/a", {.eligibility = Eligibility::blocked,
                                               .modifiedAtSince1970 = 1}),
                           reviewMember("/c")}),
         std::nullopt, "/b", "deterministic_keeper", Confidence::low},
        {"every member blocked: plain order, upper-case first",
         reviewGroup("g", {reviewMember("/b", blocked), reviewMember("/a", blocked),
                           reviewMember("/B", blocked)}),
         std::nullopt, "/B", "deterministic_keeper", Confidence::low},
        {"no members, no keeper", reviewGroup("g", {}), "/a", std::nullopt, "deterministic_keeper",
         Confidence::low},
    };
    for (const auto& testCase : cases) {
        const auto recommendation =
            DuplicateReviewKeeperRecommendation::make(testCase.group, testCase.pinned, lookup);
        EXPECT_EQ(recommendation.keeperPath, testCase.keeper) << testCase.name;
        EXPECT_EQ(recommendation.reasonID, testCase.reasonID) << testCase.name;
        EXPECT_EQ(recommendation.confidence, testCase.confidence) << testCase.name;
        // Roles are stored by path, so the sizes match only if each member, blocked ones included,
        // has a role and no two share a path. The cases therefore use distinct paths within a
        // group.
        EXPECT_EQ(recommendation.candidateRoles.size(), testCase.group.members.size())
            << testCase.name;
    }
}

TEST_F(DuplicateReviewSmartReviewTests, RolesFollowKeeperLocationAndProviderState) {
    // No member has a date, so "/p/a" becomes keeper through its Pictures location alone. The
    // other rows each vary one or two traits to reach a different role.
    const auto group = reviewGroup(
        "g", {reviewMember("/p/a", {.category = Category::pictures}),
              reviewMember("/d/b", {.category = Category::downloads}),
              reviewMember("/icloud/c", {.category = Category::cloud, .isCloudLocation = true}),
              reviewMember("/d/icloud", {.category = Category::downloads, .isCloudLocation = true}),
              reviewMember("/u", {.risk = ReviewRisk::uncertainSavings}),
              reviewMember("/r", {.eligibility = Eligibility::reviewRequired}),
              reviewMember("/pkg", {.isPackagePath = true})});
    const auto recommendation = DuplicateReviewKeeperRecommendation::make(group, {}, lookup);
    EXPECT_EQ(recommendation.reasonText,
              "Keep the newest ordinary exact copy in Pictures; Downloads copies remain review "
              "candidates.");
    // "/icloud/c" and "/d/icloud" carry the same cloud flag but end differently: the Downloads
    // category makes the second a removal candidate, while the first needs manual review. "/u" is
    // blocked by its uncertain savings even though its eligibility is still selectable.
    EXPECT_EQ(recommendation.candidateRoles,
              (std::map<std::string, CandidateRole>{{"/p/a", CandidateRole::keeper},
                                                    {"/d/b", CandidateRole::removalCandidate},
                                                    {"/icloud/c", CandidateRole::manualReview},
                                                    {"/d/icloud", CandidateRole::removalCandidate},
                                                    {"/u", CandidateRole::blocked},
                                                    {"/r", CandidateRole::manualReview},
                                                    {"/pkg", CandidateRole::manualReview}}));
    // Calls the role step directly with no keeper, which `make` would not give for this group.
    // "/d/b" drops from removal candidate to manual review, so a copy is offered for removal only
    // when another one is being kept.
    const auto withoutKeeper = DuplicateReviewKeeperRecommendation::withRoles(
        std::nullopt, "x", "x", Confidence::low, group);
    EXPECT_EQ(withoutKeeper.candidateRoles.at("/d/b"), CandidateRole::manualReview);
}

// Proof is judged first: two ordinary copies are blocked when their proof is partial or absent.
// Uncertain savings outrank a blocked eligibility, as the fourth case shows, while a blocked risk
// does give the blocked label. Safeish needs at least two copies, so a single ordinary member
// stays at review.
TEST_F(DuplicateReviewSmartReviewTests, RiskLabelTakesTheFirstRuleThatHolds) {
    const auto ordinary = [] { return reviewMember("/x"); };
    auto unknownConfidence = reviewGroup("g", {ordinary(), reviewMember("/y")});
    // Set after the group is built, because `reviewGroup` computes the estimate itself and would
    // replace an earlier value.
    unknownConfidence.savingsEstimate.confidence = DuplicateSavingsConfidence::unknown;
    const struct {
        const char* name;
        DuplicateReviewGroupPreview group;
        Label label;
    } cases[] = {
        {"partial proof",
         reviewGroup("g", {ordinary(), reviewMember("/y")}, DuplicateHashScope::partial),
         Label::blocked},
        {"no proof", reviewGroup("g", {ordinary(), reviewMember("/y")}, std::nullopt),
         Label::blocked},
        {"blocked risk",
         reviewGroup("g", {ordinary(), reviewMember("/y", {.risk = ReviewRisk::blocked})}),
         Label::blocked},
        {"blocked for uncertain savings",
         reviewGroup("g", {ordinary(), reviewMember("/y", {.risk = ReviewRisk::uncertainSavings,
                                                           .eligibility = Eligibility::blocked})}),
         Label::uncertainSavings},
        {"unknown estimate confidence", unknownConfidence, Label::uncertainSavings},
        {"caution",
         reviewGroup("g", {ordinary(), reviewMember("/y", {.risk = ReviewRisk::caution})}),
         Label::highRisk},
        {"cloud", reviewGroup("g", {ordinary(), reviewMember("/y", {.isCloudLocation = true})}),
         Label::highRisk},
        {"review required",
         reviewGroup(
             "g", {ordinary(), reviewMember("/y", {.eligibility = Eligibility::reviewRequired})}),
         Label::review},
        {"one member", reviewGroup("g", {ordinary()}), Label::review},
        {"two ordinary copies", reviewGroup("g", {ordinary(), reviewMember("/y")}), Label::safeish},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(riskLabel(testCase.group), testCase.label) << testCase.name;
    EXPECT_EQ(title(Label::highRisk, lookup), "High Risk");
}

// "/pkg" alone adds to blocked, package and provider_managed, so the counts can add up to more
// than the number of skipped members. "/u" is blocked too but counts only as uncertain_savings,
// which is why blocked stays at 1. "/plain" adds nothing.
TEST_F(DuplicateReviewSmartReviewTests, SkippedReasonsCountOneMemberUnderSeveralKeys) {
    const auto group = reviewGroup("g", {reviewMember("/pkg", {.eligibility = Eligibility::blocked,
                                                               .isCloudLocation = true,
                                                               .isPackagePath = true}),
                                         reviewMember("/u", {.risk = ReviewRisk::uncertainSavings,
                                                             .eligibility = Eligibility::blocked}),
                                         reviewMember("/c", {.risk = ReviewRisk::caution}),
                                         reviewMember("/plain")});
    EXPECT_EQ(skippedReasonBuckets(group), (Buckets{{"blocked", 1},
                                                    {"high_risk", 1},
                                                    {"package", 1},
                                                    {"provider_managed", 1},
                                                    {"uncertain_savings", 1}}));
    auto selection = DuplicateReviewGroupSelection::empty("g");
    // Members selected for removal are no longer skipped, so their reasons disappear and just the
    // one from "/u" is left.
    selection.selectedRemovalPaths = {"/c", "/pkg"};
    EXPECT_EQ(skippedReasonBuckets(group, selection), (Buckets{{"uncertain_savings", 1}}));
    // The input is given out of order to show that the log text is sorted by key, which keeps log
    // lines comparable.
    EXPECT_EQ(DuplicateReviewSmartReviewSummary::skippedReasonBucketsLogValue(
                  {{"package", 1}, {"high_risk", 2}}),
              "high_risk:2|package:1");
    EXPECT_EQ(DuplicateReviewSmartReviewSummary::skippedReasonBucketsLogValue({}), "none");
}

TEST_F(DuplicateReviewSmartReviewTests, ReviewStateKeyNeedsAFullProofAndIgnoresMemberOrder) {
    const auto ab = reviewGroup("g", {reviewMember("/a"), reviewMember("/b")});
    const auto ba = reviewGroup("g", {reviewMember("/b"), reviewMember("/a")});
    // Needed before the comparison below, which would also pass if both keys were empty.
    ASSERT_TRUE(reviewStateKey(ab));
    EXPECT_EQ(reviewStateKey(ab), reviewStateKey(ba));
    // The size, algorithm and digest repeat what `reviewGroup` puts into its proof, so changing
    // that fixture means changing this line. The group id is not part of the key.
    EXPECT_EQ(reviewStateKey(ab), duplicateindex::DuplicateReviewGroupStateKey::make(
                                      10, "sha256", std::string(64, 'a'), {"/a", "/b"}));
    const auto partial =
        reviewGroup("g", {reviewMember("/a"), reviewMember("/b")}, DuplicateHashScope::partial);
    EXPECT_EQ(reviewStateKey(partial), std::nullopt);
    EXPECT_EQ(riskLabel(partial), Label::blocked);

    // The same partial group lacks a key, is labelled blocked and reports a missing proof, so the
    // three results agree with each other.
    const auto summary = DuplicateReviewSmartReviewSummary::make(partial, std::nullopt, lookup);
    EXPECT_EQ(summary.proofStatus, "missing_full_sha256");
    EXPECT_EQ(DuplicateReviewSmartReviewSummary::make(ab, std::nullopt, lookup).proofStatus,
              "same_size_full_sha256");
}

TEST_F(DuplicateReviewSmartReviewTests, QueueShowsStoredStateElseBlockedOnlyForBlockedGroups) {
    using State = duplicateindex::DuplicateReviewQueueState;
    // High risk alone does not block a group in the queue; without a stored state it waits as
    // unreviewed.
    EXPECT_EQ(effectiveQueueState(std::nullopt, Label::highRisk), State::unreviewed);
    EXPECT_EQ(effectiveQueueState(std::nullopt, Label::blocked), State::blocked);
    // A stored decision wins over the label, so a group already reviewed does not fall back to
    // blocked.
    EXPECT_EQ(effectiveQueueState(State::reviewed, Label::blocked), State::reviewed);
    // Goes through the whole enum, so a state added to `allCases` is checked against both filters
    // without editing this test.
    for (const State state : allCases<State>()) {
        EXPECT_TRUE(shows(DuplicateReviewQueueFilter::all, state));
        EXPECT_EQ(shows(DuplicateReviewQueueFilter::ignored, state), state == State::ignored);
    }
    EXPECT_EQ(title(DuplicateReviewQueueFilter::unreviewed, lookup), "Unreviewed");
}

} // namespace
} // namespace kelvane
