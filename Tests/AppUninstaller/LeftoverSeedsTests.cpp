/*
 * Checks which paths are proposed as an uninstalled app's leftovers, each with a category, a
 * confidence and a reason. Seeds come from the bundle identifier, the name aliases, existing group
 * containers, vendor folders and Steam manifests, and mergeSeed reduces them to one per path. Most
 * paths are proposed by rule without existing on disk, so the tests create only the folders that
 * are found by listing a directory. The expected confidences matter as much as the paths, because
 * they decide which seed wins a merge.
 */
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "AppUninstaller/LeftoverSeeds.h"
#include "BundleFixtures.h"
#include "PinnedCollationLocale.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace kelvane;
using namespace kelvane::testing;
using Category = UninstallCandidateCategory;

namespace {

// Indexes seeds by path for lookup. emplace keeps the first of two equal paths, so a size taken
// from this map counts distinct paths, not seeds.
std::map<std::string, CandidateSeed> byPath(const std::vector<CandidateSeed>& seeds) {
    std::map<std::string, CandidateSeed> map;
    for (const CandidateSeed& seed : seeds)
        map.emplace(seed.path, seed);
    return map;
}

TEST(MergeSeed, KeepsOneSeedPerStandardisedPath) {
    CandidateSeedsByPath seeds;
    // The trailing slash and the "." both standardise to one key, and a reason already present is
    // not appended again.
    mergeSeed({"/h/Library/Caches/x/", Category::caches, 0.7, "A."}, seeds);
    mergeSeed({"/h/Library/Caches/./x", Category::caches, 0.7, "A."}, seeds);
    EXPECT_EQ(seeds.at("/h/Library/Caches/x").matchReason, "A.");

    // At equal confidence the first category stays and the new reason is joined on.
    mergeSeed({"/h/Library/Caches/x", Category::logs, 0.7, "B."}, seeds);
    EXPECT_EQ(seeds.at("/h/Library/Caches/x"),
              (CandidateSeed{"/h/Library/Caches/x", Category::caches, 0.7, "A. | B."}));

    // A higher confidence replaces the whole seed, so the earlier reasons "A. | B." are lost.
    mergeSeed({"/h/Library/Caches/x", Category::webKit, 0.9, "C."}, seeds);
    EXPECT_EQ(seeds.at("/h/Library/Caches/x"),
              (CandidateSeed{"/h/Library/Caches/x", Category::webKit, 0.9, "C."}));

    // Paths differ by case, so "X" gets its own entry even at confidence 1.0, and an empty path is
    // ignored. That leaves two.
    mergeSeed({"/h/Library/Caches/X", Category::caches, 1.0, "D."}, seeds);
    mergeSeed({"", Category::caches, 1.0, "E."}, seeds);
    EXPECT_EQ(seeds.size(), 2u);
}

class LeftoverSeedsTest : public ::testing::Test {
protected:
    TemporaryFolder home;
    const std::string h = home.path();
    // The spaces around the identifier are deliberate: the expected paths hold it trimmed. It
    // yields two aliases, "Widget Pro" from the name and "Widget" from the identifier's last
    // piece.
    InstalledAppDescriptor widget{
        "Widget Pro",   " com.acme.Widget ", "1.0", "/Applications/Widget Pro.app", 0,
        "/Applications"};
};

TEST_F(LeftoverSeedsTest, ProposesTheSeedTableForAnIdentifier) {
    // Group containers carry a prefix the rules cannot predict, so they are found by listing and
    // this folder must exist. Its lower-case "widget" shows that the match with com.acme.Widget
    // ignores case.
    makeFolder(h + "/Library/Group Containers/ABCDE12345.com.acme.widget");
    const auto seeds = byPath(leftoverSeeds(widget, h, {}, true, nullptr));
    const std::string id = "com.acme.Widget";
    const std::string c = h + "/Library/Containers/" + id;
    // A sample covering each kind of row, not the full table; the count at the end catches rows
    // added or lost. Container subfolders rank slightly below the container itself, alias matches
    // at 0.7 and the group container at 0.65.
    const std::vector<std::tuple<std::string, Category, double, std::string>> expected{
        {"/Applications/Widget Pro.app", Category::appBundle, 1.0, "Selected application bundle."},
        {h + "/Library/Application Support/" + id, Category::applicationSupport, 1.0,
         "Exact bundle identifier match."},
        {h + "/Library/Preferences/" + id + ".plist", Category::preferences, 1.0,
         "Exact bundle identifier match."},
        {h + "/Library/Saved Application State/" + id + ".savedState", Category::savedState, 1.0,
         "Exact bundle identifier match."},
        {c, Category::containers, 1.0, "Exact bundle identifier match."},
        {c + "/Data/Documents", Category::containers, 0.97, "Sandbox container documents."},
        {c + "/Data/Library/Preferences/" + id + ".plist", Category::preferences, 0.98,
         "Sandbox container preferences."},
        {c + "/Data/Library/HTTPStorages", Category::httpStorages, 0.95,
         "Sandbox container website/session data."},
        {h + "/Library/Cookies/" + id + ".binarycookies", Category::cookies, 1.0,
         "Exact bundle identifier match."},
        {h + "/Library/LaunchAgents/" + id + ".plist", Category::launchAgents, 0.95,
         "Exact bundle identifier match."},
        {c + "/Data/Library/Cookies", Category::cookies, 0.95, "Sandbox container cookies."},
        {h + "/Library/Group Containers/ABCDE12345.com.acme.widget", Category::groupContainers,
         0.65, "Group container name match with bundle identifier."},
        {h + "/Library/Caches/Widget Pro", Category::caches, 0.7,
         "Application name alias match: Widget Pro."},
        {h + "/Library/HTTPStorages/Widget", Category::httpStorages, 0.7,
         "Application name alias match: Widget."},
    };
    for (const auto& [path, category, confidence, reason] : expected) {
        ASSERT_TRUE(seeds.contains(path)) << path;
        EXPECT_EQ(seeds.at(path), (CandidateSeed{path, category, confidence, reason}));
    }
    // 1 bundle, 18 identifier rows, 1 group container, 5 rows for each of two aliases.
    EXPECT_EQ(seeds.size(), 30u);
}

TEST_F(LeftoverSeedsTest, MatchesChildrenOfTheVendorFolder) {
    // The expected list is ordered, so the collation must not depend on the machine's locale.
    const PinnedCollationLocale english("en_US");
    const std::string acme = h + "/Library/Application Support/Acme";
    // Two children match and two must not: "Other" shares no alias, and ".WidgetPro" is hidden.
    // The vendor "acme" comes from the identifier, and the folder is found whether spelled Acme or
    // ACME.
    makeFolder(acme + "/WidgetPro");
    makeFolder(acme + "/Widget Pro Data");
    makeFolder(acme + "/Other");
    makeFolder(acme + "/.WidgetPro");
    makeFolder(h + "/Library/Caches/ACME/widget");

    const auto matches = vendorScopedChildMatches(widget, h, {});
    // Names are compared without spaces or case, so "WidgetPro" matches alias "Widget Pro" exactly
    // at 0.82, while "Widget Pro Data" only begins with it and gets 0.78. The reason quotes the
    // folder's own spelling.
    EXPECT_EQ(matches, (std::vector<VendorScopedChildMatch>{
                           {acme + "/Widget Pro Data", Category::applicationSupport, 0.78,
                            "Vendor-scoped child under Acme prefix-matches alias Widget Pro."},
                           {acme + "/WidgetPro", Category::applicationSupport, 0.82,
                            "Vendor-scoped child under Acme exact-matches alias Widget Pro."},
                           {h + "/Library/Caches/ACME/widget", Category::caches, 0.82,
                            "Vendor-scoped child under ACME exact-matches alias Widget."},
                       }));
    EXPECT_EQ(
        byPath(leftoverSeeds(widget, h, {}, true, nullptr)).at(acme + "/WidgetPro").confidence,
        0.82);

    // With two pieces there is no vendor between a prefix and the app name, so no folder is
    // searched, although the matching folders still exist.
    InstalledAppDescriptor shortIdentifier = widget;
    shortIdentifier.bundleID = "acme.Widget";
    EXPECT_TRUE(vendorScopedChildMatches(shortIdentifier, h, {}).empty());
}

TEST_F(LeftoverSeedsTest, WithoutTheBundleOnlyNamedSeedsRemain) {
    // This folder would give a 0.82 vendor match if the bundle were included, so its absence from
    // the seeds comes from the false argument and not from a missing folder.
    makeFolder(h + "/Library/Application Support/Acme/WidgetPro");
    const auto seeds = leftoverSeeds(widget, h, {}, false, nullptr);
    EXPECT_TRUE(std::none_of(seeds.begin(), seeds.end(), [](const CandidateSeed& seed) {
        return seed.category == Category::appBundle || seed.confidence == 0.82;
    }));
}

TEST_F(LeftoverSeedsTest, WithoutAnIdentifierOnlyBundleAndAliasSeedsRemain) {
    InstalledAppDescriptor blank = widget;
    // An identifier of spaces counts as none: it gives no identifier rows and no second alias.
    blank.bundleID = "  ";
    const auto seeds = leftoverSeeds(blank, h, {}, true, nullptr);
    // The bundle and five alias rows for "Widget Pro".
    EXPECT_EQ(seeds.size(), 6u);
}

TEST_F(LeftoverSeedsTest, AnAliasEqualToTheIdentifierMergesIntoItsRow) {
    // The display name equals the identifier, so the alias row lands on the same Caches path. Its
    // 0.7 neither lowers the 1.0 nor changes the category; it only adds its reason.
    InstalledAppDescriptor named{"com.acme.tool", "com.acme.tool", {}, "/A/t.app", 0, "/A"};
    const auto seeds = byPath(leftoverSeeds(named, h, {}, false, nullptr));
    EXPECT_EQ(seeds.at(h + "/Library/Caches/com.acme.tool"),
              (CandidateSeed{h + "/Library/Caches/com.acme.tool", Category::caches, 1.0,
                             "Exact bundle identifier match. | Application name alias match: "
                             "com.acme.tool."}));
}

TEST_F(LeftoverSeedsTest, ProposesTheDataOfLinkedSteamGamesInsideTheirLibrary) {
    const std::string library = h + "/Library/Application Support/Steam/steamapps";
    // The user folder "1001" is discovered by listing userdata, so it has to exist. The other
    // Steam paths follow from the manifest alone.
    makeFolder(h + "/Library/Application Support/Steam/userdata/1001/70");
    AppInventoryContext context =
        makeInventoryContext(h, std::make_shared<InMemoryInventoryPathSizeStore>(), 86'400);
    // Both manifests carry the app's title. The second names ".." as its install folder, and
    // "common/.." would standardise to the library itself, so no seed may come of it.
    context.steamManifests = {
        {"70", "Widget Pro", "Widget", library + "/appmanifest_70.acf", library},
        {"71", "Widget Pro", "..", library + "/appmanifest_71.acf", library},
    };
    const auto seeds = byPath(leftoverSeeds(widget, h, {}, false, &context));
    const std::vector<std::tuple<std::string, Category, double, std::string>> expected{
        {library + "/common/Widget", Category::applicationSupport, 0.96,
         "Steam manifest exact match (Widget Pro, appid 70)."},
        {library + "/appmanifest_70.acf", Category::preferences, 0.95,
         "Steam app manifest for selected title (appid 70)."},
        {library + "/shadercache/70", Category::caches, 0.85, "Steam shader cache for appid 70."},
        {library + "/compatdata/70", Category::applicationSupport, 0.85,
         "Steam compatibility data for appid 70."},
        {h + "/Library/Application Support/Steam/userdata/1001/70", Category::applicationSupport,
         0.65, "Steam userdata/save path for appid 70."},
    };
    for (const auto& [path, category, confidence, reason] : expected)
        EXPECT_EQ(seeds.at(path), (CandidateSeed{path, category, confidence, reason})) << path;
    // Proposing either folder would put every other game in the library up for removal.
    EXPECT_FALSE(seeds.contains(library));
    EXPECT_FALSE(seeds.contains(h + "/Library/Application Support/Steam"));
}

} // namespace
