/*
 * Drives the uninstaller slice of a whole view model through its setters and checks what the app
 * inventory reports: the footprint of a row, the sizing progress, the priority order of apps and
 * the sorted, filtered list. Each test builds a fresh slice and feeds it invented descriptors
 * whose bundle path doubles as the app's ID, so estimates, selection and priority lists refer to
 * an app by that path. The slice keeps its state between calls, so the steps inside a test build
 * on one another and their order matters.
 */
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

class UninstallerSliceListTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The slice belongs to the view model held by the fixture, so the returned reference is good
    // only until the next call, which replaces that model.
    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    static InstalledAppDescriptor app(const std::string& name, std::int64_t bundleBytes,
                                      const std::string& folder = "/Applications") {
        return {name,  "com.example." + name, "1", folder + "/" + name + ".app", bundleBytes,
                folder};
    }

    // Puts the bundle first and then one cache candidate per entry of dataBytes, so a 100-byte app
    // with {30, 20} yields a plan of 150 bytes.
    static AppUninstallPlan planFor(const InstalledAppDescriptor& target,
                                    std::vector<std::int64_t> dataBytes) {
        AppUninstallPlan plan;
        plan.app = target;
        plan.candidates.push_back({target.bundlePath, UninstallCandidateCategory::appBundle,
                                   RiskLevel::safe, 1, target.bundleSizeBytes,
                                   PermissionAccessStatus::accessible, "bundle"});
        for (std::size_t index = 0; index < dataBytes.size(); ++index)
            plan.candidates.push_back({"/data/" + std::to_string(index),
                                       UninstallCandidateCategory::caches, RiskLevel::safe, 1,
                                       dataBytes[index], PermissionAccessStatus::accessible,
                                       "cache"});
        return plan;
    }

    // As a member of the derived class, the model is destroyed before the ViewModelFixture base
    // that made it.
    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(UninstallerSliceListTests, RowFootprintsFollowThePlanTheEstimateAndTheBundle) {
    UninstallerSlice& slice = makeSlice();
    const InstalledAppDescriptor planned = app("Planned", 100);
    const InstalledAppDescriptor zeroPlan = app("ZeroPlan", 10);
    const InstalledAppDescriptor bigBundle = app("BigBundle", 500);
    const InstalledAppDescriptor estimated = app("Estimated", 100);
    const InstalledAppDescriptor negative = app("Negative", -5);
    slice.setAppInventoryEstimatedFootprintBytesByID({{planned.bundlePath, 50},
                                                      {zeroPlan.bundlePath, 40},
                                                      {bigBundle.bundlePath, 200},
                                                      {estimated.bundlePath, 300},
                                                      {negative.bundlePath, -9}});
    struct Case {
        InstalledAppDescriptor app;
        std::optional<AppUninstallPlan> plan;
        AppInventoryFootprint expected;
    };
    AppUninstallPlan emptyPlan = planFor(zeroPlan, {});
    // planFor always adds the bundle, so the candidates are cleared to get a plan that is present
    // but sums to zero.
    emptyPlan.candidates.clear();
    // A plan for the same app wins: 100 + 30 + 20 gives 150 and the estimate of 50 is ignored. A
    // plan that sums to zero falls back to the estimate of 40. Without a plan the larger of
    // estimate and bundle counts, and the last flag is set where the estimate supplied the total.
    // Negative sizes become 0. The final row sets a plan of another app, which must leave this
    // row's footprint alone.
    const std::vector<Case> cases{
        {planned, planFor(planned, {30, 20}), {150, 100, 50, false, false}},
        {zeroPlan, emptyPlan, {40, 10, 0, false, true}},
        {bigBundle, std::nullopt, {500, 500, 0, false, false}},
        {estimated, std::nullopt, {300, 100, 200, false, true}},
        {negative, std::nullopt, {0, 0, 0, false, false}},
        {estimated, planFor(planned, {1}), {300, 100, 200, false, true}},
    };
    for (const Case& c : cases) {
        // Passing nullopt clears the plan of the previous case, so no case inherits one.
        slice.setCurrentAppUninstallPlan(c.plan);
        EXPECT_EQ(slice.appInventoryFootprint(c.app), c.expected) << c.app.displayName;
    }

    slice.setCurrentAppUninstallPlan(std::nullopt);
    // Loading marks a row as calculating only while it has no usable size: Negative has none,
    // while Estimated already shows its 300.
    slice.setIsAppInventoryLoadingSizes(true);
    EXPECT_TRUE(slice.appInventoryFootprint(negative).isCalculating);
    EXPECT_FALSE(slice.appInventoryFootprint(estimated).isCalculating);
    slice.setIsAppInventoryLoadingSizes(false);
    EXPECT_FALSE(slice.appInventoryFootprint(negative).isCalculating);
}

TEST_F(UninstallerSliceListTests, SizingProgressAndPriorityOrder) {
    UninstallerSlice& slice = makeSlice();
    EXPECT_FALSE(slice.appInventorySizingProgress()) << "no banner, no progress";
    slice.setIsAppInventoryLoadingSizes(true);
    EXPECT_FALSE(slice.appInventorySizingProgress()) << "footprint hints alone show no fraction";
    slice.setAppInventorySizeHydrationTotalCount(20);
    // 10 of 20 gives 0.5; the later 25 of 20 is capped at 1.0 instead of giving 1.25.
    slice.setAppInventorySizeHydrationCompletedCount(10);
    EXPECT_EQ(slice.appInventorySizingProgress(), 0.5);
    slice.setAppInventorySizeHydrationCompletedCount(25);
    EXPECT_EQ(slice.appInventorySizingProgress(), 1.0);

    const std::vector<InstalledAppDescriptor> apps{app("A", 1), app("B", 1), app("C", 1),
                                                   app("D", 1)};
    // The selected app C leads, then the hinted paths in their given order without repeating C,
    // then the rest in input order.
    slice.setSelectedInstalledAppID(apps[2].bundlePath);
    std::vector<std::string> order;
    for (const InstalledAppDescriptor& next :
         slice.prioritizedInventoryApps(apps, {apps[3].bundlePath, apps[2].bundlePath}))
        order.push_back(next.displayName);
    EXPECT_EQ(order, (std::vector<std::string>{"C", "D", "A", "B"}));
}

TEST_F(UninstallerSliceListTests, OrdersBreakTiesByNameThenPathAndRowsFollowTheInputs) {
    UninstallerSlice& slice = makeSlice();
    // Three apps tie at 10 bytes, and the /opt/b copy comes first so that input order alone would
    // fail. The default sort puts larger sizes first, then Other before Same by name, then /opt/a
    // before /opt/b by path; Empty with 0 bytes ends the list.
    slice.setInstalledApps({app("Same", 10, "/opt/b"), app("Same", 10, "/opt/a"),
                            app("Other", 10, "/opt/c"), app("Empty", 0, "/opt/d")});
    const auto listedPaths = [&] {
        std::vector<std::string> paths;
        for (const InstalledAppRow& row : slice.installedAppList()->rows())
            paths.push_back(row.id);
        return paths;
    };
    EXPECT_EQ(listedPaths(), (std::vector<std::string>{"/opt/c/Other.app", "/opt/a/Same.app",
                                                       "/opt/b/Same.app", "/opt/d/Empty.app"}));
    slice.setAppInventorySort(AppInventorySort::sourceRootAscending);
    EXPECT_EQ(listedPaths(), (std::vector<std::string>{"/opt/a/Same.app", "/opt/b/Same.app",
                                                       "/opt/c/Other.app", "/opt/d/Empty.app"}));
    // A query of nothing but whitespace counts as no query: all four rows stay and no filter is
    // reported as active.
    slice.setAppInventorySearchQuery(" \t\n");
    EXPECT_EQ(listedPaths().size(), 4u);
    EXPECT_FALSE(slice.hasActiveAppInventoryFilters());
    slice.setAppInventoryShowOnlyAdditionalRoots(true);
    EXPECT_FALSE(slice.hasActiveAppInventoryFilters()) << "no extra folders, no restriction";
    // Every descriptor has version "1", and no name, identifier or path contains that digit, so a
    // match could come only from the version.
    slice.setAppInventorySearchQuery("1");
    EXPECT_TRUE(listedPaths().empty()) << "the version is not searched";
}

} // namespace
} // namespace kelvane
