/*
 * Runs the installed-app inventory against small bundles written into the fixture's home folder,
 * and against descriptors set directly where no scan is needed. Results arrive asynchronously, so
 * tests that scan wait in the Qt event loop, first for a plan or a completion state and then for
 * the sizes, which load separately. Each refresh and each plan build has a request id, and a
 * result whose id is no longer current is dropped; several tests hand in such late results
 * themselves. Tests that start background work stop it before they end.
 */
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

class UninstallerSliceInventoryTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    /// An application bundle in the fixture home's Applications folder.
    std::string writeBundle(const std::string& name, const std::string& identifier,
                            std::size_t executableBytes = 4096) {
        const std::string bundle = home.path() + "/Applications/" + name + ".app";
        std::filesystem::create_directories(bundle + "/Contents/MacOS");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a scan can read it. Name and identifier go in unescaped and must not contain XML special
        // characters.
        std::ofstream(bundle + "/Contents/Info.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
               "<key>CFBundleIdentifier</key><string>"
            << identifier << "</string><key>CFBundleName</key><string>" << name
            << "</string></dict></plist>";
        // The size of this file is what makes one bundle larger than another in the sorting tests.
        std::ofstream(bundle + "/Contents/MacOS/" + name) << std::string(executableBytes, 'x');
        return bundle;
    }

    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(UninstallerSliceInventoryTests, OnlyTheSecondOfTwoRefreshesPublishesAndItSelectsAndPlans) {
    const std::string writer = writeBundle("Writer", "com.example.writer");
    UninstallerSlice& slice = makeSlice();
    slice.refreshInstalledAppInventory();
    const std::optional<UUID> first = slice.appInventoryRefreshRequestID();
    // Starting again while the first refresh is still running replaces the request id, so the
    // first can no longer publish.
    slice.refreshInstalledAppInventory();
    EXPECT_NE(slice.appInventoryRefreshRequestID(), first);
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Scanning installed applications...");

    // An empty result under the old id. If it were accepted, it would end the refresh that is
    // still running and leave no apps.
    slice.finishInventoryPhase1(*first, {}, nullptr, {});
    EXPECT_TRUE(slice.isAppInventoryRefreshing()) << "the first refresh is stale";

    // ASSERT and not EXPECT, because the lines below read the plan without checking for it again.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.currentAppUninstallPlan().has_value(); }, 10000));
    ASSERT_EQ(slice.installedApps().size(), 1u);
    EXPECT_EQ(slice.selectedInstalledAppID(), writer);
    EXPECT_EQ(slice.currentAppUninstallPlan()->app.bundlePath, writer);
    EXPECT_FALSE(slice.isAppUninstallPlanBuilding());
    // The app is listed and planned before its size is known, so the sizes need a wait of their
    // own.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isAppInventoryLoadingSizes(); }, 10000));
    EXPECT_GT(slice.installedApps().front().bundleSizeBytes, 0);
    viewModel->stopTasks();
}

// Before any size is known the size-sorted list is in name order; the first visit selects the
// row that comes first once sized, the largest, not the first name.
TEST_F(UninstallerSliceInventoryTests, TheFirstVisitSelectsTheFirstRowOfTheSizedList) {
    // Executables of 4096, 1048576 and 65536 bytes: by name the order is Alpha, Beta, Gamma, but
    // by size it is Beta, Gamma, Alpha. Selecting too early would pick Alpha.
    writeBundle("Alpha", "com.example.alpha");
    const std::string largest = writeBundle("Beta", "com.example.beta", 1 << 20);
    writeBundle("Gamma", "com.example.gamma", 1 << 16);
    UninstallerSlice& slice = makeSlice();
    // The test depends on this default order; with any other sort the first row would prove
    // nothing about sizes.
    ASSERT_EQ(slice.appInventorySort(), AppInventorySort::footprintDescending);
    slice.refreshInstalledAppInventory();
    // All three conditions are needed: a plan may already exist while sizes are still loading or
    // while another plan is being built.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return !slice.isAppInventoryLoadingSizes() && slice.currentAppUninstallPlan() &&
                   !slice.isAppUninstallPlanBuilding();
        },
        10000));
    const std::vector<InstalledAppDescriptor> visible = slice.filteredInstalledApps();
    ASSERT_EQ(visible.size(), 3u);
    EXPECT_EQ(visible.front().bundlePath, largest);
    EXPECT_EQ(slice.selectedInstalledAppID(), largest);
    EXPECT_EQ(slice.currentAppUninstallPlan()->app.bundlePath, largest);

    viewModel->stopTasks();
}

TEST_F(UninstallerSliceInventoryTests, AnUndoneRemovalShowsTheFullSizesAgainAtOnce) {
    const std::string writer = writeBundle("Writer", "com.example.writer");
    // Named after the bundle identifier, which is how this data is tied to the app and becomes
    // part of its plan.
    const std::string support = home.path() + "/Library/Application Support/com.example.writer";
    std::filesystem::create_directories(support);
    std::ofstream(support + "/store.db") << std::string(65536, 's');
    UninstallerSlice& slice = makeSlice();
    slice.refreshInstalledAppInventory();
    // Gives -1 while there is no plan or the plan is for another app, so a wait cannot end on the
    // wrong total.
    const auto planTotal = [&] {
        const auto& plan = slice.currentAppUninstallPlan();
        return plan && plan->app.bundlePath == writer ? plan->totalEstimatedBytes() : -1;
    };
    // The limit is the size of store.db. The bundle alone is far smaller, so the wait ends only
    // when the support data is counted too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return planTotal() > 65536; }, 10000));
    const std::int64_t full = planTotal();

    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, {});
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice.appUninstallCompletionState().has_value(); }, 10000));
    // Confirms that the removal really took place; otherwise the undo would have nothing to bring
    // back.
    ASSERT_FALSE(std::filesystem::exists(support));
    slice.undoLastMoveToTrash();

    const auto footprint = [&] {
        const auto& sizes = slice.appInventoryEstimatedFootprintBytesByID();
        const auto found = sizes.find(writer);
        return found == sizes.end() ? std::int64_t{-1} : found->second;
    };
    // The plan and the list row keep their sizes separately, so both have to return to the full
    // value.
    ASSERT_TRUE(QTest::qWaitFor([&] { return planTotal() == full && footprint() == full; }, 10000))
        << "plan " << planTotal() << ", row " << footprint() << ", before " << full;
    EXPECT_EQ(slice.selectedInstalledAppID(), writer);
    for (const AppUninstallPlan& plan : slice.removedAppInventoryPlans())
        EXPECT_NE(plan.app.bundlePath, writer) << "an installed application listed as removed";
    viewModel->stopTasks();
}

TEST_F(UninstallerSliceInventoryTests, AModeSwitchDropsAPlanInFlight) {
    const std::string writer = writeBundle("Writer", "com.example.writer");
    UninstallerSlice& slice = makeSlice();
    slice.setInstalledApps(
        {{"Writer", "com.example.writer", "1", writer, 0, home.path() + "/Applications"}});
    // Selecting the app starts a plan build, whose id is kept to play the late result below.
    slice.selectInstalledAppForUninstall(writer);
    const std::optional<UUID> building = slice.appUninstallPlanRequestID();
    ASSERT_TRUE(building);
    slice.setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    EXPECT_FALSE(slice.appUninstallPlanRequestID());
    // The build finishes after the switch. Its id no longer matches, so the plan must not appear
    // in the leftovers mode.
    slice.finishAppUninstallPlan(AppUninstallPlan{}, *building);
    EXPECT_FALSE(slice.currentAppUninstallPlan());
    viewModel->stopTasks();
}

TEST_F(UninstallerSliceInventoryTests, TheListFiltersByEveryTokenAndSortsByFootprint) {
    UninstallerSlice& slice = makeSlice();
    const std::string root = home.path() + "/Applications";
    slice.setInstalledApps({{"Alpha", "com.a", "1", root + "/Alpha.app", 10, root},
                            {"Beta", "com.b.tool", "1", root + "/Beta.app", 30, root},
                            {"Gamma", std::nullopt, "1", "/opt/Gamma.app", 20, "/opt"}});
    // The query is split at any whitespace and lowercased, and empty pieces are dropped.
    EXPECT_EQ(UninstallerSlice::searchQueryTokens("  Com  B\n"),
              (std::vector<std::string>{"com", "b"}));
    std::vector<std::string> order;
    for (const InstalledAppDescriptor& app : slice.filteredInstalledApps())
        order.push_back(app.displayName);
    // Sorted by size, largest first: 30, 20, 10. Gamma has no bundle identifier and is listed all
    // the same.
    EXPECT_EQ(order, (std::vector<std::string>{"Beta", "Gamma", "Alpha"}));

    // Every word has to match, in any case: "com" fits both com.a and com.b.tool, but "tool" fits
    // Beta alone.
    slice.setAppInventorySearchQuery("com TOOL");
    ASSERT_EQ(slice.filteredInstalledApps().size(), 1u);
    EXPECT_EQ(slice.filteredInstalledApps().front().displayName, "Beta");

    // Cleared first, so that the folder filter is the one that decides the next result.
    slice.setAppInventorySearchQuery("");
    slice.setAppInventorySelectedPaths({"/opt"});
    slice.setAppInventoryShowOnlyAdditionalRoots(true);
    ASSERT_EQ(slice.filteredInstalledApps().size(), 1u);
    EXPECT_EQ(slice.filteredInstalledApps().front().displayName, "Gamma");
    EXPECT_TRUE(slice.hasActiveAppInventoryFilters());
}

} // namespace
} // namespace kelvane
