/*
 * Checks the context gathered once for a home folder and the lookups that can draw on it. The
 * context holds Steam manifests, Steam account folders, group containers (also grouped by team ID)
 * and a size cache. The tests lay out a home in a temporary folder, build the context and compare
 * its lists. They then call the lookups with no context, with one for the same home and with one
 * for a different home path, to show when the disk is read instead.
 */
#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/InMemoryInventoryPathSizeStore.h"
#include "BundleFixtures.h"
#include "SortedPaths.h"

#include <gtest/gtest.h>

using namespace kelvane;
using namespace kelvane::testing;

namespace {

class AppInventoryContextTest : public ::testing::Test {
protected:
    // The paths below are built from this folder and from each other, so the order of these
    // members matters.
    TemporaryFolder home;
    const std::string h = home.path();
    const std::string groups = h + "/Library/Group Containers";
    const std::string userdata = h + "/Library/Application Support/Steam/userdata";

    AppInventoryContext build(const std::string& homePath) {
        return makeInventoryContext(homePath, std::make_shared<InMemoryInventoryPathSizeStore>(),
                                    86'400);
    }
};

TEST_F(AppInventoryContextTest, WithoutSteamOrLibraryFoldersEverythingIsEmpty) {
    const AppInventoryContext context = build(h);
    EXPECT_EQ(context.homePath, h);
    EXPECT_TRUE(context.steamManifests.empty());
    EXPECT_TRUE(context.steamUserdataAccountPaths.empty());
    EXPECT_TRUE(context.groupContainerDirectoryPaths.empty());
    EXPECT_TRUE(context.groupContainerPathsByTeamID.empty());
    // The size cache exists even when the home has nothing to list.
    EXPECT_TRUE(context.pathSizeCache);
}

TEST_F(AppInventoryContextTest, GathersManifestsAccountsAndContainersByTeam) {
    writeFile(h + "/Library/Application Support/Steam/steamapps/appmanifest_70.acf",
              "\"AppState\" { \"appid\" \"70\" \"name\" \"Half Game\" \"installdir\" \"Half\" }");
    makeFolder(userdata + "/1001");
    makeFolder(userdata + "/.hidden");
    // A team ID is exactly ten ASCII letters or digits before the first dot. "ABCDE1234" has nine
    // and "ABCDE123456" eleven, while the name with the umlaut has nine characters but ten bytes
    // in UTF-8, which catches a check that counts bytes alone. Upper and lower case form separate
    // teams.
    for (const std::string name :
         {"ABCDE12345.com.vendor.app", "abcde12345.shared", "ABCDE12345.other", "group.com.x.y",
          "ABCDE1234.nine", "ABCDE123456.eleven", "ÄBCDE1234.umlaut", "NoDotName", ".Hidden.one"})
        makeFolder(groups + "/" + name);
    // A plain file, which is still listed and grouped like a folder.
    writeFile(groups + "/ZYXWV98765.file", "");

    const AppInventoryContext context = build(h);
    ASSERT_EQ(context.steamManifests.size(), 1u);
    EXPECT_EQ(context.steamManifests[0].appID, "70");
    EXPECT_EQ(context.steamUserdataAccountPaths, std::vector<std::string>{userdata + "/1001"});
    // Eight visible folders and the file. Names without a team ID stay in this list and are
    // missing only from the grouping; the hidden folder is in neither.
    EXPECT_EQ(context.groupContainerDirectoryPaths.size(), 9u);

    std::map<std::string, std::vector<std::string>> byTeam;
    for (const auto& [team, paths] : context.groupContainerPathsByTeamID)
        byTeam[team] = sorted(paths);
    EXPECT_EQ(byTeam, (std::map<std::string, std::vector<std::string>>{
                          {"ABCDE12345",
                           {groups + "/ABCDE12345.com.vendor.app", groups + "/ABCDE12345.other"}},
                          {"abcde12345", {groups + "/abcde12345.shared"}},
                          {"ZYXWV98765", {groups + "/ZYXWV98765.file"}},
                      }));
}

TEST_F(AppInventoryContextTest, MatchesGroupContainersByIdentifierOrSpecificLastPiece) {
    // Case is ignored, and a container matches by the full identifier or by its last piece. For
    // PhotoEditor that piece is "photoeditor", which must match whole, so "group.photoeditorpro"
    // is out. For "com.vendor.app" the last piece is too general to count, so "group.vendor.app"
    // is not taken.
    for (const std::string name :
         {"TEAM000001.com.vendor.photoeditor.shared", "group.photoeditor", "group.photoeditorpro",
          "TEAM000002.com.vendor.app", "group.vendor.app", "group.other"})
        makeFolder(groups + "/" + name);
    EXPECT_EQ(sorted(groupContainerPaths("com.vendor.PhotoEditor", h, nullptr)),
              sorted({groups + "/TEAM000001.com.vendor.photoeditor.shared",
                      groups + "/group.photoeditor"}));
    EXPECT_EQ(groupContainerPaths("com.vendor.app", h, nullptr),
              std::vector<std::string>{groups + "/TEAM000002.com.vendor.app"});
}

TEST_F(AppInventoryContextTest, LookupsUseAContextOnlyWhenBuiltForTheSameHome) {
    makeFolder(groups + "/group.com.vendor.tool");
    makeFolder(userdata + "/1001/70");
    makeFolder(userdata + "/1002/70");
    // A file in place of the game's folder, which the lookup from disk must leave out.
    writeFile(userdata + "/1003/70", "");
    AppInventoryContext stale = build(h);
    // These values differ from what is on disk, so each result shows whether it came from the
    // context or from the folders.
    stale.groupContainerDirectoryPaths = {"/elsewhere/group.com.vendor.tool"};
    stale.steamUserdataAccountPaths = {};

    EXPECT_TRUE(groupContainerPaths("com.vendor.tool", h, &stale).size() == 1 &&
                groupContainerPaths("com.vendor.tool", h, &stale)[0].starts_with("/elsewhere"));
    EXPECT_TRUE(steamUserdataPaths("70", h, &stale).empty());

    // Home paths are compared as text: the added slash names the same folder, yet the context no
    // longer applies and both lookups read the disk.
    stale.homePath = h + "/";
    EXPECT_EQ(groupContainerPaths("com.vendor.tool", h, &stale),
              std::vector<std::string>{groups + "/group.com.vendor.tool"});
    EXPECT_EQ(sorted(steamUserdataPaths("70", h, &stale)),
              sorted({userdata + "/1001/70", userdata + "/1002/70"}));
}

TEST(UniqueStandardizedPaths, StandardisesAndKeepsTheFirstOfEachPath) {
    // Dots, parent steps and trailing slashes are resolved before comparing, so five spellings
    // shrink to two paths in the order they first appeared.
    EXPECT_EQ(uniqueStandardizedPaths(
                  {"/Applications", "/Applications/", "/a/./b", "/a/b/", "/x/../Applications"}),
              (std::vector<std::string>{"/Applications", "/a/b"}));
}

} // namespace
