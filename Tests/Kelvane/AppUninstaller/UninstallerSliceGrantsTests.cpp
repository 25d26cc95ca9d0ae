/*
 * Drives the folder prompts of the uninstaller slice with a scripted picker, whose answer is
 * either a folder or nothing for a cancelled dialog. The tests follow a chosen folder into two
 * separate places: the search roots of the app inventory, kept in the slice and in the settings,
 * and the registry of granted roots. Home folders such as ~/Library may be granted but stay out of
 * the search roots. A refresh is recognised by its request id, which startedInventoryRefresh
 * clears, so each check covers just the steps since the previous one.
 */
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/ScanPipeline/GrantedRootRegistry.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane {
namespace {

class UninstallerSliceGrantsTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // A second call replaces the view model, and a slice reference from the first call is then
    // dangling.
    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    // Returns the path without a trailing slash, the form in which roots are stored, so tests can
    // compare it directly. An existing folder is fine.
    std::string folderInHome(const std::string& name) const {
        const std::string folder = home.path() + "/" + name;
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::vector<std::string> grantedRootPaths() {
        std::vector<std::string> paths;
        for (const GrantedRootAccess& access :
             viewModel->scan()->grantedRoots().grantedRootAccesses())
            paths.push_back(access.rootPath);
        return paths;
    }

    /// Whether the last operation started an inventory refresh; forgets it for the next check.
    bool startedInventoryRefresh() {
        UninstallerSlice& slice = *viewModel->uninstaller();
        const bool started = slice.appInventoryRefreshRequestID().has_value();
        slice.setAppInventoryRefreshRequestID(std::nullopt);
        return started;
    }

    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(UninstallerSliceGrantsTests, AddedFoldersSkipHomeRootsAndDuplicatesButAlwaysRefresh) {
    UninstallerSlice& slice = makeSlice();
    const std::string tools = folderInHome("Tools");
    const std::string key(UninstallerSlice::appInventoryPathsDefaultsKey);
    struct Case {
        std::string chosen;
        std::vector<std::string> rootsAfter;
    };
    // The cases run in order on one slice and build on each other. The first stores Tools without
    // its trailing slash, the second is a duplicate, and the other three are home folders, so the
    // list stays at one root throughout. A refresh is still expected each time, even when the list
    // does not change.
    const std::vector<Case> cases{
        {tools + "/", {tools}},
        {tools, {tools}},
        {home.path() + "/Applications", {tools}},
        {home.path(), {tools}},
        {home.path() + "/Library/", {tools}},
    };
    for (const Case& c : cases) {
        picker->answer = c.chosen;
        slice.addAppInventorySearchFolder();
        EXPECT_EQ(slice.appInventorySelectedPaths(), c.rootsAfter) << c.chosen;
        // The stored setting has to match the list in memory, or the next start would load
        // different roots.
        EXPECT_EQ(settings->stringArrayForKey(key), c.rootsAfter) << c.chosen;
        EXPECT_TRUE(startedInventoryRefresh()) << c.chosen;
    }
    EXPECT_EQ(picker->requests.back().title, "Choose Folder to Scan for Apps");
    EXPECT_EQ(grantedRootPaths(), std::vector<std::string>{tools})
        << "the added folder is granted, the home folders are not";
    const std::vector<GrantedRootAccess>& accesses =
        viewModel->scan()->grantedRoots().grantedRootAccesses();
    // Tools was chosen twice, with and without the slash, and still gives one access with one
    // source.
    ASSERT_EQ(accesses.size(), 1u);
    EXPECT_EQ(accesses.front().sources,
              std::vector<GrantedRootAccessSource>{GrantedRootAccessSource::appUninstaller});
    EXPECT_EQ(viewModel->scan()->grantedRoots().permissionSelectedPaths(),
              std::vector<std::string>{tools});

    picker->answer = std::nullopt;
    slice.addAppInventorySearchFolder();
    EXPECT_FALSE(startedInventoryRefresh()) << "a cancelled picker starts nothing";
    viewModel->stopTasks();
}

TEST_F(UninstallerSliceGrantsTests, PromptTextsNameTheFolderAndTheApplication) {
    UninstallerSlice& slice = makeSlice();
    struct Case {
        std::optional<std::string> suggested;
        std::string title;
    };
    // A path in the home folder is shortened to start with ~ and loses its trailing slash, so home
    // + "/Applications/" becomes ~/Applications. Home itself is a bare ~, a path outside it is
    // shown in full, and a missing suggestion gets a general phrase.
    const std::vector<Case> cases{
        {home.path() + "/Library", "Grant Access to ~/Library"},
        {home.path() + "/Applications/", "Grant Access to ~/Applications"},
        {home.path(), "Grant Access to ~"},
        {"/Applications", "Grant Access to /Applications"},
        {std::nullopt, "Grant Access to the required folder"},
    };
    // With every dialog cancelled, the loop records the prompts without granting anything, which
    // the last check of this test relies on.
    picker->answer = std::nullopt;
    for (const Case& c : cases) {
        slice.requestAppUninstallFolderAccess(c.suggested);
        EXPECT_EQ(picker->requests.back().title, c.title);
    }
    // This is the prompt of the last case, with neither a folder nor a plan, so both names fall
    // back to general words.
    EXPECT_EQ(picker->requests.back().message,
              "In the system dialog, confirm the required folder so Kelvane can inspect caches, "
              "settings, and app data for the selected app.");

    AppUninstallPlan plan;
    plan.app.displayName = "Writer";
    plan.app.bundlePath = "/Applications/Writer.app";
    // From here on a plan is current, so the same prompt names its application in place of "the
    // selected app".
    slice.setCurrentAppUninstallPlan(plan);
    slice.requestAppUninstallFolderAccess("/Applications");
    EXPECT_EQ(picker->requests.back().message,
              "In the system dialog, confirm /Applications so Kelvane can inspect caches, "
              "settings, and app data for Writer.");
    EXPECT_EQ(picker->requests.back().startFolder, "/");

    // The Writer plan is still current, yet this prompt speaks of leftovers in the folder and
    // names no application.
    slice.requestRemovedLeftoversFolderAccess(home.path() + "/Library");
    EXPECT_EQ(picker->requests.back().message,
              "In the system dialog, confirm ~/Library so Kelvane can scan leftover caches, "
              "settings, and app data in that folder.");
    EXPECT_FALSE(startedInventoryRefresh()) << "cancelled prompts refresh nothing";
}

TEST_F(UninstallerSliceGrantsTests, AnUninstallerGrantBecomesASearchRootAtTheNextStart) {
    UninstallerSlice& slice = makeSlice();
    const std::string games = folderInHome("Games");
    picker->answer = games;
    slice.requestAppUninstallFolderAccess(games);
    EXPECT_EQ(grantedRootPaths(), (std::vector<std::string>{games}));
    EXPECT_TRUE(startedInventoryRefresh());
    EXPECT_TRUE(slice.appUninstallAccessRefreshRequestID()) << "installed-app mode re-checks";

    // The home Library is granted as well, so that the restart below shows that a home grant is
    // left out of the search roots.
    picker->answer = folderInHome("Library");
    slice.requestRemovedLeftoversFolderAccess(home.path() + "/Library");
    // The first view model's tasks are stopped before makeSlice replaces it.
    viewModel->stopTasks();

    // The next start: the granted folder joins the stored roots, the home Library does not.
    settings->set(std::string(UninstallerSlice::appInventoryPathsDefaultsKey),
                  SettingsValue::Array{SettingsValue("/opt/apps/")});
    // The fixture's settings carry over to the new view model, which is what makes this a restart.
    // The earlier slice reference must not be used after this line.
    UninstallerSlice& restarted = makeSlice();
    // The grants have to be loaded first, because the search roots are put together from the
    // stored list and the registry.
    viewModel->scan()->grantedRoots().loadGrantedRootAccesses();
    restarted.loadAppInventorySearchRoots();
    // Stored roots come before granted ones, and "/opt/apps/" loses its trailing slash when it is
    // loaded.
    EXPECT_EQ(restarted.appInventorySelectedPaths(),
              (std::vector<std::string>{"/opt/apps", games}));
    viewModel->stopTasks();
}

TEST_F(UninstallerSliceGrantsTests, RemovingASearchRootRemovesItsGrantOnly) {
    UninstallerSlice& slice = makeSlice();
    const std::string games = folderInHome("Games");
    picker->answer = games;
    slice.requestAppUninstallFolderAccess(games);
    // Both folders are search roots, but just Games has a grant, so the two removals below take
    // different paths.
    slice.setAppInventorySelectedPaths({"/opt/apps", games});
    const std::string registryKey(GrantedRootRegistry::grantedRootsRegistryDefaultsKey);

    // The trailing slash checks that the folder is matched by its cleaned path and not by the raw
    // text.
    slice.removeAppInventorySearchFolder(QString::fromStdString(games + "/"));
    EXPECT_EQ(slice.appInventorySelectedPaths(), (std::vector<std::string>{"/opt/apps"}));
    EXPECT_TRUE(grantedRootPaths().empty());
    // The list on the settings page has to follow the registry, or it would go on showing a folder
    // whose grant is gone.
    EXPECT_EQ(viewModel->settings()->permissionSelectedPaths()->rowCount(), 0);
    EXPECT_TRUE(startedInventoryRefresh());

    settings->set(registryKey, SettingsValue::Array{});
    slice.removeAppInventorySearchFolder("/opt/apps");
    EXPECT_TRUE(slice.appInventorySelectedPaths().empty());
    EXPECT_EQ(settings->arrayForKey(registryKey), SettingsValue::Array{})
        << "a root that was never granted leaves the stored registry untouched";
    viewModel->stopTasks();
}

TEST_F(UninstallerSliceGrantsTests, RecoveryFolderStepsPickTheirPromptByWorkflow) {
    UninstallerSlice& slice = makeSlice();
    picker->answer = std::nullopt;
    const std::string library = home.path() + "/Library";
    struct Case {
        PermissionWorkflowContext workflow;
        std::optional<std::string> folder;
        bool handled;
        std::string messageStart;
    };
    // The wording depends on both workflow and folder. For appUninstallApply, ~/Library gets the
    // text about caches, while /opt/apps gets the general one about working with apps. The
    // inventory uses the general text even for ~/Library. A workflow that does not belong to the
    // uninstaller returns false and opens no dialog.
    const std::vector<Case> cases{
        {PermissionWorkflowContext::appUninstallApply, library, true,
         "In the system dialog, confirm ~/Library so Kelvane can inspect caches"},
        {PermissionWorkflowContext::appUninstallApply, "/opt/apps", true,
         "In the system dialog, confirm /opt/apps so Kelvane can work with apps"},
        {PermissionWorkflowContext::appInventory, library, true,
         "In the system dialog, confirm ~/Library so Kelvane can work with apps"},
        {PermissionWorkflowContext::removedLeftovers, library, true,
         "In the system dialog, confirm ~/Library so Kelvane can scan leftover"},
        {PermissionWorkflowContext::devCleanup, library, false, ""},
    };
    for (const Case& c : cases) {
        // Counted before the call, so that an unhandled step is shown to ask nothing and a handled
        // one to ask exactly once.
        const std::size_t asked = picker->requests.size();
        EXPECT_EQ(slice.performAppUninstallFolderStep(c.workflow, c.folder), c.handled);
        if (!c.handled) {
            EXPECT_EQ(picker->requests.size(), asked);
            continue;
        }
        ASSERT_EQ(picker->requests.size(), asked + 1);
        EXPECT_TRUE(picker->requests.back().message.starts_with(c.messageStart))
            << picker->requests.back().message;
    }

    // A home access root recommended for the inventory is granted access, never listed.
    picker->answer = library;
    // The picker now answers with this folder instead of cancelling, so it has to exist on disk.
    std::filesystem::create_directories(library);
    slice.performAppUninstallFolderStep(PermissionWorkflowContext::appInventory, library);
    EXPECT_TRUE(slice.appInventorySelectedPaths().empty());
    // A trailing slash makes no difference, but a folder inside the Library does not count as the
    // Library itself.
    EXPECT_TRUE(slice.isHomeLibraryFolder(library + "/"));
    EXPECT_FALSE(slice.isHomeLibraryFolder(library + "/Caches"));
    viewModel->stopTasks();
}

TEST_F(UninstallerSliceGrantsTests, OnlyAddedFoldersKeepsBundlesNestedBelowThem) {
    UninstallerSlice& slice = makeSlice();
    // Direct sits in the added folder, Nested one level deeper. Sibling's folder /opt/apps2 begins
    // with the same characters as /opt/apps without being inside it, so a plain text prefix test
    // would list it wrongly.
    slice.setInstalledApps(
        {{"Direct", "com.d", "1", "/opt/apps/Direct.app", 10, "/opt/apps"},
         {"Nested", "com.n", "1", "/opt/apps/sub/Nested.app", 20, "/opt/apps/sub"},
         {"Sibling", "com.s", "1", "/opt/apps2/Sibling.app", 30, "/opt/apps2"},
         {"Home", "com.h", "1", "/Applications/Home.app", 40, "/Applications"}});
    slice.setAppInventorySelectedPaths({"/opt/apps"});
    slice.setAppInventoryShowOnlyAdditionalRoots(true);
    std::vector<std::string> listed;
    for (const InstalledAppRow& row : slice.installedAppList()->rows())
        listed.push_back(row.displayName);
    // Larger apps come first: Nested has 20 bytes and Direct has 10.
    EXPECT_EQ(listed, (std::vector<std::string>{"Nested", "Direct"}));

    slice.setAppInventoryShowOnlyAdditionalRoots(false);
    // Without the filter the sizes give Home 40, Sibling 30, Nested 20 and Direct 10, so the
    // selected Sibling is row 1.
    slice.setSelectedInstalledAppID(std::string("/opt/apps2/Sibling.app"));
    const std::vector<InstalledAppRow>& rows = slice.installedAppList()->rows();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].displayName, "Home");
    EXPECT_TRUE(rows[1].isSelected);
    EXPECT_EQ(rows[1].totalBytes, 30);
}

} // namespace
} // namespace kelvane
