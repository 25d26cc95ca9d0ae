/*
 * Checks how the files of an uninstall plan are sorted into removable, review and unavailable, and
 * how those groups become the segments of a size chart. The groups are tested first by the rule
 * for one candidate, then by order and byte totals over a whole plan. The segment tests build on
 * the same plans and compare id, bytes and count. The bundle gets special treatment there: an
 * installed app has a segment for it, a removed app does not.
 */
#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallCompositionSegment.h"
#include "Kelvane/AppUninstaller/AppUninstallFixtures.h"
#include "Kelvane/AppUninstaller/AppUninstallerText.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

// Named, so that its helpers stay apart from those of the tests built in the same unit.
namespace kelvane::candidate_partition_tests {

using Access = PermissionAccessStatus;
using Category = UninstallCandidateCategory;

UninstallCandidate candidate(const std::string& name, RiskLevel risk, std::int64_t bytes,
                             Access access = Access::accessible) {
    return testing::libraryCandidate(name, risk, bytes, access);
}

// A candidate of the app bundle category, with a path in the applications folder in place of the
// one the shared fixture gives.
UninstallCandidate bundle(RiskLevel risk, std::int64_t bytes, Access access = Access::accessible) {
    UninstallCandidate c =
        testing::libraryCandidate("Tool.app", risk, bytes, access, Category::appBundle);
    c.path = "/home/ada/Applications/Tool.app";
    return c;
}

// The bundle size is the inventory's figure and is separate from the bytes of a bundle candidate;
// the two may disagree, which the segment tests rely on.
AppUninstallPlan planOf(std::vector<UninstallCandidate> candidates, std::int64_t bundleSize = 0) {
    return testing::toolPlanOf(std::move(candidates), bundleSize);
}

// Reduces each path to its last part, so that expected lists can use the short names given to
// candidate().
std::vector<std::string> pathsOf(const std::vector<UninstallCandidate>& candidates) {
    std::vector<std::string> paths;
    for (const UninstallCandidate& c : candidates)
        paths.push_back(c.path.substr(c.path.rfind('/') + 1));
    return paths;
}

TEST(AppUninstallCandidatePartitionTests, AccessAndRiskAloneChooseTheGroup) {
    using enum AppUninstallCandidateGroup;
    struct Case {
        RiskLevel risk;
        Access access;
        AppUninstallCandidateGroup group;
    };
    // Access is decided first: a missing or blocked file is unavailable even when its risk is
    // safe. Among accessible files the risk chooses, and a dangerous one is unavailable too.
    const Case cases[] = {
        {RiskLevel::safe, Access::accessible, removable},
        {RiskLevel::caution, Access::accessible, review},
        {RiskLevel::dangerous, Access::accessible, unavailable},
        {RiskLevel::safe, Access::missing, unavailable},
        {RiskLevel::safe, Access::blocked, unavailable},
        {RiskLevel::caution, Access::blocked, unavailable},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(appUninstallCandidateGroup(candidate("x", c.risk, 1, c.access)), c.group);
        // The same inputs as a bundle must give the same group.
        EXPECT_EQ(appUninstallCandidateGroup(bundle(c.risk, 1, c.access)), c.group)
            << "the category does not matter";
    }
}

TEST(AppUninstallCandidatePartitionTests, GroupsKeepPlanOrderAndHoldEveryCandidateOnce) {
    // Group totals to expect: b alone gives 20 for removable, a and f give 10 + 50 = 60 for
    // review, c and e give 30 + 40 = 70 for unavailable.
    const AppUninstallPlan plan = planOf({
        candidate("a", RiskLevel::caution, 10),
        candidate("b", RiskLevel::safe, 20),
        candidate("c", RiskLevel::dangerous, 30),
        candidate("d", RiskLevel::safe, -1),
        candidate("e", RiskLevel::caution, 40, Access::missing),
        candidate("f", RiskLevel::caution, 50),
    });
    EXPECT_EQ(pathsOf(removableCandidates(plan)), (std::vector<std::string>{"b", "d"}));
    EXPECT_EQ(pathsOf(reviewCandidates(plan)), (std::vector<std::string>{"a", "f"}));
    EXPECT_EQ(pathsOf(unavailableCandidates(plan)), (std::vector<std::string>{"c", "e"}));
    // -1 stays in its group but adds nothing.
    EXPECT_EQ(removableBytes(plan), 20);
    EXPECT_EQ(reviewBytes(plan), 60);
    EXPECT_EQ(unavailableBytes(plan), 70);

    const AppUninstallPlan empty = planOf({});
    EXPECT_TRUE(removableCandidates(empty).empty());
    EXPECT_EQ(removableBytes(empty) + reviewBytes(empty) + unavailableBytes(empty), 0);
}

class AppUninstallCompositionSegmentTests : public ::testing::Test {
protected:
    // Declared before text because members are initialised in order and text is built from it.
    // With no table loaded, titles come out as their English defaults.
    LocalizationLookup english{"en_US", kelvane::testing::noLocalizationTable};
    AppUninstallerText text{english};
};

// The part of a segment that the arithmetic tests compare; titles and tints have a test of their
// own.
struct SegmentFigures {
    std::string id;
    std::int64_t bytes;
    int count;
    friend bool operator==(const SegmentFigures&, const SegmentFigures&) = default;
};

std::vector<SegmentFigures> figuresOf(const std::vector<AppUninstallCompositionSegment>& segments) {
    std::vector<SegmentFigures> figures;
    for (const AppUninstallCompositionSegment& s : segments)
        figures.push_back({s.id, s.bytes, s.count});
    return figures;
}

// Lets a failed comparison print readable figures. It has to stay in the namespace of
// SegmentFigures, where the test library's printer finds it.
std::ostream& operator<<(std::ostream& out, const SegmentFigures& f) {
    return out << f.id << " " << f.bytes << " bytes in " << f.count;
}

TEST_F(AppUninstallCompositionSegmentTests, InstalledAppSegmentsCountTheBundleAsWritten) {
    constexpr std::int64_t MB = 1'000'000;
    const auto cache = candidate("cache", RiskLevel::safe, 5 * MB);
    struct Case {
        const char* name;
        AppUninstallPlan plan;
        std::vector<SegmentFigures> figures;
    };
    // The bundle segment takes the larger of the inventory size and the candidate's estimate,
    // never below zero: 500 against 480 gives 500, 500 against 520 gives 520, and -3 gives 0 bytes
    // and a count of 0. A removable bundle is left out of the removable segment, but one in review
    // or unavailable stays in its group as well, so 300 MB appears twice. In the last case the
    // file of -1 bytes adds nothing to the 300 MB yet raises the count to 2.
    const Case cases[] = {
        {"no candidates, bundle from the inventory",
         planOf({}, 500 * MB),
         {{"app-bundle", 500 * MB, 1},
          {"removable", 0, 0},
          {"review", 0, 0},
          {"unavailable", 0, 0}}},
        {"no candidates, no bundle size",
         planOf({}, -3),
         {{"app-bundle", 0, 0}, {"removable", 0, 0}, {"review", 0, 0}, {"unavailable", 0, 0}}},
        {"inventory size larger than the estimate",
         planOf({bundle(RiskLevel::safe, 480 * MB), cache}, 500 * MB),
         {{"app-bundle", 500 * MB, 1},
          {"removable", 5 * MB, 1},
          {"review", 0, 0},
          {"unavailable", 0, 0}}},
        {"estimate larger than the inventory size",
         planOf({bundle(RiskLevel::safe, 520 * MB)}, 500 * MB),
         {{"app-bundle", 520 * MB, 1},
          {"removable", 0, 0},
          {"review", 0, 0},
          {"unavailable", 0, 0}}},
        {"bundle in review is counted twice",
         planOf({bundle(RiskLevel::caution, 300 * MB), cache}),
         {{"app-bundle", 300 * MB, 1},
          {"removable", 5 * MB, 1},
          {"review", 300 * MB, 1},
          {"unavailable", 0, 0}}},
        {"unavailable bundle is counted twice",
         planOf({bundle(RiskLevel::safe, 300 * MB, Access::blocked),
                 candidate("gone", RiskLevel::safe, -1, Access::missing)}),
         {{"app-bundle", 300 * MB, 1},
          {"removable", 0, 0},
          {"review", 0, 0},
          {"unavailable", 300 * MB, 2}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(figuresOf(compositionSegments(c.plan, text)), c.figures) << c.name;
}

TEST_F(AppUninstallCompositionSegmentTests, SegmentsCarryTheirTitlesAndTints) {
    // An empty plan still gives all four segments, in a fixed order, so the positions below can be
    // used as they are.
    const auto segments = compositionSegments(planOf({}), text);
    ASSERT_EQ(segments.size(), 4U);
    EXPECT_EQ(segments[0].title, "App Bundle");
    EXPECT_EQ(segments[0].tint, AppUninstallTint::blue);
    EXPECT_EQ(segments[1].title, "Can Remove Now");
    EXPECT_EQ(segments[1].tint, AppUninstallTint::green);
    EXPECT_EQ(segments[2].title, "Review First");
    EXPECT_EQ(segments[2].tint, AppUninstallTint::orange);
    EXPECT_EQ(segments[3].title, "Unavailable");
    EXPECT_EQ(segments[3].tint, AppUninstallTint::gray);
}

TEST_F(AppUninstallCompositionSegmentTests, RemovedAppSegmentsHaveNoBundleAndKeepBundleFiles) {
    // The inventory size of 1000 must appear nowhere, since there is no bundle segment. The bundle
    // candidate's 70 bytes now count as removable, unlike in the segments of an installed app.
    const AppUninstallPlan plan =
        planOf({bundle(RiskLevel::safe, 70), candidate("prefs", RiskLevel::caution, 20),
                candidate("locked", RiskLevel::safe, 9, Access::blocked)},
               1000);
    EXPECT_EQ(figuresOf(removedAppCompositionSegments(plan, text)),
              (std::vector<SegmentFigures>{
                  {"removable", 70, 1}, {"review", 20, 1}, {"unavailable", 9, 1}}));
}

} // namespace kelvane::candidate_partition_tests
