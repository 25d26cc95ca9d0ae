/*
 * Checks how cleanup paths are turned into the folders a user is asked to grant, and how those
 * folders are grouped, ordered and named on screen. Profiles come from the built-in catalogue or a
 * small hand-made one; each path is mapped to a root below the home folder, and profiles with the
 * same root form a group. Other tests cover the localized profile titles, the wording for folders
 * in prompts, and the choice of one root for several paths. They compare strings and touch no
 * folder on disk.
 */
#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "Kelvane/Core/DevProfileTitles.h"
#include "Kelvane/Core/GrantFolderNames.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DevCleanupAccessRoots.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

// The home folder passed to the functions under test. It need not exist, and its length is used
// below to cut it off the front of root paths.
constexpr std::string_view developerHome = "/home/ada";

// A path maps to a specific root such as Library/Developer where one applies, and otherwise to the
// first folder below home: Library/Logs/Other gives Library. Some roots count only for what lies
// inside them, so go/pkg/mod/cache/download gives go/pkg/mod/cache, while go/pkg/mod/cache itself
// gives go. Paths are normalised first, which turns x/../.npm/ into .npm. Home itself and paths
// outside it have no root, and /home/adam is outside although its text begins like the home
// folder's.
TEST(DevCleanupAccessRootsTests, EachPathMapsToTheFolderToGrant) {
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"/home/ada/Library/Developer/Xcode/DerivedData", "/home/ada/Library/Developer"},
        {"/home/ada/Library/Developer", "/home/ada/Library/Developer"},
        {"/home/ada/.local/share/containers/storage/overlay", "/home/ada/.local/share/containers"},
        {"/home/ada/.local/state/x", "/home/ada/.local"},
        {"/home/ada/Library/Logs/JetBrains/idea", "/home/ada/Library/Logs/JetBrains"},
        {"/home/ada/Library/Logs/Other", "/home/ada/Library"},
        {"/home/ada/Library/Containers/com.docker.docker", "/home/ada/Library"},
        {"/home/ada/Library/Containers/com.docker.docker/Data/vms",
         "/home/ada/Library/Containers/com.docker.docker"},
        {"/home/ada/go/pkg/mod/cache/download", "/home/ada/go/pkg/mod/cache"},
        {"/home/ada/go/pkg/mod/cache", "/home/ada/go"},
        {"/home/ada/Library/pnpm/store", "/home/ada/Library/pnpm"},
        {"/home/ada/Carthage/Build/iOS", "/home/ada/Carthage"},
        {"/home/ada/x/../.npm/", "/home/ada/.npm"},
        {"/home/ada", std::nullopt},
        {"/home/adam/.npm", std::nullopt},
        {"/opt/cache", std::nullopt},
    };
    for (const auto& [path, root] : cases)
        EXPECT_EQ(devCleanupAccessRoot(path, developerHome), root) << path;
    // With "/" as the home folder there is no root, even for a path below it.
    EXPECT_EQ(devCleanupAccessRoot("/Library/Developer", "/"), std::nullopt);
}

TEST(DevCleanupAccessRootsTests, TheCatalogueGroupsByRootWithTheLargestGroupsFirst) {
    // This lookup gets a table function that supplies no translations, so titles, and any order
    // built on them, do not depend on a language file.
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    const std::vector<DevProfile> catalogue = DefaultDevProfilesProvider::catalog();
    const DevCleanupTitleOrders orders(lookup, catalogue, std::string(developerHome));

    const std::vector<DevCleanupAccessGroup> groups =
        devCleanupAccessGroups(catalogue, developerHome, orders);

    std::vector<std::string> roots;
    // Each group becomes one string, the root without the home folder and the number of profiles:
    // a root Library/Caches below home with 13 profiles reads "/Library/Caches 13".
    for (const DevCleanupAccessGroup& group : groups)
        roots.push_back(group.rootPath.substr(developerHome.size()) + " " +
                        std::to_string(group.profileIDs.size()));
    // Groups of equal size follow their path without regard to case, which is why
    // /go/pkg/mod/cache stands before /Library/Containers. A new profile in the catalogue changes
    // a count or adds a line here.
    EXPECT_EQ(roots, (std::vector<std::string>{"/Library/Caches 13",
                                               "/.cache 10",
                                               "/Library/Developer 4",
                                               "/.android 2",
                                               "/.cargo 2",
                                               "/.cocoapods 1",
                                               "/.colima 1",
                                               "/.composer 1",
                                               "/.docker 1",
                                               "/.gradle 1",
                                               "/.local/share/containers 1",
                                               "/.local/share/pnpm 1",
                                               "/.npm 1",
                                               "/.pnpm-store 1",
                                               "/.pytest_cache 1",
                                               "/.yarn 1",
                                               "/Carthage 1",
                                               "/go/pkg/mod/cache 1",
                                               "/Library/Containers/com.docker.docker 1",
                                               "/Library/Logs/JetBrains 1",
                                               "/Library/pnpm 1"}));
    // The Linux caches of the tools share their cache folder with the ones kept there before.
    EXPECT_EQ(groups[1].profileIDs,
              (std::vector{DevProfileID::composerCache, DevProfileID::goBuildCache,
                           DevProfileID::homebrewCaches, DevProfileID::jetbrainsCaches,
                           DevProfileID::nodeCorepackCache, DevProfileID::nodeGypCache,
                           DevProfileID::pnpmCache, DevProfileID::pythonPipCache,
                           DevProfileID::swiftPMCache, DevProfileID::yarnCache}));
    // Comparing vectors checks the order of the profiles within the group as well as which ones
    // belong to it.
    EXPECT_EQ(groups[2].profileIDs,
              (std::vector{DevProfileID::xcodeCoreSimulator, DevProfileID::xcodeDeviceSupport,
                           DevProfileID::xcodeArchives, DevProfileID::xcodeDerivedData}));
}

// Every profile's title is found under its title key with the catalogue's own English title, so
// that each language's catalogue can hold it.
TEST(DevProfileTitlesTests, EveryProfileTitleIsKeyedWithItsEnglishTitle) {
    LocalizationLookup english("en_US", testing::noLocalizationTable);
    LocalizationLookup german("de");
    for (const DevProfile& profile : DefaultDevProfilesProvider::catalog()) {
        // The "?" would show up if no title were found; the catalogue's English title has to come
        // back instead.
        EXPECT_EQ(localizedDevProfileTitle(english, profile.id, "?"), profile.title);
        // The lookup by key, with the English title as its default, must agree with the helper. A
        // wrong key or a different English default in either of them would make the two strings
        // differ.
        EXPECT_EQ(german.localizedString(titleLocalizationKey(profile.id), profile.title),
                  localizedDevProfileTitle(german, profile.id, "?"))
            << profile.title;
    }
    // Proves that German text is really in use, since the comparison in the loop would also hold
    // if both sides fell back to English.
    EXPECT_EQ(localizedDevProfileTitle(german, DevProfileID::npmCache, "?"), "npm-Cache");
}

TEST(DevCleanupAccessRootsTests, ATildeAnywhereInACataloguePathIsTheHomeFolder) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // The first profile's root is tools, the first folder below home, whatever follows it in the
    // path. The second has one path outside home and one that is home itself, so neither has a
    // root.
    const std::vector<DevProfile> catalogue{{DevProfileID::npmCache,
                                             "npm Cache",
                                             DevProfileEcosystem::web,
                                             RiskLevel::safe,
                                             {"/home/ada/tools/~/npm"},
                                             true,
                                             std::nullopt},
                                            {DevProfileID::yarnCache,
                                             "Yarn Cache",
                                             DevProfileEcosystem::web,
                                             RiskLevel::safe,
                                             {"/elsewhere", "~"},
                                             true,
                                             std::nullopt}};
    const DevCleanupTitleOrders orders(lookup, catalogue, "/home/ada");
    // One group is expected: a profile without a root is left out and gets no empty group.
    EXPECT_EQ(devCleanupAccessGroups(catalogue, "/home/ada", orders),
              (std::vector<DevCleanupAccessGroup>{{"/home/ada/tools", {DevProfileID::npmCache}}}));
}

TEST(GrantFolderNamesTests, FoldersReadRelativeToTheHomeFolder) {
    LocalizationLookup english("en_US");
    // The trailing slash is dropped before the home folder is shortened to "~".
    EXPECT_EQ(grantPromptFolderName("/home/ada/Applications/", developerHome, english),
              "~/Applications");
    EXPECT_EQ(grantPromptFolderName("/home/ada", developerHome, english), "~");
    EXPECT_EQ(grantPromptFolderName("/home/ada/Library/Developer", developerHome, english),
              "~/Library/Developer");
    // A folder outside home keeps its full path.
    EXPECT_EQ(grantPromptFolderName("/Applications", developerHome, english), "/Applications");
    // Without a path the prompt falls back to a general phrase from the language's table.
    EXPECT_EQ(grantPromptFolderName(std::nullopt, developerHome, english), "the required folder");
    // Here the home folder is named in words, where the prompt variant above shows "~"; folders
    // below it read the same in both.
    EXPECT_EQ(devCleanupGrantFolderName("/home/ada/", developerHome, english), "Home Folder");
    EXPECT_EQ(devCleanupGrantFolderName("/home/ada/.npm", developerHome, english), "~/.npm");

    // The phrases are translated and come in the form the Russian sentence needs, so they cannot
    // be swapped for a dictionary form.
    LocalizationLookup russian("ru_RU");
    EXPECT_EQ(grantPromptFolderName(std::nullopt, developerHome, russian), "нужной папке");
    EXPECT_EQ(devCleanupGrantFolderName("/home/ada", developerHome, russian), "домашнюю папку");
    EXPECT_EQ(devCleanupGrantFolderName(std::nullopt, developerHome, russian), "нужной папке");
}

TEST(GrantFolderNamesTests, TheRecommendedRootIsTheDeepestSharedFolder) {
    // The shared part is taken by whole folder names: Mail and Safari differ, which leaves
    // Library.
    EXPECT_EQ(recommendedGrantRootPath({"/Users/a/Library/Mail", "/Users/a/Library/Safari"}),
              "/Users/a/Library");
    // A single application yields the folder that holds it.
    EXPECT_EQ(recommendedGrantRootPath({"/Applications/X.app"}), "/Applications");
    // One of the paths may itself be the shared folder; the result does not move up to its parent.
    EXPECT_EQ(
        recommendedGrantRootPath({"/Users/a/Library/Preferences/x.plist", "/Users/a/Library"}),
        "/Users/a/Library");
    // Paths with nothing else in common still share the file system root.
    EXPECT_EQ(recommendedGrantRootPath({"/opt/a", "/srv/b"}), "/");
    EXPECT_EQ(recommendedGrantRootPath({"", ""}), std::nullopt);
    // Both sides are normalised first, so this asks whether /a/b/c lies in /a/b.
    EXPECT_TRUE(isPathWithinRoot("/a/b/../b/c", "/a/b/"));
    // Containment goes by whole names: bc begins with b but is a different folder.
    EXPECT_FALSE(isPathWithinRoot("/a/bc", "/a/b"));
}

} // namespace
} // namespace kelvane
