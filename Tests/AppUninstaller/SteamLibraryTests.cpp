/*
 * Builds small Steam installations in a temporary folder and checks the way from a client folder
 * to an app. A client's libraryfolders.vdf names further libraries, the libraries hold the
 * manifests, and a manifest is linked to an installed app by its name or install folder. The
 * fixture tests use real files, because duplicates, links and odd file types matter there. The
 * later tests work on text and records alone and need no folder.
 */
#include "AppUninstaller/SteamLibrary.h"
#include "TestSupport/TemporaryFolder.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

using namespace SteamLibrary;
using testing::TemporaryFolder;

// Creates the parent folders first, since an ofstream does not, so writing a manifest also brings
// its library into being. Binary mode keeps the bytes as given, among them the invalid UTF-8 that
// one test writes.
void writeText(const std::string& path, const std::string& text) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The values go in without escaping, so a quote or backslash in an argument changes the structure
// of the text itself.
std::string manifestText(const std::string& appID, const std::string& name,
                         const std::string& installDir) {
    return "\"AppState\"\n{\n\t\"appid\"\t\t\"" + appID + "\"\n\t\"name\"\t\t\"" + name +
           "\"\n\t\"installdir\"\t\t\"" + installDir + "\"\n}\n";
}

// GoogleTest makes a new fixture for each test, so no files carry over. The helpers only spell
// paths and create nothing: a test makes the folders it wants to exist and leaves the others
// missing.
class SteamLibraryTests : public ::testing::Test {
protected:
    std::string home() const { return folder_.path() + "/home"; }
    std::string defaultLibrary() const {
        return home() + "/Library/Application Support/Steam/steamapps";
    }
    // Lies outside the home folder, so it can be found only through an entry in a
    // libraryfolders.vdf.
    std::string externalLibrary() const { return folder_.path() + "/Games/steamapps"; }

    TemporaryFolder folder_;
};

TEST_F(SteamLibraryTests, NoClientGivesNoLibrariesAndNoManifests) {
    // The home folder itself exists, so the empty results come from the missing client and not
    // from an unreadable home.
    std::filesystem::create_directories(home());
    EXPECT_TRUE(steamAppsDirectories(home()).empty());
    EXPECT_TRUE(steamAppManifests(home()).empty());
}

TEST_F(SteamLibraryTests, LibrariesAreListedOnceAndOnlyWhenTheyExist) {
    std::filesystem::create_directories(defaultLibrary());
    std::filesystem::create_directories(externalLibrary());
    // This library exists, so its absence from the result can only come from the upper-case "PATH"
    // key of entry 5.
    std::filesystem::create_directories(folder_.path() + "/Other/steamapps");
    const std::string steamRoot = home() + "/Library/Application Support/Steam";
    // Entries 0 and 1 both lead back to the default library, once by the client root and once by
    // the steamapps folder with "/./" in it. Entry 2 gives the external library and entry 4
    // repeats it with a trailing slash. Entry 3 points to a folder that does not exist. What
    // remains is the default library followed by the external one.
    writeText(defaultLibrary() + "/libraryfolders.vdf", "\"libraryfolders\"\n{\n"
                                                        "\"0\" { \"path\"\t\t\"" +
                                                            steamRoot +
                                                            "\" }\n"
                                                            "\"1\" { \"path\"  \"" +
                                                            steamRoot +
                                                            "/./steamapps\" }\n"
                                                            "\"2\" { \"path\"  \"" +
                                                            folder_.path() +
                                                            "/Games\" }\n"
                                                            "\"3\" { \"path\"  \"" +
                                                            folder_.path() +
                                                            "/Missing\" }\n"
                                                            "\"4\" { \"path\"  \"" +
                                                            folder_.path() +
                                                            "/Games/steamapps/\" }\n"
                                                            "\"5\" { \"PATH\"  \"" +
                                                            folder_.path() +
                                                            "/Other\" }\n"
                                                            "}\n");
    EXPECT_EQ(steamAppsDirectories(home()),
              (std::vector<std::string>{defaultLibrary(), externalLibrary()}));
}

// On Linux the client lives in "~/.local/share/Steam", and "~/.steam/steam" is usually a link to
// it: read through both, a library would list each of its games twice.
TEST_F(SteamLibraryTests, TheLinuxClientFolderIsReadOnceThroughItsLink) {
    const std::string client = home() + "/.local/share/Steam";
    std::filesystem::create_directories(client + "/steamapps");
    // The parent has to exist already, since creating a symlink makes no folders on the way.
    std::filesystem::create_directories(home() + "/.steam");
    std::filesystem::create_directory_symlink(client, home() + "/.steam/steam");
    std::filesystem::create_directories(externalLibrary());
    // Entry 0 names the client by its link, so the same library is reached a second time from
    // inside the list as well.
    writeText(client + "/steamapps/libraryfolders.vdf",
              "\"libraryfolders\"\n{\n\"0\" { \"path\" \"" + home() +
                  "/.steam/steam\" }\n\"1\" { \"path\" \"" + folder_.path() + "/Games\" }\n}\n");
    writeText(externalLibrary() + "/appmanifest_9.acf", manifestText("9", "Nine", "N"));

    // The real folder is reported, not the link that leads to it.
    EXPECT_EQ(steamClientDirectories(home()), (std::vector<std::string>{client}));
    EXPECT_EQ(steamAppsDirectories(home()),
              (std::vector<std::string>{client + "/steamapps", externalLibrary()}));
    EXPECT_EQ(steamAppManifests(home()).size(), 1u);
}

TEST_F(SteamLibraryTests, EveryClientFolderGivesItsDefaultLibrary) {
    std::filesystem::create_directories(defaultLibrary());
    // A real folder this time, not a link, so the two clients are distinct and both libraries must
    // be kept.
    std::filesystem::create_directories(home() + "/.steam/steam/steamapps");
    EXPECT_EQ(steamAppsDirectories(home()),
              (std::vector<std::string>{defaultLibrary(), home() + "/.steam/steam/steamapps"}));
}

TEST_F(SteamLibraryTests, DoubledBackslashesInLibraryPathsAreHalved) {
    std::filesystem::create_directories(defaultLibrary());
    // After C++ unescaping the folder name holds two backslashes, and the text below holds four,
    // which halve to two. Reading them unhalved would look for a folder that does not exist.
    std::filesystem::create_directories(folder_.path() + "/a\\\\b/steamapps");
    // The second value consists of backslashes alone, and its closing quote follows directly after
    // them. It leads to no library and must not disturb the first. There is no enclosing block
    // either, so the paths are found without one.
    writeText(defaultLibrary() + "/libraryfolders.vdf",
              "\"path\" \"" + folder_.path() + "/a\\\\\\\\b\"\n\"path\" \"\\\\\\\\\"");
    EXPECT_EQ(steamAppsDirectories(home()),
              (std::vector<std::string>{defaultLibrary(), folder_.path() + "/a\\\\b/steamapps"}));
}

TEST_F(SteamLibraryTests, ReadsManifestsByNameAndSkipsIncompleteOrEscapingOnes) {
    std::filesystem::create_directories(externalLibrary());
    writeText(defaultLibrary() + "/libraryfolders.vdf",
              "\"path\" \"" + folder_.path() + "/Games\"");
    // File name and keys match in any letter case and the values are trimmed. The install folder
    // also loses its slash and colon, which turns "Star/Forge: Deluxe " into "StarForge Deluxe".
    writeText(defaultLibrary() + "/APPMANIFEST_70.ACF",
              "\"AppState\" { \"AppID\" \" 70 \" \"Name\" \" Half Life \" "
              "\"InstallDir\" \"Star/Forge: Deluxe \" }");
    // The name must both begin with "appmanifest_" and end in ".acf", so the backup and the hidden
    // file are passed over although their contents are complete.
    writeText(defaultLibrary() + "/appmanifest_71.acf.bak", manifestText("71", "Bak", "Bak"));
    writeText(defaultLibrary() + "/.appmanifest_72.acf", manifestText("72", "Hidden", "Hidden"));
    writeText(defaultLibrary() + "/appmanifest_73.acf", "\"appid\" \"73\" \"name\" \"No dir\"");
    writeText(defaultLibrary() + "/appmanifest_74.acf", manifestText("74", "  ", "Blank"));
    // An install folder of ".." would name the parent of the library's game folder, and " /. "
    // shrinks to ".", the game folder itself. Either would tie a game to files that are not its
    // own.
    writeText(defaultLibrary() + "/appmanifest_75.acf", manifestText("75", "Up", ".."));
    writeText(defaultLibrary() + "/appmanifest_76.acf", manifestText("76", "Here", " /. "));
    writeText(defaultLibrary() + "/appmanifest_77.acf", manifestText("../77", "Id", "Id"));
    writeText(defaultLibrary() + "/appmanifest_78.acf", manifestText("78", "Bad\xFF", "Bad"));
    // The name fits but this is a folder, and the next one is a FIFO. Opening a FIFO for reading
    // blocks until a writer comes, so a reader that does not check the file type first would hang
    // here instead of failing.
    std::filesystem::create_directories(defaultLibrary() + "/appmanifest_79.acf");
    ::mkfifo((defaultLibrary() + "/appmanifest_80.acf").c_str(), 0600);
    // The same app ID in a second library is a separate install, so both manifests are kept.
    writeText(externalLibrary() + "/appmanifest_70.acf", manifestText("70", "Again", "Again"));

    std::vector<SteamAppManifest> manifests = steamAppManifests(home());
    // The order of the manifests is left open, so they are sorted by path. "/Games" comes before
    // "/home" because upper-case letters sort first in byte order.
    std::sort(manifests.begin(), manifests.end(),
              [](const auto& a, const auto& b) { return a.manifestPath < b.manifestPath; });
    EXPECT_EQ(manifests, (std::vector<SteamAppManifest>{
                             {"70", "Again", "Again", externalLibrary() + "/appmanifest_70.acf",
                              externalLibrary()},
                             {"70", "Half Life", "StarForge Deluxe",
                              defaultLibrary() + "/APPMANIFEST_70.ACF", defaultLibrary()}}));
}

TEST(SteamManifestValueTests, ScansForTheFirstQuotedKey) {
    const std::vector<std::tuple<std::string, std::string, std::optional<std::string>>> cases{
        {"appid", R"("AppID" "12")", "12"},
        {"name", R"("UserConfig" { "name" "nested" } "name" "top")", "nested"},
        {"name", R"("name" "")", ""},
        {"name", R"("name" "a\"b")", "a\\"},
        {"name", R"("name")", std::nullopt},
        {"name", R"("name" "open)", std::nullopt},
        {"name", R"(name "x")", std::nullopt},
        {"installdir", "", std::nullopt},
    };
    for (const auto& [key, text, expected] : cases)
        EXPECT_EQ(steamManifestValue(key, text), expected) << text;
    EXPECT_EQ(sanitizedPathComponent("My/Game: Deluxe "), "MyGame Deluxe");
}

TEST(SteamManifestLinkTests, LinksByNameOrElseInstallFolder) {
    // The display name and the bundle's file name differ, so matches through either can be told
    // apart.
    const InstalledAppDescriptor app{
        "Star Forge",   "com.x.Launcher", std::nullopt, "/Applications/SF-Launcher.app", 0,
        "/Applications"};
    // ID and paths are the same in each manifest, which leaves name and install folder to decide.
    const auto manifest = [](std::string name, std::string installDir) {
        return SteamAppManifest{"1", std::move(name), std::move(installDir), "/m", "/s"};
    };
    // Case and separators are ignored in the comparison. The first four match by display name,
    // install folder, bundle file name and alias. "!!!" with "..." has no letters or digits to
    // compare, and the empty alias below has none either: two such empty names must not count as a
    // match.
    const std::vector<SteamAppManifest> manifests{
        manifest("STAR-FORGE", "x"),  manifest("Other", "star_forge"),
        manifest("sf launcher", "y"), manifest("Alias Name", "z"),
        manifest("!!!", "..."),       manifest("Unrelated", "unrelated")};
    EXPECT_EQ(
        steamManifestsLinkedToApp(app, {"alias-name", ""}, manifests),
        (std::vector<SteamAppManifest>{manifests[0], manifests[1], manifests[2], manifests[3]}));
}

TEST(SteamRunURLTests, FindsTheFirstRunLinkInAnyCase) {
    // The earliest link in the text wins, whichever of the two forms it has, so 440 comes before
    // 1. A link without a number and other Steam actions give nothing, and an invalid UTF-8 byte
    // ahead of a link does not stop the search.
    const std::vector<std::pair<std::string, std::optional<std::string>>> cases{
        {"open steam://run/570", "570"},
        {"#!/bin/sh\nopen STEAM://RunGameID/440 && steam://run/1", "440"},
        {"steam://run/", std::nullopt},
        {"steam://install/12", std::nullopt},
        {"\xFF steam://run/9", "9"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(steamRunAppID(text), expected) << text;
}

} // namespace
} // namespace kelvane
