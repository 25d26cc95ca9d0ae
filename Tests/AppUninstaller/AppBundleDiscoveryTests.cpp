/*
 * Checks the search for application bundles against real folder trees built in a temporary folder.
 * Each test lays out folders, links and plain files, passes one or more roots to the search and
 * compares the returned paths. Where the order of results is not the point, both sides are sorted
 * first. The last test runs the search in a child process under another user, so that file
 * permissions take effect.
 */
#include "AppUninstaller/AppBundleDiscovery.h"
#include "BundleFixtures.h"
#include "SortedPaths.h"
#include "TestSupport/ChildProcess.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

using namespace kelvane;
using namespace kelvane::testing;

namespace {

TEST(AppBundleDiscovery, RecognisesTheAppExtensionInAnyCase) {
    // The extension needs a name in front of it, so ".app" alone fails, while a trailing slash
    // does no harm. It must also be the last one, which rules out "Notes.app.zip".
    const std::vector<std::pair<std::string, bool>> cases{
        {"/A/Notes.app", true},      {"Notes.APP", true},
        {"/A/Notes.App/", true},     {".app", false},
        {"/A/Notes.apps", false},    {"/A/Notesapp", false},
        {"/A/Notes.app.zip", false},
    };
    for (const auto& [path, expected] : cases)
        EXPECT_EQ(hasAppExtension(path), expected) << path;
}

TEST(AppBundleDiscovery, WalksFoldersButNotPackagesLinksOrHiddenNames) {
    TemporaryFolder root;
    const std::string r = root.path();
    makeFolder(r + "/Editor.app/Contents/Helper.app"); // a bundle in a bundle
    makeFolder(r + "/Games/Deep/Deeper/Game.APP");     // any depth, any case
    makeFolder(r + "/.Hidden/Secret.app");             // hidden folder
    makeFolder(r + "/.Ghost.app");                     // hidden bundle
    makeFolder(r + "/Kit.framework/Inner.app");        // inside another package
    writeFile(r + "/Notes.app", "");                   // a plain file named like a bundle
    makeFolder(r + "/Elsewhere/Linked.app");
    std::filesystem::create_directory_symlink(r + "/Elsewhere", r + "/Link");
    // Points back at the root, so a walk that followed links would meet the same bundles again
    // under ever longer paths.
    std::filesystem::create_directory_symlink(r, r + "/Games/Loop"); // a link loop

    // Linked.app appears once, under its real folder and not under "/Link". Helper.app is absent
    // because the walk stops at the bundle around it.
    EXPECT_EQ(sorted(discoverAppBundles({r})),
              sorted({r + "/Editor.app", r + "/Games/Deep/Deeper/Game.APP", r + "/Notes.app",
                      r + "/Elsewhere/Linked.app"}));
}

TEST(AppBundleDiscovery, ListsEachBundleOnceInRootOrder) {
    TemporaryFolder root;
    const std::string r = root.path();
    makeFolder(r + "/A/One.app");
    makeFolder(r + "/B/Two.app");
    writeFile(r + "/file", "");

    // "/B/" and "/./B" are one folder in two spellings, and the two bundles given as roots are
    // already found through their folders. The missing root and the plain file add nothing. B
    // comes first among the roots, so Two.app leads the result.
    const std::vector<std::string> roots{r + "/B/",        r + "/A",       r + "/./B",
                                         r + "/A/One.app", r + "/missing", r + "/file",
                                         r + "/B/Two.app"};
    EXPECT_EQ(discoverAppBundles(roots),
              (std::vector<std::string>{r + "/B/Two.app", r + "/A/One.app"}));
}

TEST(AppBundleDiscovery, ARootNamedLikeABundleIsListedAndNotSearched) {
    TemporaryFolder root;
    const std::string bundle = root.path() + "/Suite.app";
    makeFolder(bundle + "/Contents/Applications/Tool.app");
    EXPECT_EQ(discoverAppBundles({bundle}), std::vector<std::string>{bundle});
}

TEST(AppBundleDiscovery, KeepsNamesThatAreNotUTF8AsBytes) {
    TemporaryFolder root;
    // The byte 0xE9 followed by a dot is not valid UTF-8, so any conversion of the name on the way
    // would change or lose it.
    const std::string bundle = root.path() + "/Caf\xe9.app";
    makeFolder(bundle);
    EXPECT_EQ(discoverAppBundles({root.path()}), std::vector<std::string>{bundle});
}

} // namespace

namespace {

// Run as the user nobody when the tests run as root, so that the locked folder is refused.
TEST(AppBundleDiscoveryAccess, AFolderThatCannotBeReadAddsNothingAndHidesNothingElse) {
    // Only root may switch to another user, and root itself would be able to read the locked
    // folder.
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to run the walk as another user";
    TemporaryFolder root;
    const std::string r = root.path();
    makeFolder(r + "/Locked/Inside.app");
    makeFolder(r + "/Open/Visible.app");
    ::chmod(r.c_str(), 0755);
    ::chmod((r + "/Locked").c_str(), 0700);
    // The switch of user holds for the whole process and cannot be undone, so it happens in a
    // child that sends its result back as lines.
    const auto lines = linesFromChild([&]() -> std::vector<std::string> {
        // The groups go first and the user last: once the user ID is given up, the process may no
        // longer change its groups.
        if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)
            return {"cannot drop privileges"};
        // The locked folder is met twice, once during the walk from its parent and once as a root
        // of its own.
        return discoverAppBundles({r, r + "/Locked"});
    });
    EXPECT_EQ(lines, std::vector<std::string>{r + "/Open/Visible.app"});
}

} // namespace
