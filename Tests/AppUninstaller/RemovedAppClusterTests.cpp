/*
 * Checks how traces of one removed app, found under different names, end up in a single cluster. A
 * cluster starts with the keys drawn from a name, an identifier and one seed; insertion compares
 * these keys with those of the clusters so far and joins whatever matches. The later tests take
 * the parts of such a merge one by one: the length a key needs, the display names, the seeds, and
 * the name finally proposed for the app.
 */
#include "AppUninstaller/RemovedAppCluster.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Category = UninstallCandidateCategory;
using Keys = RemovedAppCluster::Keys;

CandidateSeed seedAt(const std::string& path, double confidence = 0.7,
                     const std::string& reason = "r", Category category = Category::caches) {
    return {path, category, confidence, reason};
}

RemovedAppCluster cluster(std::optional<std::string> name, std::optional<std::string> bundleID,
                          const std::string& path) {
    return RemovedAppCluster(name, bundleID, seedAt(path));
}

TEST(RemovedAppClusterTests, InitialiserKeepsTrimmedLowerCasedKeys) {
    // One name and one identifier give four kinds of keys. The alias fingerprint drops the blank
    // inside the name, which makes it equal to the last piece of the identifier; this equality
    // later links a folder name to an identifier.
    const RemovedAppCluster full(" Photo Editor ", " Com.Vendor.PhotoEditor ", seedAt("/s"));
    EXPECT_EQ(full.bundleIDs, Keys{"com.vendor.photoeditor"});
    EXPECT_EQ(full.displayNames, std::vector<std::string>{"Photo Editor"});
    EXPECT_EQ(full.aliasFingerprints, Keys{"photoeditor"});
    EXPECT_EQ(full.bundleSuffixes, Keys{"photoeditor"});
    EXPECT_EQ(full.seeds, std::vector<CandidateSeed>{seedAt("/s")});

    // A name without letters is kept for display but gives no fingerprint, so that it cannot link
    // unrelated clusters.
    const RemovedAppCluster blank("--", " ", seedAt("/s"));
    EXPECT_TRUE(blank.bundleIDs.empty());
    EXPECT_TRUE(blank.bundleSuffixes.empty());
    EXPECT_TRUE(blank.aliasFingerprints.empty());
    EXPECT_EQ(blank.displayNames, std::vector<std::string>{"--"});
    EXPECT_TRUE(RemovedAppCluster(std::nullopt, "...", seedAt("/s")).bundleSuffixes.empty());
}

TEST(RemovedAppClusterTests, InsertionMergesOnSharedKeys) {
    std::vector<RemovedAppCluster> clusters;
    insertRemovedAppCluster(cluster("Tool", "com.vendor.tool", "/a"), clusters);
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters[0].displayNames, std::vector<std::string>{"Tool"});

    // Identifiers are compared in lower case, so this joins the first cluster without any name.
    insertRemovedAppCluster(cluster(std::nullopt, "COM.vendor.tool", "/b"), clusters);
    ASSERT_EQ(clusters.size(), 1u);
    EXPECT_EQ(clusters[0].seeds.size(), 2u);

    insertRemovedAppCluster(cluster(std::nullopt, "com.vendor.photoeditor", "/c"), clusters);
    // The fingerprint "photoeditor" equals the suffix of the cluster before it. With 11 characters
    // it is long enough to link keys of two different kinds.
    insertRemovedAppCluster(cluster("Photo Editor", std::nullopt, "/d"), clusters);
    ASSERT_EQ(clusters.size(), 2u);
    EXPECT_EQ(clusters[1].bundleIDs, Keys{"com.vendor.photoeditor"});
    EXPECT_EQ(clusters[1].seeds.size(), 2u);

    insertRemovedAppCluster(cluster(std::nullopt, "com.vendor.toolbox", "/e"), clusters);
    insertRemovedAppCluster(cluster("Tool Box", std::nullopt, "/f"), clusters);
    EXPECT_EQ(clusters.size(), 4u) << "a 7-character key links only keys of the same kind";
    // Here both keys are suffixes, so the short "toolbox" is enough. The count stays at four, and
    // the joined cluster stands at the end, behind "Tool Box".
    insertRemovedAppCluster(cluster(std::nullopt, "org.other.toolbox", "/g"), clusters);
    EXPECT_EQ(clusters.size(), 4u);
    EXPECT_EQ(clusters.back().bundleIDs, (Keys{"com.vendor.toolbox", "org.other.toolbox"}));
}

TEST(RemovedAppClusterTests, ABridgingClusterJoinsAllItsMatchesAtTheEnd) {
    std::vector<RemovedAppCluster> clusters;
    for (const std::string name : {"Zero", "One", "Alpha Tool", "Three", "Four", "Beta Tool"})
        insertRemovedAppCluster(cluster(name, std::nullopt, "/" + name), clusters);
    ASSERT_EQ(clusters.size(), 6u);

    // The name matches "Beta Tool" and the identifier's suffix matches "Alpha Tool", so two
    // clusters that share no key become one.
    RemovedAppCluster bridge("beta tool", "com.x.alphatool", seedAt("/bridge"));
    insertRemovedAppCluster(std::move(bridge), clusters);
    ASSERT_EQ(clusters.size(), 5u);
    // Zero, One, Three and Four keep their order once both matches, which stood at 2 and 5, are
    // taken out.
    EXPECT_EQ(clusters[2].displayNames, std::vector<std::string>{"Three"});
    const RemovedAppCluster& merged = clusters.back();
    EXPECT_EQ(merged.displayNames, (std::vector<std::string>{"Alpha Tool", "Beta Tool"}));
    EXPECT_EQ(merged.aliasFingerprints, (Keys{"alphatool", "betatool"}));
    EXPECT_EQ(merged.seeds.size(), 3u);
}

TEST(RemovedAppClusterTests, LongKeysNeedEightCharacters) {
    EXPECT_TRUE(sharesLongKey({"photoeditor", "x"}, {"photoeditor"}));
    EXPECT_TRUE(sharesLongKey({"äöüäöüäö"}, {"äöüäöüäö"}));
    EXPECT_FALSE(sharesLongKey({"toolbox"}, {"toolbox"}));
    EXPECT_FALSE(sharesLongKey({}, {"photoeditor"}));
}

TEST(RemovedAppClusterTests, DisplayNamesKeepTheFirstOfEachCaseInsensitiveName) {
    // The blank name is dropped, and names are trimmed before they are compared. Case is ignored
    // beyond ASCII too, so ÉCLAIR counts as a repeat of Éclair.
    EXPECT_EQ(mergedDisplayNames({"Photo Editor", "  "}, {" photo editor", "Éclair", "ÉCLAIR "}),
              (std::vector<std::string>{"Photo Editor", "Éclair"}));
}

TEST(RemovedAppClusterTests, SeedsMergeByStandardisedPath) {
    // At equal confidence a new reason is appended, and a repeated one is not. The seed with 0.95
    // replaces the category, confidence and reason of the 0.7 one before it, so "logs" disappears;
    // the weaker one after it merely adds "late".
    const auto merged = mergedSeeds(
        {seedAt("/L/Caches/x/", 0.7, "first"), seedAt("/L/./Caches/x", 0.7, "second"),
         seedAt("/L/Caches/x", 0.7, "first"), seedAt("/L/Logs/x", 0.7, "logs"),
         seedAt("/L/Logs/x/", 0.95, "sure", Category::logs), seedAt("/L/Logs/x", 0.7, "late")});
    EXPECT_EQ(merged, (std::vector<CandidateSeed>{
                          seedAt("/L/Caches/x", 0.7, "first | second"),
                          seedAt("/L/Logs/x", 0.95, "sure | late", Category::logs)}));
}

TEST(RemovedAppClusterTests, NameCandidates) {
    using Name = std::optional<std::string>;
    // A blank name gives nothing even beside a good identifier; otherwise the identifier's last
    // piece goes before the name. "..." has no piece and is returned whole, and a lone underscore
    // turns into an empty name, which is not the same as none.
    const std::vector<std::tuple<std::string, Name, Name>> cases{
        {"  ", "com.vendor.tool", std::nullopt},
        {"my_app-pro", std::nullopt, "my app pro"},
        {"Anything", "com.vendor.super_tool", "super tool"},
        {"x", "...", "..."},
        {" _ ", std::nullopt, ""},
    };
    for (const auto& [name, bundleID, expected] : cases)
        EXPECT_EQ(removedAppNameCandidate(name, bundleID), expected) << name;
}

} // namespace
} // namespace kelvane
