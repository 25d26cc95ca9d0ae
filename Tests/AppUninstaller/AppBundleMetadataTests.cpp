/*
 * Checks how a bundle on disk becomes an app descriptor, and which bundles are left out. The tests
 * write property lists, scripts and Steam folders into a temporary root and pass the bundle's
 * path, with the set of installed Steam game IDs, to the code under test. That set decides whether
 * a bundle that merely starts a Steam game is described at all. Separate tests cover how the set
 * is built from manifests and how finished descriptors are sorted.
 */
#include "AppUninstaller/AppBundleMetadata.h"
#include "BundleFixtures.h"
#include "PinnedCollationLocale.h"

#include <gtest/gtest.h>

using namespace kelvane;
using namespace kelvane::testing;

namespace {

class AppBundleMetadataTest : public ::testing::Test {
protected:
    // Must stay declared above the path below, because members are initialised in order of
    // declaration and the path is read from this folder.
    TemporaryFolder root;
    const std::string r = root.path();

    std::optional<InstalledAppDescriptor> describe(const std::string& bundle,
                                                   const std::set<std::string>& installed = {}) {
        return makeInstalledAppDescriptor(bundle, installed);
    }

    /// A launcher bundle whose executable script starts the Steam game 77.
    std::string makeLauncher() {
        // The executable's name is padded with spaces in the list but not on disk, so the script
        // is found only if the name is trimmed. The script holds two links, and the first has its
        // scheme and action in mixed case. The tests expect that first link, game 77, to decide.
        const std::string bundle = r + "/Game Launcher.app";
        makeBundle(bundle, {{"CFBundleExecutable", " run.SH "}, {"CFBundleName", "Game"}});
        writeFile(bundle + "/Contents/MacOS/run.SH",
                  "#!/bin/sh\nopen STEAM://RunGameID/77\nopen steam://run/88\n");
        return bundle;
    }
};

TEST_F(AppBundleMetadataTest, ReadsIdentityFromXMLAndBinaryLists) {
    for (const PlistFormat format : {PlistFormat::xml, PlistFormat::binary}) {
        const std::string bundle = r + (format == PlistFormat::xml ? "/Xml.app" : "/Bin.app");
        makeBundle(bundle,
                   {{"CFBundleIdentifier", " com.acme.Widget"},
                    {"CFBundleDisplayName", " Widget Pro "},
                    {"CFBundleName", "Widget"},
                    {"CFBundleShortVersionString", "2.1 "}},
                   format);
        // Only the display name is trimmed. The identifier and the version keep their spaces
        // exactly as the list has them.
        EXPECT_EQ(describe(bundle),
                  (InstalledAppDescriptor{"Widget Pro", " com.acme.Widget", "2.1 ", bundle, 0, r}));
    }
}

TEST_F(AppBundleMetadataTest, ResolvesTheDisplayName) {
    // The display name wins, then the bundle name, then the file name without its last extension,
    // so "My.Tool.app" gives "My.Tool". Text that is blank after trimming counts as absent. The
    // path "/" has no file name, which leaves the fixed fallback.
    const std::vector<std::tuple<std::optional<std::string>, std::optional<std::string>,
                                 std::string, std::string>>
        cases{
            {"Shown", "Name", "/A/File.app", "Shown"},
            {" \n", " Name\t", "/A/File.app", "Name"},
            {std::nullopt, "  ", "/A/File.app", "File"},
            {std::nullopt, std::nullopt, "/A/My.Tool.app", "My.Tool"},
            {std::nullopt, std::nullopt, "/", "Unknown App"},
        };
    for (const auto& [display, name, path, expected] : cases)
        EXPECT_EQ(resolvedDisplayName(display, name, path), expected) << path;
}

TEST_F(AppBundleMetadataTest, DescribesBundlesWithoutReadableMetadataByFileName) {
    writeFile(r + "/Notes.app", "");
    makeBundle(r + "/Numbered.app", {{"CFBundleName", "Numbered"}});
    // Replaces the list just written by one whose identifier is a number, which has to read as no
    // identifier.
    writeFile(r + "/Numbered.app/Contents/Info.plist",
              R"(<?xml version="1.0"?><plist version="1.0"><dict>
<key>CFBundleIdentifier</key><integer>42</integer></dict></plist>)");
    makeFolder(r + "/Broken.app/Contents");
    // The list breaks off inside a key, so nothing can be read from it and the name comes from the
    // path.
    writeFile(r + "/Broken.app/Contents/Info.plist", "<plist><dict><key>");

    EXPECT_EQ(
        describe(r + "/Notes.app"),
        (InstalledAppDescriptor{"Notes", std::nullopt, std::nullopt, r + "/Notes.app", 0, r}));
    EXPECT_EQ(describe(r + "/Numbered.app")->bundleID, std::nullopt);
    EXPECT_EQ(describe(r + "/Broken.app")->displayName, "Broken");
    // This path was never created and has no bundle extension either, so there is no descriptor,
    // whereas the damaged bundles above still get one.
    EXPECT_FALSE(describe(r + "/Folder"));
}

TEST_F(AppBundleMetadataTest, TakesWrappedBundlesMetadataFromTheInnerLists) {
    const std::string wrapped = r + "/Wrapped.app";
    writeFile(wrapped + "/WrappedBundle/Info.plist",
              propertyListBytes({{"CFBundleIdentifier", "com.mobile.wrapped"}}));
    const std::string wrapper = r + "/Wrapper.app";
    // This inner bundle has no list and must be passed over in favour of its neighbour, whichever
    // of the two the folder listing returns first.
    makeFolder(wrapper + "/Wrapper/Unreadable.app");
    writeFile(wrapper + "/Wrapper/Inner.app/Info.plist",
              propertyListBytes({{"CFBundleIdentifier", "com.mobile.inner"}}, PlistFormat::binary));

    EXPECT_EQ(describe(wrapped)->bundleID, "com.mobile.wrapped");
    EXPECT_EQ(describe(wrapper)->bundleID, "com.mobile.inner");
    EXPECT_EQ(bundleMetadataLocations(wrapped).size(), 2u);
}

TEST_F(AppBundleMetadataTest, LeavesOutLaunchersOfSteamGamesThatAreNotInstalled) {
    const std::string launcher = makeLauncher();
    EXPECT_FALSE(describe(launcher));
    // Game 88 is named only by the script's second link, so having it installed does not keep the
    // launcher.
    EXPECT_FALSE(describe(launcher, {"88"}));
    EXPECT_TRUE(describe(launcher, {"77"}));

    // Without its script nothing ties the bundle to a Steam game, so it is described although the
    // set of installed games is empty.
    std::filesystem::remove(launcher + "/Contents/MacOS/run.SH");
    EXPECT_TRUE(describe(launcher));
}

TEST_F(AppBundleMetadataTest, ReadsNoLauncherScriptOutsideTheExecutableFolder) {
    const std::string launcher = r + "/Escape.app";
    makeBundle(launcher, {{"CFBundleExecutable", "../../outside.sh"}});
    writeFile(r + "/outside.sh", "steam://run/77");
    EXPECT_TRUE(describe(launcher));
}

TEST_F(AppBundleMetadataTest, InstalledSteamGamesAreThoseWithAGameFolder) {
    makeFolder(r + "/steamapps/common/Installed");
    writeFile(r + "/steamapps/common/File", "");
    // Manifest 1 has a game folder, manifest 2 has nothing on disk, and manifest 3 has a plain
    // file where the folder should be. A manifest alone therefore does not make a game installed.
    const std::vector<SteamAppManifest> manifests{
        {"1", "Installed", "Installed", r + "/steamapps/appmanifest_1.acf", r + "/steamapps"},
        {"2", "Gone", "Gone", r + "/steamapps/appmanifest_2.acf", r + "/steamapps"},
        {"3", "File", "File", r + "/steamapps/appmanifest_3.acf", r + "/steamapps"},
    };
    EXPECT_EQ(installedSteamAppIDs(manifests), std::set<std::string>{"1"});
    EXPECT_TRUE(installedSteamAppIDs({}).empty());
}

TEST(AppBundleOrder, SortsByNameIgnoringCaseThenByPath) {
    // The order of names depends on the collation locale, so the test fixes one instead of taking
    // the machine's.
    const PinnedCollationLocale english("en_US");
    std::vector<InstalledAppDescriptor> apps{
        {"zeta", {}, {}, "/A/zeta.app", 0, "/A"},
        {"Alpha", {}, {}, "/B/Alpha.app", 0, "/B"},
        {"alpha", {}, {}, "/A/alpha.app", 0, "/A"},
        {"Beta", {}, {}, "/A/Beta.app", 0, "/A"},
    };
    sortByDisplayName(apps);
    std::vector<std::string> paths;
    for (const auto& app : apps)
        paths.push_back(app.bundlePath);
    // "alpha" and "Alpha" tie once case is ignored, so the path decides and "/A" comes before
    // "/B", although the input had them the other way round.
    EXPECT_EQ(paths, (std::vector<std::string>{"/A/alpha.app", "/B/Alpha.app", "/A/Beta.app",
                                               "/A/zeta.app"}));
}

} // namespace
