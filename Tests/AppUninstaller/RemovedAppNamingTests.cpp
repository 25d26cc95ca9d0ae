/*
 * Checks how an app known only from its leftovers is named, how its inventory path component is
 * formed, and when its plan is worth listing. The naming tests pass plain strings and seeds. The
 * identity and listing tests go through planOf(), which builds a whole plan, and candidate(),
 * which fills one entry of it. A change to the layout of those records therefore has to be
 * followed in these two helpers. The tables are checked with EXPECT, so one wrong row does not
 * hide the rows after it.
 */
#include "AppUninstaller/RemovedAppNaming.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Category = UninstallCandidateCategory;
constexpr std::int64_t mebibyte = 1024 * 1024;

TEST(RemovedAppNamingTests, DisplayNamePrefersLongReadableNamesThenIdentifiers) {
    struct Case {
        std::unordered_set<std::string> bundleIDs;
        std::vector<std::string> names;
        std::string expected;
    };
    // Names shaped like identifiers lose to readable ones, then the longer name wins, then
    // alphabetical order without regard to case. Length counts characters: "Café" and "Cafe" tie
    // at four and "Cafe" sorts first, while a byte count would let "Café" win with five. "v.2.0
    // beta" has dots but still counts as readable. Without a readable name the last part of an
    // identifier is used with its separators turned into spaces, so "other app" (9) beats "my
    // tool" (7).
    const std::vector<Case> cases{
        {{}, {"com.vendor.tool", "Tool"}, "Tool"},
        {{}, {"Tool", "Tool Pro"}, "Tool Pro"},
        {{}, {"tool", "TOOL", "Tool"}, "tool"},
        {{}, {"Beta", "alfa"}, "alfa"},
        {{}, {"v.2.0 beta", "Tool"}, "v.2.0 beta"},
        {{}, {"Café", "Cafe"}, "Cafe"},
        {{"com.vendor.my_tool", "com.other-app"}, {"com.x.y"}, "other app"},
        {{"..."}, {}, "..."},
        {{}, {}, "Removed App"},
    };
    // The expected text doubles as the failure message, so a row is recognisable only while the
    // expected texts differ.
    for (const Case& test : cases)
        EXPECT_EQ(removedAppDisplayName(test.bundleIDs, test.names, "en"), test.expected)
            << test.expected;
}

TEST(RemovedAppNamingTests, PathComponentJoinsIdentifierAndFirstSeedName) {
    const std::vector<CandidateSeed> seeds{
        {"/h/Library/Caches/b.cache", Category::caches, 1, "r"},
        {"/h/Library/Preferences/a.plist", Category::preferences, 1, "r"}};
    // The seeds are ordered by file name, not by list position or full path: "a.plist" comes
    // second in the list and its folder sorts after Caches, yet it is chosen.
    EXPECT_EQ(removedAppInventoryPathComponent(seeds, "Y", "com.x.y"), "com.x.y-a.plist");
    // With no identifier and no seeds the display name stands in for both halves.
    EXPECT_EQ(removedAppInventoryPathComponent({}, "Tool", std::nullopt), "Tool-Tool");
    // Slash and colon are removed and the outer spaces trimmed, so the result stays a single path
    // component.
    EXPECT_EQ(removedAppInventoryPathComponent({}, " A/B: C ", std::nullopt), "AB C-AB C");
}

// Path, risk and access status are the same in each candidate, which leaves category, confidence
// and size to decide the listing.
UninstallCandidate candidate(Category category, double confidence, std::int64_t bytes) {
    return {"/p", category, RiskLevel::safe, confidence, bytes, PermissionAccessStatus::accessible,
            "r"};
}

AppUninstallPlan planOf(std::optional<std::string> bundleID, std::string name,
                        std::vector<UninstallCandidate> candidates) {
    return {{std::move(name), std::move(bundleID), std::nullopt, "/Removed App Inventory/x", 0,
             "Removed App Inventory"},
            std::move(candidates),
            Date(0)};
}

TEST(RemovedAppNamingTests, GenericIdentities) {
    const auto app = [](std::optional<std::string> bundleID, std::string name) {
        return planOf(std::move(bundleID), std::move(name), {}).app;
    };
    // With an identifier, its last part decides in any letter case and the display name is
    // ignored: "Helper" as a name does no harm next to "com.vendor.tool".
    EXPECT_TRUE(isGenericRemovedAppIdentity(app("com.vendor.Updater", "Tool")));
    EXPECT_FALSE(isGenericRemovedAppIdentity(app("com.vendor.tool", "Helper")));
    EXPECT_TRUE(isGenericRemovedAppIdentity(app("com.vendor.helper", "Tool")));
    // Kept by the evidence filter because no installed application shares its vendor.
    EXPECT_FALSE(isGenericRemovedAppIdentity(app("com.gone.longtoolnamehelper", "Tool")));
    // Without an identifier the name is judged instead, and one generic word in it is enough.
    EXPECT_TRUE(isGenericRemovedAppIdentity(app(std::nullopt, "Tool Helper")));
    EXPECT_TRUE(isGenericRemovedAppIdentity(app(std::nullopt, "Caches")));
    EXPECT_FALSE(isGenericRemovedAppIdentity(app(std::nullopt, "Photo Studio")));
}

TEST(RemovedAppNamingTests, AcceptanceWeighsConfidenceVarietyAndSize) {
    // The same candidates are judged differently with and without a bundle identifier, so the rows
    // below come in two groups, first with `id` and then with `none`.
    const std::optional<std::string> id = "com.vendor.tool";
    const std::optional<std::string> none;
    struct Case {
        std::string what;
        AppUninstallPlan plan;
        bool listed;
    };
    // With an identifier, a lone 0.96 candidate is refused at 9 MiB and listed at 10 MiB, 0.98
    // passes with one byte, and 0.94 fails even at 900 MiB. Without one, a single category fails
    // however sure and large it is. Two categories then pass with a best confidence of 0.9, or at
    // 0.8 with enough bytes in total: 1 + 510 MiB is refused, 1 + 511 MiB is listed. Containers
    // with no positive size do not count at all.
    const std::vector<Case> cases{
        {"empty", planOf(id, "Tool", {}), false},
        {"generic", planOf(id.value() + ".helper", "Tool", {candidate(Category::caches, 1, 1)}),
         false},
        {"empty containers",
         planOf(
             id, "Tool",
             {candidate(Category::containers, 1, 0), candidate(Category::groupContainers, 1, -3)}),
         false},
        {"0.96, 9 MiB", planOf(id, "Tool", {candidate(Category::caches, 0.96, 9 * mebibyte)}),
         false},
        {"0.96, 10 MiB", planOf(id, "Tool", {candidate(Category::caches, 0.96, 10 * mebibyte)}),
         true},
        {"0.98", planOf(id, "Tool", {candidate(Category::caches, 0.98, 1)}), true},
        {"two sure",
         planOf(id, "Tool",
                {candidate(Category::caches, 0.95, 1), candidate(Category::caches, 0.95, 1)}),
         true},
        {"two categories",
         planOf(id, "Tool",
                {candidate(Category::caches, 0.7, 1), candidate(Category::logs, 0.7, 1)}),
         true},
        {"0.94 alone", planOf(id, "Tool", {candidate(Category::caches, 0.94, mebibyte * 900)}),
         false},
        {"one category",
         planOf(none, "Photo Studio",
                {candidate(Category::caches, 1, mebibyte * 900), candidate(Category::caches, 1, 1),
                 candidate(Category::caches, 1, 1)}),
         false},
        {"two at 0.9",
         planOf(none, "Photo Studio",
                {candidate(Category::caches, 0.9, 0), candidate(Category::logs, 0.7, 0)}),
         true},
        {"two at 0.8, small",
         planOf(none, "Photo Studio",
                {candidate(Category::caches, 0.8, mebibyte),
                 candidate(Category::logs, 0.7, 510 * mebibyte)}),
         false},
        {"two at 0.8, 512 MiB",
         planOf(none, "Photo Studio",
                {candidate(Category::caches, 0.8, mebibyte),
                 candidate(Category::logs, 0.7, 511 * mebibyte)}),
         true},
        {"three at 0.74",
         planOf(none, "Photo Studio",
                {candidate(Category::caches, 0.74, 0), candidate(Category::logs, 0.7, 0),
                 candidate(Category::logs, 0.7, 0)}),
         true},
    };
    for (const Case& test : cases)
        EXPECT_EQ(shouldListRemovedAppPlan(test.plan), test.listed) << test.what;
}

} // namespace
} // namespace kelvane
