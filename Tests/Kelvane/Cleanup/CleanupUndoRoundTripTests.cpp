/*
 * Scans a small real folder tree, removes part of it through one of the app's cleanup routes,
 * usually undoes that, and checks that the lists, map, totals, history and usage counters agree.
 * The central device is a snapshot, taken once before a change and again afterwards; whole
 * snapshots are compared for equality, or single amounts are checked by subtraction. Much of the
 * work finishes in the background, so a snapshot means something only after the fixture's wait
 * helpers have seen the lists, the map and the stored log settle. Tests that restart build a
 * second view model on the same data folders to check what was persisted. Several tests run more
 * than one round on one fixture, so each round must leave the files and the log as the next one
 * needs them.
 */
#include "ActionsEngine/CleanupPaths.h"
#include "ActionsEngine/OperationLogStore.h"
#include "DevProfiles/DefaultDevProfilesProvider.h"
#include "Kelvane/AppUninstaller/UninstallerSlice.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <fstream>
#include <functional>

namespace kelvane {

namespace {

using testing::pathsOf;

// Creates the parent folders first, because an output stream does not. Opening the stream
// truncates an existing file, so the tests also use this to change a size: writing 450'000 bytes
// over the film's 300'000 leaves a file of 450'000 bytes, not 750'000.
void writeFile(const std::string& path, std::size_t size) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path) << std::string(size, 'x');
}

/// What a user sees of one scan: the Large Files page, the Overview's largest items, the map's
/// paths and the folder sizes it shows, the totals of the Overview, the history and Settings'
/// local usage.
struct Figures {
    // Paths in the order the page lists them. Equality compares vectors element by element, so a
    // row that came back at another position would fail a round trip.
    std::vector<std::string> largest;
    std::vector<std::string> overviewLargest;
    // Follows the film alone. Whether the deep file or another item is in the map does not change
    // this flag.
    bool mapHoldsBigFile = false;
    std::int64_t rootBytes = 0;
    // Is -1 when the map has no Videos folder, which keeps a removed folder apart from an empty
    // one.
    std::int64_t videosBytes = 0;
    // The folders from the root down to a folder whose children the map has not loaded.
    std::vector<std::int64_t> deepFolderBytes;
    // The same folders as the Overview's preview lists them (those it lists).
    std::vector<std::int64_t> previewedDeepFolderBytes;
    // Comes from the live scan runtime, while the next field comes from the completed session.
    // Both are -1 when their source is absent, and a cleanup has to adjust both.
    std::int64_t overviewTotal = 0;
    std::int64_t completedScanTotal = 0;
    // The categories of the Overview's findings.
    std::vector<AggregatedItem> categories;
    // Counts what the history list shows, whereas the next field counts what the store holds. The
    // store is written later, so the two can differ for a moment after a cleanup.
    std::size_t historyEntries = 0;
    std::size_t storedLogEntries = 0;
    // The usage fields take part in equality, so an undo that restored the file but left its run
    // counted would not match the earlier snapshot.
    std::int64_t usageRuns = 0;
    std::int64_t usageTargets = 0;
    std::int64_t usageFreedBytes = 0;
    std::optional<Date> usageLastCleanupAt;

    // Being defaulted, this takes in a newly added field without further work, and the round-trip
    // tests then check that field too.
    friend bool operator==(const Figures&, const Figures&) = default;
    // GoogleTest finds this by argument-dependent lookup and prints both snapshots when they
    // differ. A new field has to be added here by hand, or a mismatch in it alone prints two
    // identical texts. The leading colons in ::testing are needed because kelvane has a testing
    // namespace of its own.
    friend void PrintTo(const Figures& figures, std::ostream* out) {
        *out << "largest " << ::testing::PrintToString(figures.largest) << " overview "
             << ::testing::PrintToString(figures.overviewLargest) << " map holds film "
             << figures.mapHoldsBigFile << " root " << figures.rootBytes << " videos "
             << figures.videosBytes << " deep " << ::testing::PrintToString(figures.deepFolderBytes)
             << " previewed deep " << ::testing::PrintToString(figures.previewedDeepFolderBytes)
             << " totals " << figures.overviewTotal << "/" << figures.completedScanTotal
             << " categories " << ::testing::PrintToString(figures.categories) << " history "
             << figures.historyEntries << "/" << figures.storedLogEntries << " usage "
             << figures.usageRuns << " runs " << figures.usageTargets << " items "
             << figures.usageFreedBytes << " bytes, last cleanup "
             << (figures.usageLastCleanupAt
                     ? std::to_string(figures.usageLastCleanupAt->secondsSinceReferenceDate())
                     : "none");
    }
};

// Returns a copy, or nullopt when no category has the key. Tests rely on the latter to show that a
// category disappeared once its last file had gone, rather than staying with zero bytes.
std::optional<AggregatedItem> categoryOf(const Figures& figures, std::string_view key) {
    const auto found = std::ranges::find(figures.categories, key, &AggregatedItem::key);
    return found == figures.categories.end() ? std::nullopt : std::optional(*found);
}

/// A real scan of a fixture tree in the fixture home, its real stores, the real engine and the
/// freedesktop Trash of the fixture's data folder.
class CleanupUndoRoundTripTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The sizes are distinct so that the order by size is known: film 300'000, clip 120'000,
    // trailer 60'000, notes 2'000. Tests count on the film being first in both lists.
    CleanupUndoRoundTripTests() {
        writeFile(root() + "/Videos/film.mkv", 300'000);
        writeFile(root() + "/Videos/clip.mp4", 120'000);
        writeFile(root() + "/Videos/old/trailer.mp4", 60'000);
        writeFile(root() + "/notes.txt", 2'000);
        viewModel = makeViewModel();
    }

    // A subfolder of the home, not the home itself. The Trash lies in the home's .local/share,
    // outside this root, so a moved file leaves the scanned tree instead of turning up elsewhere
    // in it.
    std::string root() const { return home.path() + "/data"; }
    std::string film() const { return root() + "/Videos/film.mkv"; }
    std::string clip() const { return root() + "/Videos/clip.mp4"; }
    std::string trailer() const { return root() + "/Videos/old/trailer.mp4"; }
    // Below the scan's map depth: the map counts it in "Deep/a/b/c/d" without loading it.
    std::string deepFile() const { return root() + "/Deep/a/b/c/d/e/big.bin"; }
    // Ordered from the top down. The position here is the position in Figures::deepFolderBytes,
    // and back() is the folder whose children the scan leaves unloaded.
    std::vector<std::string> deepFolders() const {
        return {root() + "/Deep", root() + "/Deep/a", root() + "/Deep/a/b", root() + "/Deep/a/b/c",
                root() + "/Deep/a/b/c/d"};
    }
    // Outside an Applications folder: permanent deletion refuses a bundle there.
    std::string playerBundle() const { return root() + "/Tools/Player.app"; }
    // The plan of the Player bundle and one leftover, as a preview left it.
    void planToUninstallPlayer(const std::string& leftover, std::int64_t leftoverBytes,
                               PermissionAccessStatus leftoverAccess) {
        // The 40'000 matches the executable the tests write into the bundle. Expected totals are
        // not computed from it: the tests read the bundle's size from the map, which is what has
        // to be subtracted.
        const InstalledAppDescriptor app{"Player",       std::nullopt, "1.0",
                                         playerBundle(), 40'000,       root() + "/Tools"};
        // Sets the plan directly, so no search for leftovers runs and a test can name any folder
        // as the leftover, with whatever size and access status it needs.
        viewModel->uninstaller()->setCurrentAppUninstallPlan(AppUninstallPlan{
            app,
            {{playerBundle(), UninstallCandidateCategory::appBundle, RiskLevel::safe, 1.0, 40'000,
              PermissionAccessStatus::accessible, "bundle"},
             {leftover, UninstallCandidateCategory::caches, RiskLevel::safe, 0.9, leftoverBytes,
              leftoverAccess, "bundle identifier"}},
            Date::now()});
    }
    // Both accessors look the slice up on each call, so they stay correct after restart() replaces
    // the view model. A slice reference kept by a test from before a restart would dangle.
    ScanSlice& scan() { return *viewModel->scan(); }
    CleanupSlice& cleanup() { return *viewModel->cleanup(); }

    void scanAndLoadFirstPage() {
        scan().startScan(root(), std::nullopt, HomeLauncherScanSource::custom);
        // A cleared run ID is not enough, since post-processing still follows the scan. The limit
        // is raised to 30 seconds from the default five of qWaitFor, which keeps processing events
        // meanwhile so that background results can arrive.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !scan().activeScanRunID() && !scan().isScanPostProcessing(); }, 30'000));
        // The page is requested only after the scan has settled, and the wait below covers its
        // loading. largestNode() finds nothing until this has happened.
        scan().reloadLargest(true);
        waitForTheLists();
    }
    // Covers the cleanup itself, the Large Files page and the recount of categories. It says
    // nothing about the map or the stored log, which is why callers add separate waits for those.
    void waitForTheLists() {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !cleanup().isCleanupRunning() && !scan().largestIsLoading() &&
                   !scan().isCountingCleanedCategories();
        }));
    }
    // The map is edited in the background; it has landed once the big file's presence is `held`.
    void waitForTheMap(bool held) {
        // Suits actions that take or return the film, alone or inside its folder. For another item
        // the film's presence does not change, so the condition would hold at once; cleanAndWait()
        // watches the root's size instead.
        ASSERT_TRUE(QTest::qWaitFor([&] { return figures().mapHoldsBigFile == held; }));
    }
    // Returns -1 for a path the map does not index, either because it was removed or because it
    // lies below a folder not yet loaded.
    std::int64_t mapBytes(const std::string& path) {
        const auto position = scan().diskMapIndexByPath()->find(path);
        return position ? scan().diskMapNode(*position)->sizeInBytes : -1;
    }
    // Reads the current state without waiting, so call it after the wait helpers. A snapshot taken
    // earlier can mix a list already updated with a map that is not.
    Figures figures() {
        std::vector<std::int64_t> deepFolderBytes;
        std::vector<std::int64_t> previewedDeepFolderBytes;
        // Each folder adds one entry to the map sizes, -1 if unknown, but adds to the preview
        // sizes only if the preview lists it. The second vector can therefore be shorter, and its
        // positions need not match deepFolders().
        for (const std::string& folder : deepFolders()) {
            deepFolderBytes.push_back(mapBytes(folder));
            for (const FileNode& node : scan().previewNodes()->nodes())
                if (node.path == folder)
                    previewedDeepFolderBytes.push_back(node.sizeInBytes);
        }
        // Null unless the scan state is Completed. The snapshot then holds -1 as the completed
        // total and no categories.
        const auto* completed = std::get_if<ScanState::Completed>(&scan().scanState().value);
        const LocalUsageMetrics& usage = viewModel->onboarding()->localUsageMetrics();
        // The list fills Figures by position, so its order must follow the declaration. Many
        // neighbours share the type std::int64_t, and swapping two of them would still compile.
        return {pathsOf(scan().largestNodes()->nodes()),
                pathsOf(scan().scanTopFoundNodes()->nodes()),
                scan().diskMapIndexByPath()->contains(film()),
                scan().diskMapRootNode()->sizeInBytes,
                mapBytes(root() + "/Videos"),
                std::move(deepFolderBytes),
                std::move(previewedDeepFolderBytes),
                scan().liveScanRuntime() ? scan().liveScanRuntime()->discoveredBytes : -1,
                completed ? completed->session.stats.discoveredBytes : -1,
                completed ? overviewTopCategories(&completed->session)
                          : std::vector<AggregatedItem>{},
                cleanup().cleanupHistory()->entries().size(),
                viewModel->container().operationLogStore->entries().size(),
                usage.cleanupOperationsCount,
                usage.cleanupTargetsCount,
                usage.totalFreedBytes,
                usage.lastCleanupAt};
    }
    // Returns a copy, which stays usable after the row has left the list. A missing path records a
    // failure and gives an empty node; ADD_FAILURE is used because the ASSERT_ macros cannot
    // return from a function with a result.
    FileNode largestNode(const std::string& path) {
        for (const FileNode& node : scan().largestNodes()->nodes())
            if (node.path == path)
                return node;
        ADD_FAILURE() << path << " is not listed";
        return {};
    }
    // Expects the film to come back and the stored log to end up empty, so it fits only when the
    // move being undone is the sole entry. With an older entry in the log, or an item left in the
    // Trash, the last wait would time out.
    void undoAndWait() {
        ASSERT_TRUE(cleanup().hasUndoMoveToast());
        cleanup().undoLastMoveToTrash();
        waitForTheLists();
        waitForTheMap(true);
        // The store's writes run in the background, after the history has changed.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return viewModel->container().operationLogStore->entries().empty(); }));
    }
    // Moves the listed film to the Trash and waits for the lists, the map and the history.
    void moveTheFilmAndWaitForTheHistory() {
        // The film must be listed, and the stored log must be empty beforehand, because the last
        // wait looks for exactly one entry.
        cleanup().applyCleanupAction(CleanupActionKind::moveToTrash, {largestNode(film())}, false);
        waitForTheLists();
        waitForTheMap(false);
        // The store's write runs in the background, after the history has changed.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return viewModel->container().operationLogStore->entries().size() == 1; }));
    }
    // Cleans the listed item and waits until the map's root has lost it.
    void cleanAndWait(CleanupActionKind action, const std::string& path) {
        // Read before the action starts, since the wait below needs the old size to compare with.
        // Any decrease ends that wait; the exact amount is left for the test to check. This also
        // works for an item the map does not show, because its bytes are still counted in the
        // root.
        const std::int64_t rootBytes = scan().diskMapRootNode()->sizeInBytes;
        cleanup().applyCleanupAction(action, {largestNode(path)}, false);
        waitForTheLists();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return scan().diskMapRootNode()->sizeInBytes < rootBytes; }));
    }
    // The caller passes the size the root should return to: the earlier size for an unchanged
    // item, or that size plus the growth for one that grew after the scan. The stored log is not
    // awaited here, so tests that compare it wait for it themselves.
    void undoAndWaitForTheMap(std::int64_t rootBytes) {
        ASSERT_TRUE(cleanup().hasUndoMoveToast());
        cleanup().undoLastMoveToTrash();
        waitForTheLists();
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return scan().diskMapRootNode()->sizeInBytes == rootBytes; }));
    }

    // A new view model on the same data folders, its restored session and disk map shown.
    void restart() {
        // Destroys the old view model before building the next. Plain assignment would build the
        // new one first, and for a while both would work on the same data folders.
        viewModel.reset();
        viewModel = makeViewModel();
        viewModel->bootstrap();
        ASSERT_TRUE(QTest::qWaitFor([&] { return scan().hasRestoredLatestSessionFromStore(); }));
        scan().prepareDiskMapIfNeeded();
        // Waits for content as well as flags: the map's root needs children, the Overview needs
        // items, and the history must have as many entries as the store. An empty log meets the
        // last condition with zero on both sides, so it suits undone moves too.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return !scan().isScanPostProcessing() && scan().diskMapRootNode()->hasChildren() &&
                   !scan().scanTopFoundNodes()->nodes().empty() &&
                   cleanup().cleanupHistory()->entries().size() ==
                       viewModel->container().operationLogStore->entries().size();
        }));
        waitForTheLists();
    }

    std::unique_ptr<ShellViewModel> viewModel;
};

TEST_F(CleanupUndoRoundTripTests, AnUndoneMoveOfARowIsBackInEveryListTheMapAndEveryTotal) {
    scanAndLoadFirstPage();
    const Figures before = figures();
    ASSERT_EQ(before.largest.front(), film());
    ASSERT_EQ(before.overviewLargest.front(), film());
    ASSERT_TRUE(before.mapHoldsBigFile);
    ASSERT_EQ(before.historyEntries, 0U);

    // Copied before the move, because the expected differences below need its size once the row is
    // gone.
    const FileNode filmNode = largestNode(film());
    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash, {filmNode}, false);
    waitForTheLists();
    waitForTheMap(false);
    ASSERT_FALSE(std::filesystem::exists(film()));
    Figures moved = figures();
    EXPECT_EQ(moved.rootBytes, before.rootBytes - filmNode.sizeInBytes);
    EXPECT_EQ(moved.videosBytes, before.videosBytes - filmNode.sizeInBytes);
    EXPECT_EQ(std::ranges::count(moved.largest, film()), 0);
    EXPECT_EQ(std::ranges::count(moved.overviewLargest, film()), 0);
    EXPECT_EQ(moved.historyEntries, 1U);
    EXPECT_EQ(moved.usageRuns, 1);
    EXPECT_EQ(moved.usageFreedBytes, filmNode.sizeInBytes);
    const std::optional<AggregatedItem> mediaBefore = categoryOf(before, "Media");
    const std::optional<AggregatedItem> mediaMoved = categoryOf(moved, "Media");
    // Guards the dereferences that follow. Media still exists after this move because the clip and
    // the trailer remain.
    ASSERT_TRUE(mediaBefore && mediaMoved);
    EXPECT_EQ(mediaMoved->bytes, mediaBefore->bytes - filmNode.sizeInBytes);
    EXPECT_EQ(mediaMoved->items, mediaBefore->items - 1);

    // Reads the page again from the store, which checks something other than the edit of the rows
    // in memory: the stored scan must leave out the film as well.
    scan().applyLargestFilters();
    waitForTheLists();
    EXPECT_EQ(std::ranges::count(figures().largest, film()), 0)
        << "a page read again from the store leaves out what went to the Trash";

    undoAndWait();
    EXPECT_TRUE(std::filesystem::exists(film()));
    // Compares all fields, so the undo must also take back the history entry, the usage counters
    // and the last cleanup date, not just put the file in its place.
    EXPECT_EQ(figures(), before);
}

// A developer-cache profile's folder moved to the Trash from Dev Cleanup leaves the scan's lists,
// map and totals as a row moved from Large Files does, and its undo brings it back everywhere.
TEST_F(CleanupUndoRoundTripTests, ADevCleanupMoveLeavesEveryListAndTotalUntilItsUndo) {
    scanAndLoadFirstPage();
    const Figures before = figures();
    ASSERT_TRUE(before.mapHoldsBigFile);
    DevCleanupSlice& devCleanup = *viewModel->devCleanup();
    const std::vector<DevProfile> catalogue = DefaultDevProfilesProvider::catalog();
    const auto npmEntry = std::ranges::find(catalogue, DevProfileID::npmCache, &DevProfile::id);
    ASSERT_NE(npmEntry, catalogue.end());
    const DevProfile npm = *npmEntry;
    // Presents the Videos folder as the detected npm cache, so the profile acts on files whose
    // effect on the lists and totals is already known.
    devCleanup.setDevProfileDetections({{npm, {root() + "/Videos"}, before.videosBytes}});

    // The callback captures this local by reference, so the wait below has to see it set before
    // the test goes on.
    bool applied = false;
    devCleanup.applyDevProfileWithCompletionWaiter([&] { applied = true; }, npm.id, false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return applied; }));
    waitForTheLists();
    waitForTheMap(false);
    ASSERT_FALSE(std::filesystem::exists(root() + "/Videos"));
    const Figures moved = figures();
    EXPECT_EQ(moved.rootBytes, before.rootBytes - before.videosBytes);
    EXPECT_EQ(moved.overviewTotal, before.overviewTotal - before.videosBytes);
    EXPECT_EQ(std::ranges::count(moved.largest, film()), 0);
    EXPECT_EQ(std::ranges::count(moved.overviewLargest, film()), 0);
    EXPECT_EQ(moved.historyEntries, 1U);
    ASSERT_TRUE(categoryOf(before, "Media"));
    EXPECT_FALSE(categoryOf(moved, "Media")) << "every video went with the folder";

    undoAndWait();
    EXPECT_TRUE(std::filesystem::exists(film()));
    EXPECT_EQ(figures(), before);
}

// What the App Uninstaller removes leaves the scan's lists, map and totals as a Large Files row
// does, and an undone move brings it back everywhere.
TEST_F(CleanupUndoRoundTripTests, AnAppUninstallLeavesEveryListAndTotalUntilItsUndo) {
    // The move runs first, and its undo puts the files back. Permanent deletion has no undo here,
    // so its branch writes the videos again. The bundle is written and the tree rescanned at the
    // start of each round, which makes the figures of each round its own.
    for (const CleanupActionKind action :
         {CleanupActionKind::moveToTrash, CleanupActionKind::deletePermanently}) {
        SCOPED_TRACE(rawValue(action));
        const std::string bundle = playerBundle();
        writeFile(bundle + "/Contents/MacOS/Player", 40'000);
        scanAndLoadFirstPage();
        const Figures before = figures();
        ASSERT_TRUE(before.mapHoldsBigFile);
        // Taken from the map before the uninstall, since afterwards the path is no longer indexed
        // and would give -1.
        const std::int64_t scannedBundle = mapBytes(bundle);
        ASSERT_GT(scannedBundle, 0);
        UninstallerSlice& uninstaller = *viewModel->uninstaller();
        planToUninstallPlayer(root() + "/Videos", before.videosBytes,
                              PermissionAccessStatus::accessible);

        uninstaller.startAppUninstallApply(action, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !uninstaller.isAppUninstallApplyRunning(); }));
        waitForTheLists();
        waitForTheMap(false);
        ASSERT_FALSE(std::filesystem::exists(bundle));
        const Figures removed = figures();
        // The plan holds two separate folders, the bundle and Videos, so the expected loss is the
        // sum of their scanned sizes. The root and both totals must fall by the same amount.
        const std::int64_t gone = scannedBundle + before.videosBytes;
        EXPECT_EQ(removed.rootBytes, before.rootBytes - gone);
        EXPECT_EQ(removed.overviewTotal, before.overviewTotal - gone);
        EXPECT_EQ(removed.completedScanTotal, before.completedScanTotal - gone);
        EXPECT_EQ(std::ranges::count(removed.largest, film()), 0);
        EXPECT_EQ(std::ranges::count(removed.largest, bundle + "/Contents/MacOS/Player"), 0);
        EXPECT_EQ(std::ranges::count(removed.overviewLargest, film()), 0);
        EXPECT_FALSE(categoryOf(removed, "Media")) << "every video went with the cache folder";
        if (action == CleanupActionKind::moveToTrash) {
            undoAndWait();
            EXPECT_TRUE(std::filesystem::exists(film()));
            EXPECT_EQ(figures(), before);
        } else {
            writeFile(film(), 300'000);
            writeFile(clip(), 120'000);
            writeFile(trailer(), 60'000);
        }
    }
}

// A leftover deleted since the scan, found missing by the preview or only by the move, leaves
// the lists and totals with what the move took: what the disk says wins. The undo brings back
// only what went to the Trash.
TEST_F(CleanupUndoRoundTripTests, AnUninstallLeavesOutOfTheTotalsALeftoverFoundGone) {
    // The two rounds differ in what the plan knows. With missing, the plan already lists the
    // leftover as gone with 0 bytes; with accessible, it still gives the scanned size, and only
    // the move finds out that the folder is not there.
    for (const PermissionAccessStatus foundBy :
         {PermissionAccessStatus::missing, PermissionAccessStatus::accessible}) {
        SCOPED_TRACE(foundBy == PermissionAccessStatus::missing ? "by the preview" : "by the move");
        const std::string bundle = playerBundle();
        writeFile(bundle + "/Contents/MacOS/Player", 40'000);
        // Puts back the trailer that the previous round deleted, so that the new scan counts it
        // again.
        writeFile(trailer(), 60'000);
        scanAndLoadFirstPage();
        const Figures before = figures();
        const std::int64_t scannedBundle = mapBytes(bundle);
        // Measured before the folder is deleted below. The scan has counted these bytes, so they
        // have to leave the totals although nothing is moved for them.
        const std::int64_t scannedOld = mapBytes(root() + "/Videos/old");
        ASSERT_GT(scannedOld, 0);
        std::filesystem::remove_all(root() + "/Videos/old");
        UninstallerSlice& uninstaller = *viewModel->uninstaller();
        planToUninstallPlayer(root() + "/Videos/old",
                              foundBy == PermissionAccessStatus::missing ? 0 : scannedOld, foundBy);

        uninstaller.startAppUninstallApply(CleanupActionKind::moveToTrash, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !uninstaller.isAppUninstallApplyRunning(); }));
        waitForTheLists();
        const std::int64_t expectedRoot = before.rootBytes - scannedBundle - scannedOld;
        // The comparison accepts a root that is too small as well, so an excess deduction ends the
        // wait at once and is reported by the exact check below. Waiting for the film would not
        // help, because it stays in the map throughout.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return scan().diskMapRootNode()->sizeInBytes <= expectedRoot; }));
        const Figures removed = figures();
        EXPECT_EQ(removed.rootBytes, expectedRoot);
        EXPECT_EQ(removed.completedScanTotal,
                  before.completedScanTotal - scannedBundle - scannedOld);
        EXPECT_EQ(std::ranges::count(removed.largest, trailer()), 0);
        ASSERT_TRUE(cleanup().hasUndoMoveToast());
        cleanup().undoLastMoveToTrash();
        waitForTheLists();
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return scan().diskMapRootNode()->sizeInBytes > expectedRoot; }));
        EXPECT_TRUE(std::filesystem::exists(bundle));
        // The bundle's bytes are back but the leftover's are not, since it never reached the
        // Trash. The root therefore ends lower than before by exactly the size of Videos/old.
        EXPECT_EQ(figures().rootBytes, before.rootBytes - scannedOld);
        EXPECT_EQ(std::ranges::count(figures().largest, trailer()), 0);
    }
}

TEST_F(CleanupUndoRoundTripTests, AnItemThatGrewSinceTheScanIsBackWithTheSizeTheMoveMeasured) {
    scanAndLoadFirstPage();
    const Figures before = figures();
    const FileNode scanned = largestNode(film());
    writeFile(film(), 450'000);
    // Takes the size from estimatedItemSize instead of assuming 450'000 minus 300'000, so the
    // expected growth follows the app's own way of measuring an item.
    const std::int64_t sizeNow = estimatedItemSize(film());
    const std::int64_t growth = sizeNow - scanned.sizeInBytes;
    ASSERT_GT(growth, 0);

    // Passes the node with its scanned size on purpose. The undo offer must show the size measured
    // at the move, not the older one carried by the row.
    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash, {scanned}, false);
    waitForTheLists();
    waitForTheMap(false);
    ASSERT_EQ(cleanup().undoMovedBytes(), sizeNow) << "the offer takes what the move measured";
    undoAndWait();

    EXPECT_EQ(largestNode(film()).sizeInBytes, sizeNow);
    const auto overviewFilm =
        std::ranges::find(scan().scanTopFoundNodes()->nodes(), film(), &FileNode::path);
    ASSERT_NE(overviewFilm, scan().scanTopFoundNodes()->nodes().end());
    EXPECT_EQ(overviewFilm->sizeInBytes, sizeNow);
    EXPECT_EQ(mapBytes(film()), sizeNow);
    // Starts from the old snapshot and adds the growth wherever the film is counted: the root,
    // Videos, both totals and the Media bytes. The lists keep their order because the film was
    // already the largest, and history and usage must equal their earlier values.
    Figures expected = before;
    expected.rootBytes += growth;
    expected.videosBytes += growth;
    expected.overviewTotal += growth;
    expected.completedScanTotal += growth;
    const auto media = std::ranges::find(expected.categories, "Media", &AggregatedItem::key);
    ASSERT_NE(media, expected.categories.end());
    media->bytes += growth;
    EXPECT_EQ(figures(), expected);

    scan().applyLargestFilters();
    waitForTheLists();
    EXPECT_EQ(largestNode(film()).sizeInBytes, sizeNow) << "a page read again from the store";
}

// The size an undo measured outlives the application: the restored session shows it in every
// list, the map (in a loaded folder and below one never loaded) and the totals.
TEST_F(CleanupUndoRoundTripTests, AGrownItemBroughtBackByAnUndoKeepsItsNewSizeAfterARestart) {
    writeFile(deepFile(), 50'000);
    scanAndLoadFirstPage();
    // One path lies in a folder the map has loaded, the other below one it has not. The new size
    // has to be remembered differently visible in each case: as a node of its own for the film,
    // only through the parent folders for the deep file.
    for (const std::string& path : {film(), deepFile()}) {
        SCOPED_TRACE(path);
        const std::int64_t scanned = largestNode(path).sizeInBytes;
        const std::int64_t rootBytes = scan().diskMapRootNode()->sizeInBytes;
        writeFile(path, 450'000);
        const std::int64_t growth = estimatedItemSize(path) - scanned;
        ASSERT_GT(growth, 0);
        cleanAndWait(CleanupActionKind::moveToTrash, path);
        // The move took the scanned bytes off the root and the undo adds the measured ones, so the
        // root ends above its starting size by the growth.
        undoAndWaitForTheMap(rootBytes + growth);
    }
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->container().operationLogStore->entries().empty(); }));
    const Figures undone = figures();
    const std::int64_t filmNow = largestNode(film()).sizeInBytes;
    const std::int64_t deepNow = largestNode(deepFile()).sizeInBytes;
    ASSERT_EQ(filmNow, estimatedItemSize(film()));

    restart();
    // The map is edited in the background after the restore; the comparison below says what
    // differs.
    static_cast<void>(QTest::qWaitFor([&] { return figures() == undone; }));
    EXPECT_EQ(figures(), undone);
    EXPECT_EQ(largestNode(film()).sizeInBytes, filmNow);
    EXPECT_EQ(largestNode(deepFile()).sizeInBytes, deepNow);
    EXPECT_EQ(mapBytes(film()), filmNow);

    bool expanded = false;
    // The deep file has no node until this folder is loaded. Loading it after the restart must
    // give the file the size from the undo, while the folder's own total, which already included
    // the growth, stays the same.
    scan().expandDiskMapNodeIfNeeded(deepFolders().back(), [&] { expanded = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return expanded; }));
    EXPECT_EQ(mapBytes(deepFile()), deepNow) << "a folder loaded after the restart";
    EXPECT_EQ(mapBytes(deepFolders().back()), undone.deepFolderBytes.back());
}

TEST_F(CleanupUndoRoundTripTests, AGrownItemMovedAgainAfterAnUndoLeavesWhatTheScanSawOfIt) {
    scanAndLoadFirstPage();
    const Figures before = figures();
    const std::int64_t scanned = largestNode(film()).sizeInBytes;
    writeFile(film(), 450'000);
    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash, {largestNode(film())}, false);
    waitForTheLists();
    waitForTheMap(false);
    // Leaves the stored log empty, which the helper for the second move requires.
    undoAndWait();
    ASSERT_GT(largestNode(film()).sizeInBytes, scanned);

    moveTheFilmAndWaitForTheHistory();
    const Figures moved = figures();
    // With S as the scanned size and G as the growth, the undo raised the root to its old size
    // plus G. The second move takes S + G, so the root ends at the old size minus S, just as if
    // the film had never grown.
    EXPECT_EQ(moved.rootBytes, before.rootBytes - scanned);
    EXPECT_EQ(moved.videosBytes, before.videosBytes - scanned);
    EXPECT_EQ(moved.overviewTotal, before.overviewTotal - scanned);
    EXPECT_EQ(moved.completedScanTotal, before.completedScanTotal - scanned);

    restart();
    waitForTheMap(false);
    EXPECT_EQ(figures(), moved);
}

// After a move, and after an undo that found the item grown, the Overview's categories read what
// a scan of the disk now reads.
TEST_F(CleanupUndoRoundTripTests, TheCategoriesAfterAMoveOrAnUndoAreWhatARescanCounts) {
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const Case cases[] = {
        // The undone case comes first: it leaves the film on the disk for the others.
        {"grown, moved, undone",
         [&] {
             writeFile(film(), 450'000);
             moveTheFilmAndWaitForTheHistory();
             undoAndWait();
         }},
        {"folder moved",
         [&] {
             // Looked up after the scan that starts this round, because positions belong to the
             // current map. The folder then goes through the collector rather than through a Large
             // Files row.
             const auto old = *scan().diskMapIndexByPath()->find(root() + "/Videos/old");
             scan().toggleDiskMapNodeInCollector(*scan().diskMapNode(old));
             cleanup().applyCleanupAction(CleanupActionKind::moveToTrash,
                                          cleanup().collectorNodes()->nodes(), true);
             waitForTheLists();
         }},
        {"file moved", [&] { cleanAndWait(CleanupActionKind::moveToTrash, film()); }},
    };
    // The cases share one tree and run in order: the film is left grown, then Videos/old goes,
    // then the film itself. Each starts with its own scan, so it is compared against the disk as
    // the earlier ones left it.
    for (const Case& step : cases) {
        SCOPED_TRACE(step.name);
        scanAndLoadFirstPage();
        step.change();
        // Copied before the second scan replaces the session. The wait inside each case includes
        // the recount of categories, so these are the adjusted numbers and not those of the first
        // scan.
        const std::vector<AggregatedItem> shown = figures().categories;

        scanAndLoadFirstPage();
        EXPECT_EQ(shown, figures().categories);
    }
}

TEST_F(CleanupUndoRoundTripTests, AnUndoneMoveOfACollectedFolderIsBackWithWhatItHolds) {
    scanAndLoadFirstPage();
    const Figures before = figures();
    const auto videos = *scan().diskMapIndexByPath()->find(root() + "/Videos");
    scan().toggleDiskMapNodeInCollector(*scan().diskMapNode(videos));
    ASSERT_TRUE(cleanup().canStartCollectorCleanup(CleanupActionKind::moveToTrash));

    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash,
                                 cleanup().collectorNodes()->nodes(), true);
    waitForTheLists();
    waitForTheMap(false);
    const Figures moved = figures();
    EXPECT_EQ(moved.largest, std::vector<std::string>{root() + "/notes.txt"})
        << "the files inside the folder went with it";
    // The folder's own node has to go, not just shrink to zero; -1 is what mapBytes() gives for a
    // path that is not indexed.
    EXPECT_EQ(moved.videosBytes, -1);
    EXPECT_EQ(moved.rootBytes, before.rootBytes - before.videosBytes);

    undoAndWait();
    EXPECT_EQ(figures(), before);
}

TEST_F(CleanupUndoRoundTripTests, AnUndoThatLeavesAnItemInTheTrashCountsOnlyThatItem) {
    scanAndLoadFirstPage();
    const std::string clip = root() + "/Videos/clip.mp4";
    cleanup().applyCleanupAction(CleanupActionKind::moveToTrash,
                                 {largestNode(film()), largestNode(clip)}, false);
    waitForTheLists();
    // Something new at the clip's place keeps the clip in the Trash.
    writeFile(clip, 10);

    // Called directly instead of through undoAndWait(), which waits for an empty log. Here the
    // film returns and the clip does not, so the entry has to stay with its count of targets
    // reduced from 2 to 1.
    cleanup().undoLastMoveToTrash();
    waitForTheLists();
    waitForTheMap(true);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto stored = viewModel->container().operationLogStore->entries();
        return stored.size() == 1 && stored[0].targetsCount == 1;
    }));
    const std::vector<OperationLogEntry>& history = cleanup().cleanupHistory()->entries();
    ASSERT_EQ(history.size(), 1U);
    EXPECT_EQ(history[0].targetsCount, 1);
    // Measures the clip where it now lies in the Trash. The 10-byte file written at its old place
    // must not be mistaken for it.
    EXPECT_EQ(history[0].bytesFreed,
              estimatedItemSize(home.path() + "/.local/share/Trash/files/clip.mp4"));
    EXPECT_EQ(viewModel->container().operationLogStore->entries(), history);
    const Figures shown = figures();
    EXPECT_EQ(shown.usageRuns, 1) << "a run that kept an item in the Trash still counts";
    EXPECT_EQ(shown.usageTargets, 1);
    EXPECT_EQ(shown.usageFreedBytes, history[0].bytesFreed);
}

TEST_F(CleanupUndoRoundTripTests, ARestartShowsWhatStayedInTheTrashGoneAndWhatAnUndoBroughtBack) {
    // The undo comes first: it leaves the operation log empty for the second round.
    for (const bool undone : {true, false}) {
        SCOPED_TRACE(undone ? "undone" : "left in the Trash");
        scanAndLoadFirstPage();
        const Figures before = figures();
        moveTheFilmAndWaitForTheHistory();
        const Figures moved = figures();
        if (undone)
            undoAndWait();

        restart();
        // The film's expected presence is the same as the loop's flag: in the map if the move was
        // undone, absent if it was left in the Trash.
        waitForTheMap(undone);
        EXPECT_EQ(figures(), undone ? before : moved);
    }
}

TEST_F(CleanupUndoRoundTripTests, AMoveBelowAFolderNotLoadedShrinksEveryFolderAboveAndTheTotals) {
    writeFile(deepFile(), 50'000);
    scanAndLoadFirstPage();
    // These checks make sure the tree really is deeper than the map loads. If the scan loaded more
    // levels, the test would stop here instead of passing without trying the case it is meant for.
    const auto collapsed = scan().diskMapIndexByPath()->find(deepFolders().back());
    ASSERT_TRUE(collapsed);
    ASSERT_FALSE(scan().diskMapNode(*collapsed)->childrenLoaded);
    ASSERT_FALSE(scan().diskMapIndexByPath()->contains(deepFile()));
    const Figures before = figures();
    const std::int64_t size = largestNode(deepFile()).sizeInBytes;
    ASSERT_GT(size, 0);

    cleanAndWait(CleanupActionKind::moveToTrash, deepFile());
    const Figures moved = figures();
    EXPECT_EQ(moved.rootBytes, before.rootBytes - size);
    // The file has no node to remove, so its size must be subtracted from each folder on the way
    // down, including the unloaded one that directly accounts for it.
    for (std::size_t level = 0; level < before.deepFolderBytes.size(); ++level)
        EXPECT_EQ(moved.deepFolderBytes[level], before.deepFolderBytes[level] - size)
            << deepFolders()[level];
    // Without this the loop below could run zero times and check nothing. Its index assumes that
    // the preview lists the same folders before and after the move.
    ASSERT_FALSE(before.previewedDeepFolderBytes.empty());
    for (std::size_t level = 0; level < before.previewedDeepFolderBytes.size(); ++level)
        EXPECT_EQ(moved.previewedDeepFolderBytes[level],
                  before.previewedDeepFolderBytes[level] - size);
    EXPECT_EQ(moved.overviewTotal, before.overviewTotal - size);
    EXPECT_EQ(moved.completedScanTotal, before.completedScanTotal - size);
    EXPECT_EQ(std::ranges::count(moved.largest, deepFile()), 0);

    undoAndWaitForTheMap(before.rootBytes);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->container().operationLogStore->entries().empty(); }));
    EXPECT_EQ(figures(), before);
}

// A cache folder holds one name of a file whose other name stays below the scan's root. Moving the
// folder from Dev Cleanup or the App Uninstaller takes nothing of the file off the disk: the
// totals keep its bytes, under the name that stays when the scan had counted them in the folder,
// and the undo brings back no more than the folder held in the scan.
TEST_F(CleanupUndoRoundTripTests, AMovedNameOfAFileKeptElsewhereLeavesItsBytesInEveryTotal) {
    const std::string cache = root() + "/Cache";
    const std::string blob = cache + "/blob.bin";
    struct Layout {
        const char* name;
        // The scan counts the file under the name it meets first, the shallower one.
        std::string kept;
    };
    // Cache/blob.bin lies two levels below the root. Projects/a/kept.bin is deeper, so the scan
    // counts the bytes in Cache; kept.bin directly in the root is shallower, so the scan counts
    // them there and Cache does not hold them.
    const Layout layouts[] = {{"counted in the moved folder", root() + "/Projects/a/kept.bin"},
                              {"counted under the name that stays", root() + "/kept.bin"}};
    const auto moveFromDevCleanup = [&](std::int64_t scannedBytes) {
        const std::vector<DevProfile> catalogue = DefaultDevProfilesProvider::catalog();
        const DevProfile npm =
            *std::ranges::find(catalogue, DevProfileID::npmCache, &DevProfile::id);
        viewModel->devCleanup()->setDevProfileDetections({{npm, {cache}, scannedBytes}});
        bool applied = false;
        viewModel->devCleanup()->applyDevProfileWithCompletionWaiter([&] { applied = true; },
                                                                     npm.id, false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return applied; }));
    };
    const auto moveFromTheUninstaller = [&](std::int64_t scannedBytes) {
        UninstallerSlice& uninstaller = *viewModel->uninstaller();
        const InstalledAppDescriptor app{"Player", std::nullopt, "1.0", root() + "/Player.app",
                                         0,        root()};
        // The plan contains just the cache folder and no bundle. The app's path only describes it,
        // so whatever changes in the figures comes from the leftover.
        uninstaller.setCurrentAppUninstallPlan(AppUninstallPlan{
            app,
            {{cache, UninstallCandidateCategory::caches, RiskLevel::safe, 0.9, scannedBytes,
              PermissionAccessStatus::accessible, "bundle identifier"}},
            Date::now()});
        uninstaller.startAppUninstallApply(CleanupActionKind::moveToTrash, {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return !uninstaller.isAppUninstallApplyRunning(); }));
    };
    // Gives both routes the same signature, so each layout runs with each of them: four rounds in
    // all.
    const std::pair<const char*, std::function<void(std::int64_t)>> surfaces[] = {
        {"Dev Cleanup", moveFromDevCleanup}, {"App Uninstaller", moveFromTheUninstaller}};
    for (const Layout& layout : layouts)
        for (const auto& [surface, move] : surfaces) {
            SCOPED_TRACE(std::string(layout.name) + ", " + surface);
            // Removes what the previous round left under any of the names. Otherwise
            // create_hard_link would throw on an existing name, and a file from the other layout
            // would add to the totals.
            std::filesystem::remove_all(cache);
            std::filesystem::remove_all(root() + "/Projects");
            std::filesystem::remove(root() + "/kept.bin");
            writeFile(blob, 200'000);
            std::filesystem::create_directories(std::filesystem::path(layout.kept).parent_path());
            std::filesystem::create_hard_link(blob, layout.kept);
            scanAndLoadFirstPage();
            const Figures before = figures();
            // Only one of the two names carries the bytes in the scan, and which one depends on
            // the layout. The larger value is the file's size in either case.
            const std::int64_t fileBytes = std::max(mapBytes(blob), mapBytes(layout.kept));
            ASSERT_GT(fileBytes, 0);

            move(mapBytes(cache));
            waitForTheLists();
            // The root's size is not expected to change, so a wait for it to shrink would time
            // out. What shows that the edit has landed is the folder gone from the map and the
            // whole size under the name that stays.
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return mapBytes(cache) == -1 && mapBytes(layout.kept) == fileBytes; }));
            ASSERT_TRUE(std::filesystem::exists(layout.kept));
            const Figures moved = figures();
            EXPECT_EQ(moved.rootBytes, before.rootBytes);
            EXPECT_EQ(moved.overviewTotal, before.overviewTotal);
            EXPECT_EQ(moved.completedScanTotal, before.completedScanTotal);
            EXPECT_EQ(cleanup().undoMovedBytes(), 0) << "nothing left the disk";
            EXPECT_EQ(std::ranges::count(moved.largest, layout.kept), 1)
                << "Large Files lists the name that stays";

            // The root already has this size before the undo, so this wait alone proves nothing
            // about the map. The next one, for the cache folder to reappear, is what shows that
            // the undo arrived.
            undoAndWaitForTheMap(before.rootBytes);
            ASSERT_TRUE(QTest::qWaitFor([&] { return mapBytes(cache) != -1; }));
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return viewModel->container().operationLogStore->entries().empty(); }));
            // The map is edited in the background; the comparison below says what differs.
            static_cast<void>(QTest::qWaitFor([&] { return figures() == before; }));
            EXPECT_EQ(figures(), before);
        }
}

TEST_F(CleanupUndoRoundTripTests, ARestartLeavesOutWhatWasDeletedOrEmptiedFromTheTrashEverywhere) {
    writeFile(deepFile(), 50'000);
    scanAndLoadFirstPage();
    const Figures before = figures();
    const std::int64_t deepSize = largestNode(deepFile()).sizeInBytes;
    // The sum leaves out the trailer, which is moved and brought back, and has to be taken now
    // while all three rows are still listed.
    const std::int64_t gone =
        largestNode(film()).sizeInBytes + largestNode(clip()).sizeInBytes + deepSize;

    cleanAndWait(CleanupActionKind::moveToTrash, film());
    // After this the film can no longer be brought back, but its log entry remains. The restart
    // must keep it out although it is not in the Trash any more.
    cleanup().emptyTrash();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !trash()->holdsItems(); }));
    cleanAndWait(CleanupActionKind::deletePermanently, clip());
    cleanAndWait(CleanupActionKind::deletePermanently, deepFile());
    // The last move is undone: the trailer stays.
    const std::int64_t rootBytes = scan().diskMapRootNode()->sizeInBytes;
    cleanAndWait(CleanupActionKind::moveToTrash, trailer());
    undoAndWaitForTheMap(rootBytes);
    // Three entries remain: the film's move and the two permanent deletions. The trailer's entry
    // goes with its undo.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return viewModel->container().operationLogStore->entries().size() == 3; }));
    const Figures cleaned = figures();
    EXPECT_EQ(cleaned.rootBytes, before.rootBytes - gone);
    EXPECT_EQ(cleaned.overviewTotal, before.overviewTotal - gone);
    EXPECT_EQ(cleaned.deepFolderBytes.back(), before.deepFolderBytes.back() - deepSize);

    restart();
    ASSERT_TRUE(QTest::qWaitFor([&] { return figures().rootBytes == cleaned.rootBytes; }));
    const Figures restored = figures();
    EXPECT_EQ(restored, cleaned);
    for (const std::string& path : {film(), clip(), deepFile()}) {
        EXPECT_EQ(std::ranges::count(restored.largest, path), 0) << path;
        EXPECT_EQ(std::ranges::count(restored.overviewLargest, path), 0) << path;
    }
    // The trailer was moved and brought back, so the restored session has to list it, once, and
    // not treat it like the three items that are gone.
    EXPECT_EQ(std::ranges::count(restored.largest, trailer()), 1);
    EXPECT_FALSE(restored.mapHoldsBigFile);
}

} // namespace
} // namespace kelvane
