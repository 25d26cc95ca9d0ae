/*
 * Covers the leftovers of removed apps, from finding them and moving them to the Trash to undoing
 * the move, and the manual search for one app. Some tests scan real files in the fixture's home
 * folder. Others let a real scan or search finish and then hand in plans of their own through the
 * finish and progress methods, together with a request id that decides whether the result is
 * accepted. The slice's target mode matters throughout: a scan result becomes the current plan
 * just in the leftovers mode.
 */
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/UndoOfferPresenter.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>

namespace kelvane {
namespace {

// Builds a plan with a single candidate, so the plan's total is simply the given bytes. The app's
// path doubles as its id in the list: "Big" is selected as /removed/Big.app. The files do not
// exist, so these plans are for lists and totals, not for real removals.
AppUninstallPlan removedPlan(std::string name, std::int64_t bytes,
                             std::optional<std::string> bundleID = std::nullopt,
                             RiskLevel risk = RiskLevel::safe) {
    const std::string id = "/removed/" + name + ".app";
    // The name is copied and not moved, because the candidate's path below still needs it.
    return {{name, std::move(bundleID), std::nullopt, id, 0, "Removed apps"},
            {{"/home/ada/Library/Caches/" + name, UninstallCandidateCategory::caches, risk, 0.8,
              bytes, PermissionAccessStatus::accessible, "name"}},
            Date(0)};
}

// Keeps the order of the plans, so a comparison with its result checks sorting as well as content.
std::vector<std::string> namesOf(const std::vector<AppUninstallPlan>& plans) {
    std::vector<std::string> names;
    for (const AppUninstallPlan& plan : plans)
        names.push_back(plan.app.displayName);
    return names;
}

class UninstallerSliceLeftoversTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    UninstallerSlice& makeSlice() {
        viewModel = makeViewModel();
        return *viewModel->uninstaller();
    }

    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(UninstallerSliceLeftoversTests, LeftoversOfARemovedAppAreFoundSelectedAndRemoved) {
    const std::string library = home.path() + "/Library";
    // One identifier in three Library folders, which is where the "3 candidates" in the status
    // comes from.
    for (const auto& [path, contents] : std::vector<std::pair<std::string, std::string>>{
             {library + "/Application Support/com.gone.Editor/data", std::string(32768, 'e')},
             {library + "/Caches/com.gone.Editor/c", std::string(8192, 'e')},
             {library + "/Preferences/com.gone.Editor.plist", "e"}}) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << contents;
    }
    UninstallerSlice& slice = makeSlice();
    // Set before the scan, so that the result is also shown as the current plan.
    slice.setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    slice.scanRemovedAppLeftovers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isRemovedAppInventoryRefreshing(); }, 5000));

    ASSERT_EQ(slice.removedAppInventoryPlans().size(), 1u);
    ASSERT_TRUE(slice.currentAppUninstallPlan());
    // The folders are named com.gone.Editor, but the identifier is reported in lower case.
    EXPECT_EQ(slice.currentAppUninstallPlan()->app.bundleID, "com.gone.editor");
    EXPECT_EQ(slice.selectedRemovedAppInventoryID(),
              slice.currentAppUninstallPlan()->app.bundlePath);
    EXPECT_TRUE(slice.appUninstallStatusMessage().startsWith("Removed app ready: 3 candidates"))
        << slice.appUninstallStatusMessage().toStdString();

    // Kept as a copy, because these paths are checked again after the move and after the undo,
    // when the slice's own selection may have changed.
    const std::vector<UninstallCandidate> selected = slice.selectedAppUninstallCandidates();
    // An empty selection would let the loops below pass without checking a single file.
    ASSERT_FALSE(selected.empty());
    slice.startAppUninstallApply(CleanupActionKind::moveToTrash, {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isAppUninstallApplyRunning(); }, 5000));
    for (const UninstallCandidate& candidate : selected)
        EXPECT_FALSE(std::filesystem::exists(candidate.path)) << candidate.path;
    EXPECT_TRUE(slice.appUninstallStatusMessage().startsWith("Moved to Trash " +
                                                             QString::number(selected.size())))
        << slice.appUninstallStatusMessage().toStdString();

    // The removed-apps view offers the undo itself; Large Files does not.
    UndoOfferPresenter offer;
    offer.setOrigin(QStringLiteral("appUninstaller"));
    offer.setCleanup(viewModel->cleanup());
    offer.setLocalization(viewModel->localization());
    ASSERT_TRUE(offer.isShown());
    EXPECT_FALSE(viewModel->cleanup()->hasUndoMoveToastFrom(SidebarDestination::storageCleanup));
    offer.undo();
    // The undo runs in the background, so the files are looked for once the cleanup has stopped
    // running.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !viewModel->cleanup()->isCleanupRunning(); }, 5000));
    for (const UninstallCandidate& candidate : selected)
        EXPECT_TRUE(std::filesystem::exists(candidate.path)) << candidate.path;
    // An undo can be used once; after it the offer has to disappear.
    EXPECT_FALSE(offer.isShown());
}

TEST_F(UninstallerSliceLeftoversTests, ScanResultsOfTheCurrentRequestAloneReachTheList) {
    UninstallerSlice& slice = makeSlice();
    slice.setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    slice.scanRemovedAppLeftovers();
    // Each id is read straight after its scan starts, before the next scan replaces it.
    const UUID first = *slice.removedAppInventoryRequestID();
    slice.scanRemovedAppLeftovers();
    const UUID second = *slice.removedAppInventoryRequestID();
    // The real scan has to finish first, or its own result could overwrite the plans handed in
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isRemovedAppInventoryRefreshing(); }, 5000));

    // Both ways in, progress and finish, have to turn down the replaced request.
    slice.applyRemovedAppInventoryProgress({removedPlan("Stale", 10)}, 1, 1, first, std::nullopt);
    slice.finishRemovedAppInventoryScan({removedPlan("Stale", 10)}, first, std::nullopt);
    EXPECT_TRUE(slice.removedAppInventoryPlans().empty());

    // The same kind of call with the current id is accepted, and its first plan is selected before
    // any finish arrives. The status counts the plans found, here 1, while 3 is kept as the total
    // to scan.
    slice.applyRemovedAppInventoryProgress({removedPlan("Big", 900)}, 1, 3, second, std::nullopt);
    EXPECT_EQ(slice.selectedRemovedAppInventoryID(), "/removed/Big.app");
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "Scanning for leftover files from removed apps... 1 app found so far.");
    EXPECT_EQ(slice.removedAppInventoryScanTotalCount(), 3);
}

TEST_F(UninstallerSliceLeftoversTests, FinishKeepsThePreviousSelectionAndSortsBySizeThenName) {
    UninstallerSlice& slice = makeSlice();
    slice.setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    slice.scanRemovedAppLeftovers();
    const UUID requestID = *slice.removedAppInventoryRequestID();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isRemovedAppInventoryRefreshing(); }, 5000));
    // Makes the finish below count as the current request, whatever the real scan left in place.
    slice.setRemovedAppInventoryRequestID(requestID);

    // Sizes 5, 50 and 5: Huge comes first, and the tie between Alpha and beta is settled by name.
    // The last argument is the earlier selection, which is kept although beta ends up at the
    // bottom.
    slice.finishRemovedAppInventoryScan(
        {removedPlan("beta", 5), removedPlan("Huge", 50), removedPlan("Alpha", 5)}, requestID,
        "/removed/beta.app");
    EXPECT_EQ(namesOf(slice.removedAppInventoryPlans()),
              (std::vector<std::string>{"Huge", "Alpha", "beta"}));
    EXPECT_EQ(slice.selectedRemovedAppInventoryID(), "/removed/beta.app");
    ASSERT_TRUE(slice.currentAppUninstallPlan());
    EXPECT_EQ(slice.currentAppUninstallPlan()->app.displayName, "beta");
    // Number and unit are joined by a no-break space, so an ordinary space here would not match.
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "Removed app ready: 1 candidate, 5\u00a0bytes detected.");
    EXPECT_FALSE(slice.isRemovedAppInventoryRefreshing());
    EXPECT_TRUE(slice.removedAppInventoryLastRefreshedAt());

    // The scan does find Huge, but the query hides it. With no visible row there is nothing to
    // select, so the plan is cleared and the status reports no leftovers.
    slice.setRemovedAppInventorySearchQuery("nothing-matches");
    slice.finishRemovedAppInventoryScan({removedPlan("Huge", 50)}, requestID, std::nullopt);
    EXPECT_FALSE(slice.currentAppUninstallPlan());
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "No leftover files from removed apps were detected.");
}

TEST_F(UninstallerSliceLeftoversTests, AScanInTheInstalledModeChoosesWithoutShowing) {
    UninstallerSlice& slice = makeSlice();
    // Remembered before the scan, to show that a scan in the installed-app mode leaves the status
    // text alone.
    const QString status = slice.appUninstallStatusMessage();
    slice.scanRemovedAppLeftovers();
    const UUID requestID = *slice.removedAppInventoryRequestID();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isRemovedAppInventoryRefreshing(); }, 5000));
    slice.setRemovedAppInventoryRequestID(requestID);
    // The found app is chosen in the removed-apps list, ready for a later switch, while the view
    // the user is in keeps its mode, plan and status.
    slice.finishRemovedAppInventoryScan({removedPlan("Gone", 5)}, requestID, std::nullopt);
    EXPECT_EQ(slice.selectedRemovedAppInventoryID(), "/removed/Gone.app");
    EXPECT_FALSE(slice.currentAppUninstallPlan());
    EXPECT_EQ(slice.appUninstallTargetMode(), AppUninstallTargetMode::installedApp);
    EXPECT_EQ(slice.appUninstallStatusMessage(), status);
}

TEST_F(UninstallerSliceLeftoversTests, FilterSummaryAndFootprints) {
    UninstallerSlice& slice = makeSlice();
    // The total is 40 + 20 + 0 = 60. Writer and Empty hold a safe candidate each, so a candidate
    // of zero bytes still counts, and Paint's caution candidate is the one to review.
    slice.setRemovedAppInventoryPlans({removedPlan("Writer", 40, "com.example.writer"),
                                       removedPlan("Paint", 20, std::nullopt, RiskLevel::caution),
                                       removedPlan("Empty", 0)});
    EXPECT_EQ(slice.removedAppLeftoversTotalBytes(), 60);
    EXPECT_EQ(slice.removedAppLeftoversSafeCount(), 2);
    EXPECT_EQ(slice.removedAppLeftoversReviewCount(), 1);

    // Extra spaces and upper case are ignored and both words have to match. All three plans have a
    // path under Caches, but "example" occurs in Writer's identifier alone.
    slice.setRemovedAppInventorySearchQuery("  CACHES  example ");
    EXPECT_EQ(namesOf(slice.filteredRemovedAppInventoryPlans()),
              std::vector<std::string>{"Writer"});

    // The display revision has to rise with every footprint change, so it is read before the two
    // calls below.
    const qint64 revision = slice.appInventoryDisplayRevision();
    slice.recordAppUninstallPlanFootprint(removedPlan("Writer", 40));
    EXPECT_EQ(slice.appInventoryEstimatedFootprintBytesByID().at("/removed/Writer.app"), 40);
    // A plan of zero bytes removes the recorded footprint instead of storing 0. Storing and
    // removing are one change each, hence revision + 2.
    slice.recordAppUninstallPlanFootprint(removedPlan("Writer", 0));
    EXPECT_FALSE(slice.appInventoryEstimatedFootprintBytesByID().contains("/removed/Writer.app"));
    EXPECT_EQ(slice.appInventoryDisplayRevision(), revision + 2);

    const QString status = slice.appUninstallStatusMessage();
    // An id that is not in the list changes nothing, not even the status, although the call asks
    // for a selection.
    slice.selectRemovedAppInventoryPlan("/removed/Unknown.app", true);
    EXPECT_EQ(slice.appUninstallStatusMessage(), status);
}

// The leftovers scan and a manual search list one app as two plans with the same files: the
// summary counts those files once.
TEST_F(UninstallerSliceLeftoversTests, TheSummaryCountsAFileOfTwoPlansOnce) {
    UninstallerSlice& slice = makeSlice();
    AppUninstallPlan found = removedPlan("Writer", 40, "com.example.writer");
    // The copy shares the 40-byte cache file and adds a preferences file of 2 bytes. Adding up
    // both plans would give 40 + 42 = 82; counting each path once gives 42, with one safe file and
    // one to review.
    AppUninstallPlan searched = found;
    searched.app.bundlePath = "/Removed App Search/com.example.writer";
    searched.candidates.push_back({"/home/ada/Library/Preferences/com.example.writer.plist",
                                   UninstallCandidateCategory::preferences, RiskLevel::caution, 1.0,
                                   2, PermissionAccessStatus::accessible, "identifier"});
    slice.setRemovedAppInventoryPlans({found, searched});
    // Just the totals are merged: both plans stay in the list as rows of their own.
    EXPECT_EQ(slice.filteredRemovedAppInventoryPlans().size(), 2U);
    EXPECT_EQ(slice.removedAppLeftoversTotalBytes(), 42);
    EXPECT_EQ(slice.removedAppLeftoversSafeCount(), 1);
    EXPECT_EQ(slice.removedAppLeftoversReviewCount(), 1);
}

TEST_F(UninstallerSliceLeftoversTests, ManualSearchInputAndItsResult) {
    UninstallerSlice& slice = makeSlice();
    // Commas, semicolons and line breaks separate names, while the space inside "Writer Pro" does
    // not. Names are trimmed, empty ones are dropped, and a repeat in another case is left out, so
    // the first spelling stays.
    slice.setRemovedAppSearchAliasQuery("Writer Pro,, writer pro;Scribe\n  \nSCRIBE");
    EXPECT_EQ(slice.removedAppSearchAliases(), (std::vector<std::string>{"Writer Pro", "Scribe"}));

    // A name made of spaces counts as empty. The aliases from above are still set, but they are
    // not enough to start a search without a name or an identifier, so the hint appears and the
    // mode stays as it was.
    slice.setRemovedAppSearchDisplayName("   ");
    slice.searchRemovedAppLeftovers(true);
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "Scan for removed app leftovers, or use Manual Search if the app is not detected "
              "automatically.");
    EXPECT_EQ(slice.appUninstallTargetMode(), AppUninstallTargetMode::installedApp);

    // Now the identifier alone is enough. It is used without the surrounding spaces, and the
    // search itself switches to the leftovers mode.
    slice.setRemovedAppSearchBundleID(" com.example.gone ");
    slice.searchRemovedAppLeftovers(true);
    EXPECT_EQ(slice.appUninstallTargetMode(), AppUninstallTargetMode::removedAppLeftovers);
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Searching leftovers for com.example.gone...");
    const UUID first = *slice.appUninstallPlanRequestID();
    slice.searchRemovedAppLeftovers(true);
    const UUID second = *slice.appUninstallPlanRequestID();
    // Lets the real search end before results are handed in by hand.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isAppUninstallPlanBuilding(); }, 5000));

    slice.setRemovedAppInventoryPlans({removedPlan("Other", 99)});
    slice.setSelectedRemovedAppInventoryID("/removed/Other.app");
    // The first id is made current again, so the result carrying the second id is the outdated one
    // here.
    slice.setAppUninstallPlanRequestID(first);
    slice.finishRemovedAppSearch(removedPlan("Stale", 1), second);
    // The plan of the real search is still in place, so the outdated result neither replaced nor
    // cleared it.
    ASSERT_TRUE(slice.currentAppUninstallPlan());
    EXPECT_NE(slice.currentAppUninstallPlan()->app.displayName, "Stale");

    slice.setAppUninstallPlanRequestID(second);
    // The first path is the candidate of the plan about to arrive, the second belongs to no
    // candidate. Finishing keeps exclusions that still apply and drops the rest.
    slice.setAppUninstallExcludedPaths({"/home/ada/Library/Caches/Gone", "/elsewhere"});
    slice.finishRemovedAppSearch(removedPlan("Gone", 7), second);
    EXPECT_EQ(slice.currentAppUninstallPlan()->app.displayName, "Gone");
    EXPECT_EQ(slice.appUninstallExcludedPaths(),
              std::set<std::string>{"/home/ada/Library/Caches/Gone"});
    EXPECT_EQ(slice.selectedRemovedAppInventoryID(), "/removed/Gone.app");
    // A manual result joins the list instead of replacing it, and is sorted in by size: 99 before
    // 7.
    EXPECT_EQ(namesOf(slice.removedAppInventoryPlans()),
              (std::vector<std::string>{"Other", "Gone"}));
    EXPECT_EQ(slice.appUninstallStatusMessage(), "Plan ready: 1 candidate, 7\u00a0bytes detected.");

    // A search that finds nothing reports so in the status, but the earlier selection in the list
    // stays.
    AppUninstallPlan empty = removedPlan("Nothing", 0);
    empty.candidates.clear();
    slice.finishRemovedAppSearch(empty, second);
    EXPECT_EQ(slice.appUninstallStatusMessage(),
              "No removable leftovers found for this removed app search.");
    EXPECT_EQ(slice.selectedRemovedAppInventoryID(), "/removed/Gone.app");
}

TEST_F(UninstallerSliceLeftoversTests,
       ScanBesideAnInstalledAppListsAutoCardsAndARescanReplacesThem) {
    // An installed app with data of its own in the Library, which must not be taken for a
    // leftover.
    const std::string bundle = home.path() + "/Applications/Tool.app";
    const std::string library = home.path() + "/Library";
    std::filesystem::create_directories(bundle + "/Contents/MacOS");
    std::ofstream(bundle + "/Contents/Info.plist")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
           "<key>CFBundleIdentifier</key><string>com.example.tool</string>"
           "<key>CFBundleName</key><string>Tool</string></dict></plist>";
    std::ofstream(bundle + "/Contents/MacOS/Tool") << std::string(4096, 'x');
    // Three identifiers here have no installed app: com.example.gone, org.removed.Gone and
    // com.example.vanished. The data of com.example.tool belongs to the bundle above.
    for (const auto& [path, contents] : std::vector<std::pair<std::string, std::string>>{
             {library + "/Application Support/com.example.tool/state", "t"},
             {library + "/Application Support/com.example.gone/data", std::string(16384, 'g')},
             {library + "/Preferences/com.example.gone.plist", "g"},
             {library + "/Caches/org.removed.Gone/c", std::string(8192, 'r')},
             {library + "/Caches/com.example.vanished/c", std::string(8192, 'v')},
             {library + "/Preferences/com.example.vanished.plist", "v"}}) {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path) << contents;
    }
    UninstallerSlice& slice = makeSlice();
    slice.prepareAppUninstallerWorkspace();
    // The installed apps have to be known before the leftovers scan, because they tell it that
    // Tool is still present.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.installedApps().empty(); }, 10000));
    // The test makes no scan call of its own here: preparing the workspace and switching the mode
    // are enough to fill the list.
    slice.setAppUninstallTargetMode(AppUninstallTargetMode::removedAppLeftovers);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isRemovedAppInventoryRefreshing(); }, 10000));

    std::vector<std::string> bundleIDs;
    for (const AppUninstallPlan& plan : slice.filteredRemovedAppInventoryPlans()) {
        bundleIDs.push_back(plan.app.bundleID.value_or(""));
        // This label marks plans that come from the automatic scan.
        EXPECT_EQ(plan.app.sourceRootPath, "Removed app leftovers inventory");
    }
    // "Gone" is a four-character name key, which the evidence filter ignores even with an
    // identifier; "vanished" is long enough to be listed.
    EXPECT_EQ(bundleIDs, std::vector<std::string>{"com.example.vanished"});
    const std::optional<Date> firstScan = slice.removedAppInventoryLastRefreshedAt();
    ASSERT_TRUE(firstScan);

    // The fixture's clock is moved forward, so the time recorded by the second scan can be told
    // from that of the first.
    now = Date(5000);
    slice.scanRemovedAppLeftovers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.isRemovedAppInventoryRefreshing(); }, 10000));
    EXPECT_EQ(slice.removedAppInventoryLastRefreshedAt(), Date(5000));
    viewModel->stopTasks();
}

} // namespace
} // namespace kelvane
