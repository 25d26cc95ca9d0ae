/*
 * Exercises the reports slice through a real view model: snapshot listing and pairing, comparison
 * builds, drill-down, deletion, capture, duplicate evidence and exports. The main fixture wraps
 * the container's snapshot store before the view model is built, so tests seed and break the same
 * store that the slice reads. Work started by a call may finish later on the event loop, so a
 * typical test seeds the store, triggers an action, waits until the slice's busy flags drop and
 * then reads its state. Status texts that announce work are checked before that wait, results
 * after it. Derived fixtures add a ready comparison for export tests and the installed
 * translations for wording tests. The last test checks the free helper functions without a view
 * model.
 */
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/Reports/ReportsWorkspacePresenter.h"
#include "Kelvane/ViewModelFixture.h"
#include "ReportsEngine/DuplicateReportFixtures.h"
#include "ReportsEngine/PreparedSnapshotBuilder.h"
#include "ReportsEngine/PreparedSnapshotStoreType.h"
#include "ReportsEngine/SnapshotStoreType.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace kelvane {
namespace {

using EntryKind = SnapshotFootprintEntryKind;

/// The file-backed store, with deletions that fail while `failDeletes` is set.
class DeleteFailingSnapshotStore : public SnapshotStoreType {
public:
    // Shares ownership of the wrapped store and forwards to it, so what a test saves here is what
    // the application lists.
    explicit DeleteFailingSnapshotStore(std::shared_ptr<SnapshotStoreType> store)
        : store_(std::move(store)) {}

    void save(const SnapshotSession& snapshot,
              const std::vector<SnapshotFootprintEntry>& entries) override {
        store_->save(snapshot, entries);
    }
    void saveCopyingEntriesFile(const SnapshotSession& snapshot,
                                const std::string& entriesFilePath) override {
        store_->saveCopyingEntriesFile(snapshot, entriesFilePath);
    }
    std::vector<SnapshotSession> listSnapshots() override { return store_->listSnapshots(); }
    FootprintEntries entries(const UUID& snapshotID) override {
        return store_->entries(snapshotID);
    }
    void deleteSnapshot(const UUID& snapshotID) override {
        // The check comes before the forwarding, so a failing deletion leaves the wrapped store as
        // it was. The text thrown here is what the deletion test expects to find at the end of the
        // error message.
        if (failDeletes)
            throw std::runtime_error("Read-only file system");
        store_->deleteSnapshot(snapshotID);
    }

    // Atomic, so a test may flip it while a deletion runs on another thread.
    std::atomic<bool> failDeletes = false;

private:
    std::shared_ptr<SnapshotStoreType> store_;
};

// Builds a snapshot with fresh random IDs, so two calls with the same arguments still give two
// distinct snapshots. `capturedAt` decides which one counts as newer; the tests use small values
// such as 10 and 20 to set the order.
SnapshotSession snapshotOf(const std::string& rootPath, double capturedAt,
                           std::int64_t discoveredBytes = 0) {
    SnapshotSession snapshot;
    snapshot.id = UUID::random();
    snapshot.sourceScanSessionID = UUID::random();
    snapshot.rootPath = rootPath;
    // The cast drops the fraction, so root "/r" captured at 10 gets the label "/r @10".
    snapshot.label = rootPath + " @" + std::to_string(static_cast<int>(capturedAt));
    snapshot.capturedAt = Date(capturedAt);
    snapshot.discoveredBytes = discoveredBytes;
    return snapshot;
}

// Multiplier for readable sizes in the seeded entries: 50 * megabytes is 52,428,800 bytes.
constexpr std::int64_t megabytes = 1'048'576;

// Holds one view model per test together with the store it uses. Entries go in through `stored`,
// and `refreshed` makes the slice pick them up; saving alone does not tell the slice anything.
class ReportsSliceTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // With the default empty table the messages stay in their English source wording, which the
    // literal strings in the tests rely on. A derived fixture passes a real catalogue instead.
    explicit ReportsSliceTests(
        LocalizationLookup::CatalogueSource tables = testing::noLocalizationTable)
        : ViewModelFixture(std::move(tables)) {
        // This hook has to be in place before makeViewModel, because that call builds the
        // container it adjusts. Set later, `store` would still be null and the slice would use the
        // unwrapped store.
        adjustContainer = [this](AppContainer& container) {
            store = std::make_shared<DeleteFailingSnapshotStore>(container.snapshotStore);
            container.snapshotStore = store;
        };
        viewModel = makeViewModel();
        // Borrowed from the view model, so it is valid for as long as `viewModel` lives.
        reports = viewModel->reports();
    }

    const AppContainer& container() const { return viewModel->container(); }

    /// Saves `snapshot` with `entries` in the store and lists the store.
    void stored(const SnapshotSession& snapshot, std::vector<SnapshotFootprintEntry> entries) {
        store->save(snapshot, entries);
    }

    void refreshed() {
        reports->refreshReportSnapshots();
        waitUntilIdle();
    }

    /// Stores a duplicate scan of one group of two copies and refreshes the evidence from it.
    void refreshEvidenceOfOneGroup() {
        using namespace testing;
        // One group with two paths; its 2,000,000 bytes come back as "2 MB" in the status text
        // that the duplicate evidence test expects.
        const auto group = groupSummary("g1", 2'000'000, {"/data/a/x", "/data/b/x"});
        // The session has to be in the index before the refresh below, since the refresh builds
        // its report from what is stored there.
        container().duplicateIndex->saveSession(scanSession(reportUUID(1), 700'000'000),
                                                recordsOf(group, 10), {group});
        reports->refreshDuplicateEvidence();
        waitUntilIdle();
    }

    // Runs the event loop until no refresh, comparison, capture or export is pending. A test that
    // sets one of these flags by hand must clear it, or start work that clears it, before calling
    // this. On a timeout the assertion fails the test but returns just from this helper, so the
    // caller's next lines still run.
    void waitUntilIdle() {
        ASSERT_TRUE(QTest::qWaitFor([this] {
            return !reports->isReportsRefreshing() && !reports->reportsDiffRequestID() &&
                   !reports->isReportSnapshotCapturing() && !reports->isReportExportRunning() &&
                   !reports->isDuplicateReportRefreshing() &&
                   !reports->isDuplicateReportExportRunning();
        }));
        // Gives the event loop a little more time after the flags drop, so that queued signals and
        // late results arrive before the test reads the state.
        QTest::qWait(10);
    }

    // Keeps the order of the visible rows, so comparing the result also checks sorting. Rows
    // addressed by index, as in drillIntoReportDiffEntryAt, can be read off the same list.
    std::vector<std::string> visiblePaths() const {
        std::vector<std::string> paths;
        for (const SnapshotDiffEntry& entry : reports->reportVisibleEntries())
            paths.push_back(entry.path);
        return paths;
    }

    const SnapshotDiffEntry& visibleEntry(const std::string& path) const {
        for (const SnapshotDiffEntry& entry : reports->reportVisibleEntries())
            if (entry.path == path)
                return entry;
        // A missing row throws with its path as the message, which ends the test there and names
        // the row it wanted.
        throw std::out_of_range(path);
    }

    std::shared_ptr<DeleteFailingSnapshotStore> store;
    std::unique_ptr<ShellViewModel> viewModel;
    ReportsSlice* reports = nullptr;
};

TEST_F(ReportsSliceTests, StartUpListsEarlierSnapshotsAndComparesTheNewestPair) {
    const SnapshotSession older = snapshotOf("/r", 10, 100 * megabytes);
    // The trailing slash is deliberate test input: "/r/" and "/r" must count as the same root, or
    // these two would not be paired.
    const SnapshotSession newer = snapshotOf("/r/", 20, 180 * megabytes);
    stored(older, {{"/r", 100 * megabytes}, {"/r/a", 100 * megabytes}});
    stored(newer, {{"/r", 180 * megabytes}, {"/r/a", 180 * megabytes}});

    // Start-up alone has to load the list and build the comparison; no refresh or selection is
    // requested here.
    viewModel->bootstrap();
    waitUntilIdle();
    ASSERT_EQ(reports->reportSnapshots()->snapshots().size(), 2U);
    EXPECT_EQ(reports->selectedReportTargetSnapshotID(), newer.id);
    EXPECT_EQ(reports->selectedReportBaselineSnapshotID(), older.id);
    ASSERT_NE(reports->reportDiff(), nullptr);
    // Two entries changed by 80 MB, "/r" and "/r/a", and the status counts both. The visible rows
    // show what lies directly below the root, so the root itself is missing from them.
    EXPECT_EQ(visiblePaths(), std::vector<std::string>{"/r/a"});
    EXPECT_TRUE(reports->reportsStatusMessage().startsWith("Diff ready: 2 changes, net "))
        << reports->reportsStatusMessage().toStdString();
}

TEST_F(ReportsSliceTests, AnEmptyStoreSaysSoAndBuildsNothing) {
    refreshed();
    EXPECT_EQ(reports->reportsStatusMessage(),
              "No snapshots yet. Capture one from the latest scan.");
    EXPECT_EQ(reports->reportDiff(), nullptr);
    EXPECT_FALSE(reports->canBuildReportDiff());
}

TEST_F(ReportsSliceTests, PairsAlignAndChoicesKeepToTheOtherSidesRoot) {
    const SnapshotSession a1 = snapshotOf("/a", 40);
    const SnapshotSession b1 = snapshotOf("/b", 30);
    const SnapshotSession a2 = snapshotOf("/a/", 20);
    const SnapshotSession b2 = snapshotOf("/b", 10);
    // Passed oldest first, so the slice cannot rely on the input order to find the newest. It
    // takes a1 (40) as target, skips b1 (30) because of its other root and settles on a2 (20),
    // whose root "/a/" matches "/a".
    reports->applyReportSnapshots({b2, a2, b1, a1});
    ASSERT_EQ(reports->selectedReportTargetSnapshotID(), a1.id);
    ASSERT_EQ(reports->selectedReportBaselineSnapshotID(), a2.id);
    EXPECT_EQ(reports->reportBaselineChoices()->snapshots(), std::vector<SnapshotSession>{a2});

    const struct {
        const char* name;
        std::function<void()> select;
        std::optional<UUID> baseline;
        std::optional<UUID> target;
        bool canBuild;
    } cases[] = {
        {"a baseline of another root re-picks the target",
         [&] { reports->selectReportBaseline(b2.id); }, b2.id, b1.id, true},
        {"a compatible target keeps the baseline", [&] { reports->selectReportTarget(b1.id); },
         b2.id, b1.id, true},
        {"the baseline as target moves the baseline", [&] { reports->selectReportTarget(b2.id); },
         b1.id, b2.id, true},
        {"the placeholder clears one side only", [&] { reports->chooseReportBaselineAt(-1); },
         std::nullopt, b2.id, false},
        {"a baseline choice fills the pair", [&] { reports->chooseReportBaselineAt(0); }, b1.id,
         b2.id, true},
    };
    // The steps build on each other, so their order matters. From a2 and a1, choosing b2 as
    // baseline moves the target to b1. Making b2 the target then pushes the baseline to b1,
    // although b1 is the newer of the two. Index -1 empties the baseline, and index 0 fills it
    // again with b1, the one choice left beside target b2.
    for (const auto& step : cases) {
        step.select();
        // Both selections are read before the wait, because they must change within the call
        // itself. Whether the pair can be built is asked once nothing is running.
        EXPECT_EQ(reports->selectedReportBaselineSnapshotID(), step.baseline) << step.name;
        EXPECT_EQ(reports->selectedReportTargetSnapshotID(), step.target) << step.name;
        waitUntilIdle();
        EXPECT_EQ(reports->canBuildReportDiff(), step.canBuild) << step.name;
    }
    // The target list leaves out the chosen baseline b1 and both snapshots of "/a", so b2 remains.
    EXPECT_EQ(reports->reportTargetChoices()->snapshots(), std::vector<SnapshotSession>{b2});

    // A running capture keeps the pair from building, even a ready one.
    reports->setIsReportSnapshotCapturing(true);
    EXPECT_FALSE(reports->canBuildReportDiff());
}

TEST_F(ReportsSliceTests, RefusedBuildsSayWhyAndClearTheComparison) {
    const SnapshotSession a = snapshotOf("/Users/a", 20);
    const SnapshotSession b = snapshotOf("/Users/b", 10);
    // Two snapshots with different roots, so no valid pair exists among them.
    reports->applyReportSnapshots({a, b});
    const struct {
        std::optional<UUID> baseline;
        std::optional<UUID> target;
        const char* status;
    } cases[] = {
        {std::nullopt, a.id, "Select baseline and target snapshots."},
        {a.id, a.id, "Select different snapshots for comparison."},
        {UUID::random(), a.id, "Selected snapshots are unavailable."},
        {b.id, a.id, "Select baseline and target snapshots from the same scanned folder."},
    };
    for (const auto& refused : cases) {
        // The plain setters store the IDs as given. The select functions would realign the other
        // side, and mismatched pairs like these would not reach buildReportDiff.
        reports->setSelectedReportBaselineSnapshotID(refused.baseline);
        reports->setSelectedReportTargetSnapshotID(refused.target);
        // A refusal is decided within the call, so the status is read at once and the refreshing
        // flag must already be down.
        reports->buildReportDiff();
        EXPECT_EQ(reports->reportsStatusMessage(), refused.status);
        EXPECT_EQ(reports->reportDiff(), nullptr);
        EXPECT_FALSE(reports->isReportsRefreshing());
        EXPECT_TRUE(reports->reportDiffNavigationPath().empty());
    }
}

TEST_F(ReportsSliceTests, OnlyTheLastOfTwoQuickBuildsPublishes) {
    const SnapshotSession old = snapshotOf("/r", 10);
    const SnapshotSession mid = snapshotOf("/r", 20);
    const SnapshotSession now_ = snapshotOf("/r", 30);
    stored(old, {{"/r/a", 10 * megabytes}});
    stored(mid, {{"/r/a", 30 * megabytes}});
    stored(now_, {{"/r/a", 60 * megabytes}});
    reports->applyReportSnapshots(store->listSnapshots());
    // Attached after the list is applied, and counts published results from here on. A build that
    // was overtaken must not add to the count.
    QSignalSpy published(reports, &ReportsSlice::reportDiffResultChanged);

    reports->setSelectedReportBaselineSnapshotID(old.id);
    reports->setSelectedReportTargetSnapshotID(mid.id);
    reports->buildReportDiff();
    // No event loop turn lies between the two builds, so the first is still pending when the
    // second replaces it.
    reports->setSelectedReportTargetSnapshotID(now_.id);
    reports->buildReportDiff();
    waitUntilIdle();
    ASSERT_EQ(published.count(), 1);
    ASSERT_NE(reports->reportDiff(), nullptr);
    EXPECT_EQ(reports->reportDiff()->target.id, now_.id);
    // 60 MB minus 10 MB. A result from the overtaken build would show 20 MB, the change from old
    // to mid.
    EXPECT_EQ(visibleEntry("/r/a").deltaBytes, 50 * megabytes);
}

TEST_F(ReportsSliceTests, DrillingDownFollowsTheParentsIndexAndTheBreadcrumbLeadsBack) {
    // The path of a folder's direct files is made up by the builder, so the test asks for it
    // instead of spelling it out.
    const std::string directFiles = PreparedSnapshotBuilder::directFilesPath("/r/a");
    const SnapshotSession before = snapshotOf("/r", 10);
    const SnapshotSession after = snapshotOf("/r", 20);
    // The sizes add up level by level: 30 for "/r/a" is 20 in "deep" plus 10 of direct files, and
    // with the 10 of "/r/leaf" the root has 40.
    stored(before, {{"/r", 40 * megabytes},
                    {"/r/a", 30 * megabytes},
                    {"/r/a/deep", 20 * megabytes},
                    {"/r/leaf", 10 * megabytes},
                    {directFiles, 10 * megabytes, EntryKind::directFiles}});
    stored(after, {{"/r", 140 * megabytes},
                   {"/r/a", 110 * megabytes},
                   {"/r/a/deep", 50 * megabytes},
                   {"/r/leaf", 30 * megabytes},
                   {directFiles, 60 * megabytes, EntryKind::directFiles}});
    refreshed();
    ASSERT_EQ(reports->reportDiffNavigationPath(), std::vector<std::string>{"/r"});
    // Rows are ordered by size of change: "/r/a" grew by 80 MB, "/r/leaf" by 20 MB. One level
    // down, direct files grew by 50 MB and come before "deep" with 30 MB.
    EXPECT_EQ(visiblePaths(), (std::vector<std::string>{"/r/a", "/r/leaf"}));
    EXPECT_TRUE(reports->canDrillIntoReportDiffEntry(visibleEntry("/r/a")));
    // "/r/leaf" changed as well, but has no entries below it, so there is no level to open.
    EXPECT_FALSE(reports->canDrillIntoReportDiffEntry(visibleEntry("/r/leaf")));

    reports->drillIntoReportDiffEntryAt(0);
    EXPECT_EQ(reports->reportDiffNavigationPath(), (std::vector<std::string>{"/r", "/r/a"}));
    EXPECT_EQ(visiblePaths(), (std::vector<std::string>{directFiles, "/r/a/deep"}));
    const SnapshotDiffEntry& files = visibleEntry(directFiles);
    EXPECT_FALSE(reports->canDrillIntoReportDiffEntry(files));
    EXPECT_EQ(reports->reportDiffDisplayName(files.path), "Direct files");
    // Direct files have no folder of their own on disk, so the path to show is that of the folder
    // containing them.
    EXPECT_EQ(reports->reportDiffFinderPath(files), "/r/a");
    // Asking to open a row that cannot be opened is ignored: the path keeps its two levels.
    reports->drillIntoReportDiffEntry(files);
    EXPECT_EQ(reports->reportDiffNavigationPath().size(), 2U);

    // A path that is no folder right below the deepest breadcrumb is dropped again.
    reports->navigateReportDiff("/r/leaf");
    EXPECT_EQ(reports->reportDiffNavigationPath(), (std::vector<std::string>{"/r", "/r/a"}));

    // Rebuilding keeps the level that still exists.
    reports->buildReportDiff();
    waitUntilIdle();
    EXPECT_EQ(reports->reportDiffNavigationPath(), (std::vector<std::string>{"/r", "/r/a"}));

    // Level 0 is the root breadcrumb; going there drops the deeper levels and brings back the
    // first rows.
    reports->navigateReportDiffToLevel(0);
    EXPECT_EQ(reports->reportDiffNavigationPath(), std::vector<std::string>{"/r"});
    EXPECT_EQ(visiblePaths(), (std::vector<std::string>{"/r/a", "/r/leaf"}));
    EXPECT_EQ(reports->reportDiffDisplayName("/"), "/");
    // An empty path is named like the root, and a trailing slash is ignored, so neither gives an
    // empty name.
    EXPECT_EQ(reports->reportDiffDisplayName(""), "/");
    EXPECT_EQ(reports->reportDiffDisplayName("/Users/a/Projects/"), "Projects");
}

TEST_F(ReportsSliceTests, AFolderRenamedInsideAnUnchangedFolderIsReachedThroughIt) {
    const SnapshotSession before = snapshotOf("/r", 10);
    const SnapshotSession after = snapshotOf("/r", 20);
    stored(before, {{"/r", 100 * megabytes},
                    {"/r/m", 60 * megabytes},
                    {"/r/m/old", 60 * megabytes},
                    {"/r/x", 40 * megabytes}});
    stored(after, {{"/r", 100 * megabytes},
                   {"/r/m", 60 * megabytes},
                   {"/r/m/new", 60 * megabytes},
                   {"/r/x", 40 * megabytes}});
    refreshed();
    // "/r/m" and "/r/x" both keep their size, yet "/r/m" is listed because something below it
    // changed. Without that row there would be no way down to the renamed folder; "/r/x" has no
    // change below it and stays hidden.
    ASSERT_EQ(visiblePaths(), std::vector<std::string>{"/r/m"});
    EXPECT_EQ(visibleEntry("/r/m").changeKind, SnapshotDiffChangeKind::unchanged);
    EXPECT_TRUE(reports->canDrillIntoReportDiffEntry(visibleEntry("/r/m")));
    reports->drillIntoReportDiffEntryAt(0);
    // A rename appears as one folder added and one removed, +60 MB and -60 MB, which cancel out in
    // the parent.
    EXPECT_EQ(visiblePaths(), (std::vector<std::string>{"/r/m/new", "/r/m/old"}));
}

TEST_F(ReportsSliceTests, ShowInFilesRevealsExistingPathsAndReportsMissingOnes) {
    const std::string existing = home.path() + "/kept";
    // Created on disk because the slice looks for the real path. "/gone" exists just in the older
    // snapshot and has no folder.
    std::filesystem::create_directory(existing);
    const SnapshotSession before = snapshotOf(home.path(), 10);
    const SnapshotSession after = snapshotOf(home.path(), 20);
    stored(before, {{existing, 10 * megabytes}, {home.path() + "/gone", 50 * megabytes}});
    stored(after, {{existing, 40 * megabytes}});
    refreshed();
    // Order follows the amount of change regardless of sign: "/gone" lost 50 MB and comes before
    // "/kept", which gained 30 MB. Hence index 1 is the existing folder below.
    ASSERT_EQ(visiblePaths(), (std::vector<std::string>{home.path() + "/gone", existing}));

    reports->openReportDiffEntryInFilesAt(1);
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{existing});
    EXPECT_EQ(reports->reportsStatusMessage(),
              QString::fromStdString("Opened " + existing + " in the file manager."));
    reports->openReportDiffEntryInFilesAt(0);
    // Still one path: a missing folder is reported without asking the file manager.
    EXPECT_EQ(revealer->revealedPaths.size(), 1U);
    EXPECT_EQ(reports->reportsStatusMessage(),
              QString::fromStdString("Path no longer exists: " + home.path() + "/gone"));
}

// No file manager answered (none installed, no xdg-open): the row says so instead of the screen
// claiming the folder was opened.
TEST_F(ReportsSliceTests, ShowInFilesSaysSoWhenTheFileManagerCannotBeOpened) {
    const std::string existing = home.path() + "/kept";
    std::filesystem::create_directory(existing);
    stored(snapshotOf(home.path(), 10), {{existing, 10 * megabytes}});
    stored(snapshotOf(home.path(), 20), {{existing, 40 * megabytes}});
    refreshed();
    ASSERT_EQ(visiblePaths(), std::vector<std::string>{existing});
    ReportsWorkspacePresenter presenter;
    testing::setSlices(presenter, viewModel.get());
    presenter.setLocalization(viewModel->localization());
    // The folder exists, so the request does reach the revealer, which then answers that it
    // failed. This separates the case from a missing path, where it is not asked.
    revealer->revealAnswer = false;

    presenter.showInFiles(0);
    EXPECT_EQ(revealer->revealedPaths, std::vector<std::string>{existing});
    const std::string failed = "The file manager could not show " + existing + ".";
    EXPECT_EQ(reports->reportsStatusMessage().toStdString(), failed);
    ASSERT_EQ(presenter.diffRows()->rows().size(), 1U);
    // The row carries the same sentence as the status line, so the failure can be read next to the
    // entry it concerns.
    EXPECT_EQ(presenter.diffRows()->rows()[0].missingNote.toStdString(), failed);
}

TEST_F(ReportsSliceTests, AFailedDeletionKeepsTheListAndClearsTheRefreshingFlag) {
    const SnapshotSession a = snapshotOf("/r", 10);
    const SnapshotSession b = snapshotOf("/r", 20);
    const SnapshotSession c = snapshotOf("/r", 30);
    for (const SnapshotSession& snapshot : {a, b, c})
        stored(snapshot, {{"/r/x", 5 * megabytes}});
    refreshed();

    // Set after the refresh, so listing and comparing have already succeeded and the deletion is
    // the one step that fails.
    store->failDeletes = true;
    reports->deleteReportSnapshot(a.id);
    // Readable as soon as the call returns, before the outcome of the deletion is known.
    EXPECT_EQ(reports->reportsStatusMessage(), "Deleting snapshot...");
    ASSERT_TRUE(QTest::qWaitFor([this] { return reports->reportsErrorMessage().has_value(); }));
    EXPECT_EQ(reports->reportsErrorMessage(), "Snapshot delete failed: Read-only file system");
    EXPECT_EQ(reports->reportsStatusMessage(), "Snapshot delete failed.");
    EXPECT_FALSE(reports->isReportsRefreshing());
    // The row is taken out when the store has really deleted the snapshot, not in advance, so a
    // failure leaves three.
    EXPECT_EQ(reports->reportSnapshots()->snapshots().size(), 3U);

    store->failDeletes = false;
    // Deletes the newest snapshot, the selected target, by the text form of its ID. The pair must
    // then move down to b (20) against a (10).
    reports->deleteReportSnapshotWithID(QString::fromStdString(c.id.uuidString()));
    // Waits for the shorter list first; the comparison of the new pair follows, which is what
    // waitUntilIdle then covers.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return reports->reportSnapshots()->snapshots().size() == 2U; }));
    waitUntilIdle();
    EXPECT_EQ(reports->selectedReportTargetSnapshotID(), b.id);
    EXPECT_EQ(reports->selectedReportBaselineSnapshotID(), a.id);
    EXPECT_NE(reports->reportDiff(), nullptr);
}

// A finished scan with a fresh ID. Prepared snapshot data is looked up by that ID, so a new
// session has none until a test adds some.
ScanSession latestScanOf(const std::string& rootPath) {
    ScanSession session;
    session.id = UUID::random();
    session.rootPath = rootPath;
    session.finishedAt = Date(731'340'420.0);
    session.stats.scannedItemsCount = 3;
    session.stats.discoveredBytes = 3 * megabytes;
    return session;
}

TEST_F(ReportsSliceTests, CaptureAnswersEveryPreparedStatus) {
    // No scan has been set yet, so the refusal comes at once and needs no wait.
    reports->captureReportSnapshot();
    EXPECT_EQ(reports->reportsErrorMessage(), "Run a scan first to capture a snapshot.");

    // Each case puts the prepared data for a new scan into one state; an empty `prepare` means
    // nothing is known about that scan. A queued capture has no error, since it waits for the data
    // to become ready. The "%@" in the failure text must reach the user unchanged and not be taken
    // for a placeholder.
    const struct {
        const char* name;
        std::function<void(PreparedSnapshotStoreType&, const UUID&)> prepare;
        bool postProcessing;
        bool queued;
        std::optional<QString> error;
    } cases[] = {
        {"preparing queues", [](auto& p, const UUID& id) { p.markPreparing(id); }, false, true,
         std::nullopt},
        {"unavailable while post-processing queues", [](auto&, const UUID&) {}, true, true,
         std::nullopt},
        {"unavailable otherwise fails", [](auto&, const UUID&) {}, false, false,
         "Snapshot data is not ready yet. Wait for post-processing to finish."},
        {"failed shows its message",
         [](auto& p, const UUID& id) { p.markFailed(id, "disk %@ full"); }, false, false,
         "Snapshot preparation failed: disk %@ full"},
    };
    for (const auto& capture : cases) {
        const ScanSession session = latestScanOf("/r");
        capture.prepare(*container().preparedSnapshotStore, session.id);
        viewModel->scan()->setLatestSession(session);
        viewModel->scan()->setIsScanPostProcessing(capture.postProcessing);
        // A queued case leaves the capturing flag set. Without this reset the next case would meet
        // the wait condition below before its own capture had done anything.
        reports->setIsReportSnapshotCapturing(false);
        reports->setQueuedReportSnapshotSessionID(std::nullopt);
        reports->captureReportSnapshot();
        // Ends on either outcome. waitUntilIdle would time out here, because a queued capture
        // keeps its flag up until data arrives.
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return reports->isReportSnapshotCapturing() || reports->reportsErrorMessage();
        })) << capture.name;
        EXPECT_EQ(reports->reportsErrorMessage(), capture.error) << capture.name;
        EXPECT_EQ(reports->isQueuedReportSnapshotCapture(session.id), capture.queued)
            << capture.name;
        EXPECT_EQ(reports->reportsStatusMessage(), capture.queued
                                                       ? "Preparing scan data for snapshot..."
                                                       : "Snapshot capture failed.")
            << capture.name;
    }

    viewModel->scan()->setIsScanPostProcessing(false);
    reports->setIsReportSnapshotCapturing(false);
    reports->setQueuedReportSnapshotSessionID(std::nullopt);
    const ScanSession ready = latestScanOf("/r");
    // Saving entries makes the data for this scan ready, so the capture runs through and the new
    // snapshot appears in the list.
    container().preparedSnapshotStore->saveEntries(ready.id, {{"/r/a", 5 * megabytes}});
    viewModel->scan()->setLatestSession(ready);
    reports->captureReportSnapshot();
    ASSERT_TRUE(QTest::qWaitFor([this] { return reports->reportSnapshots()->count() == 1; }));
    waitUntilIdle();
    // The snapshot remembers the scan it was taken from, which ties the row to this session and
    // not to one of the earlier cases.
    EXPECT_EQ(reports->reportSnapshots()->snapshots()[0].sourceScanSessionID, ready.id);
    EXPECT_FALSE(reports->reportsErrorMessage());
}

// Starts each test with a finished comparison in which "/r/a" grew from 10 to 40 MB, so an export
// has something to write.
class ExportTests : public ReportsSliceTests {
protected:
    using ReportsSliceTests::ReportsSliceTests;

    void SetUp() override {
        const SnapshotSession before = snapshotOf("/r", 10);
        const SnapshotSession after = snapshotOf("/r", 20);
        stored(before, {{"/r/a", 10 * megabytes}});
        stored(after, {{"/r/a", 40 * megabytes}});
        refreshed();
        ASSERT_NE(reports->reportDiff(), nullptr);
        // Fixes the clock that the proposed file names are stamped with.
        now = Date::fromSecondsSince1970(1'700'000'000);
    }

    std::string destination(const std::string& name) const { return home.path() + "/" + name; }
    std::vector<std::string> homeFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(home.path()))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order; sorting lets two listings be compared
        // directly.
        std::ranges::sort(names);
        return names;
    }
};

TEST_F(ExportTests, MarkdownGoesWhereTheDialogSaysAndReportsThePath) {
    const std::vector<std::string> before = homeFiles();
    // The dialog answers with a URL, so "%20" has to be decoded: the file must be named "r
    // port.md".
    savePicker->answer = "file://" + destination("r%20port.md");
    reports->exportReportDiff(QStringLiteral("markdown"));
    ASSERT_EQ(savePicker->requests.size(), 1U);
    const SaveFilePickerRequest& request = savePicker->requests[0];
    EXPECT_EQ(request.title, "Export Report");
    EXPECT_EQ(request.message, "Choose where to save the diff report.");
    // The fixed time is late in the evening in UTC, so in eastern time zones the local day is
    // already the next one. The prefix stops before the last digit of the day, and the length
    // check further down covers the rest of the stamp.
    EXPECT_TRUE(request.proposedName.starts_with("Kelvane-Diff-2023111")) << request.proposedName;
    EXPECT_TRUE(request.proposedName.ends_with(".md"));
    EXPECT_EQ(request.proposedName.size(), std::string("Kelvane-Diff-20231114-221320.md").size());
    EXPECT_EQ(request.pattern, "*.md");
    EXPECT_EQ(request.mimeType, "text/markdown");
    // Read before the event loop runs again: the dialog has been answered and the write has begun
    // but not reported back.
    EXPECT_EQ(reports->reportsExportStatusMessage(), "Exporting MARKDOWN report...");
    EXPECT_EQ(reports->reportsExportOutcome(), ReportExportOutcome::running);
    waitUntilIdle();
    EXPECT_EQ(reports->reportsExportStatusMessage(),
              QString::fromStdString("Report exported to " + destination("r port.md") + "."));
    EXPECT_EQ(reports->reportsExportOutcome(), ReportExportOutcome::exported);
    EXPECT_TRUE(std::filesystem::file_size(destination("r port.md")) > 0);
    std::vector<std::string> expected = before;
    expected.push_back("r port.md");
    std::ranges::sort(expected);
    // The whole folder is compared, not just the new file, so a temporary file left behind by the
    // write would show up.
    EXPECT_EQ(homeFiles(), expected);
    const auto events = viewModel->settings()->analyticsDiagnosticsSnapshot().events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().event, "report_exported");
    EXPECT_EQ(events.back().properties.at("result"),
              AnalyticsPropertyValue(std::string("success")));
}

TEST_F(ExportTests, AFailedWriteLeavesNothingAndAFileThereStaysAsItWas) {
    const std::string locked = destination("locked");
    std::filesystem::create_directory(locked);
    // A folder where the file should go: the rename over it fails whoever runs the test.
    std::filesystem::create_directory(locked + "/report.csv");
    // A file inside makes the folder non-empty, so a rename cannot replace it, and its survival
    // shows that the folder was not cleared away.
    std::ofstream(locked + "/report.csv/inside") << "kept";
    savePicker->answer = "file://" + locked + "/report.csv";
    reports->exportReportDiff(ReportExportFormat::csv);
    waitUntilIdle();
    EXPECT_EQ(reports->reportsExportStatusMessage(), "Report export failed.");
    EXPECT_EQ(reports->reportsExportOutcome(), ReportExportOutcome::failed);
    ASSERT_TRUE(reports->reportsErrorMessage());
    EXPECT_TRUE(reports->reportsErrorMessage()->startsWith("Report export failed: "));
    EXPECT_FALSE(reports->isReportExportRunning());
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(locked))
        left.push_back(entry.path().filename().string());
    // Nothing but the folder that was there before: the failed write has to remove its own
    // temporary file.
    EXPECT_EQ(left, std::vector<std::string>{"report.csv"});
    EXPECT_TRUE(std::filesystem::exists(locked + "/report.csv/inside"));
}

class ReportsFailuresInRussianTests : public ExportTests {
protected:
    // Swaps the empty table for the installed catalogue, so the messages are really translated.
    ReportsFailuresInRussianTests() : ExportTests(installedLocalizationCatalogue) {}
};

// The system's messages are English whatever the interface says: a failed store or write is
// worded from its path and error number, in the language of the moment it is shown.
TEST_F(ReportsFailuresInRussianTests, FailedCapturesAndExportsReadInTheInterfaceLanguage) {
    localization.applyInterfaceLanguage("ru");
    const std::string missing = destination("missing.json");
    const std::string locked = destination("locked");
    // A folder where the file should go: the rename over it fails whoever runs the test.
    std::filesystem::create_directories(locked + "/report.csv");
    // Without evidence the duplicate export in the last case would be refused before it reached
    // the file system.
    refreshEvidenceOfOneGroup();
    ASSERT_TRUE(reports->latestDuplicateReport());

    const struct {
        std::function<void()> fail;
        std::function<std::optional<QString>()> message;
        std::string expected;
    } cases[] = {
        {[&] {
             // The capture is entered at its second stage, so the flag that captureReportSnapshot
             // would have set is raised by hand. The failure has to lower it again, or the wait in
             // the loop times out.
             reports->setIsReportSnapshotCapturing(true);
             // `missing` is the entries file to copy and does not exist, so saving the snapshot
             // fails with a "not found" error.
             reports->capturePreparedReportSnapshot(latestScanOf("/r"), missing, 2,
                                                    container().snapshotStore);
         },
         [&] { return reports->reportsErrorMessage(); },
         "Не удалось создать снимок: " + missing + " — не найдено."},
        {[&] {
             savePicker->answer = "file://" + locked + "/report.csv";
             reports->exportReportDiff(ReportExportFormat::csv);
         },
         [&] { return reports->reportsErrorMessage(); },
         "Не удалось экспортировать отчёт: " + locked + "/report.csv — это папка."},
        {[&] {
             savePicker->answer = "file://" + locked + "/report.csv";
             reports->exportDuplicateReport(ReportExportFormat::csv);
         },
         [&] { return reports->duplicateReportErrorMessage(); },
         "Не удалось экспортировать отчёт о дубликатах: " + locked + "/report.csv — это папка."},
    };
    for (const auto& testCase : cases) {
        testCase.fail();
        waitUntilIdle();
        // `message` is a function so that the text is read after the failure. A missing message
        // shows as "none" instead of throwing.
        EXPECT_EQ(testCase.message().value_or("none").toStdString(), testCase.expected);
    }
    // Worded when shown: a switch of language rewords the message standing.
    localization.applyInterfaceLanguage("de");
    // The message left by the third case is read again with no new export, so the new language has
    // to come from wording it on reading.
    EXPECT_TRUE(reports->duplicateReportErrorMessage()->endsWith(
        QString::fromStdString(locked + "/report.csv — ist ein Ordner.")))
        << reports->duplicateReportErrorMessage()->toStdString();
}

TEST_F(ExportTests, ACancelledDialogOrARemoteAnswerWritesNothing) {
    // A marker text: neither a cancelled dialog nor a refused destination may overwrite the
    // previous export status.
    reports->setReportsExportStatusMessage("earlier");
    savePicker->answer = std::nullopt;
    reports->exportReportDiff(ReportExportFormat::json);
    EXPECT_EQ(reports->reportsExportStatusMessage(), "earlier");
    EXPECT_FALSE(reports->isReportExportRunning());
    EXPECT_FALSE(reports->reportsErrorMessage());

    // The scheme is checked before any write starts. Unlike a cancelled dialog, which stays
    // silent, this answer gives an error.
    savePicker->answer = "sftp://host/report.json";
    reports->exportReportDiff(ReportExportFormat::json);
    EXPECT_EQ(reports->reportsErrorMessage(),
              "The chosen destination is not a file on this computer: sftp://host/report.json");
    EXPECT_EQ(reports->reportsExportStatusMessage(), "earlier");
    EXPECT_FALSE(reports->isReportExportRunning());
}

TEST_F(ExportTests, ASecondClickWhileTheDialogIsOpenOrTheWriteRunsOpensNone) {
    savePicker->answer = "file://" + destination("first.json");
    // Runs while the first dialog is still open, so both exports are asked for again from inside
    // the first call. Neither may add a request.
    savePicker->whileOpen = [this] {
        reports->exportReportDiff(ReportExportFormat::json);
        reports->exportDuplicateReport(ReportExportFormat::json);
    };
    // Gives the nested duplicate export something to export, so that it is stopped by the open
    // dialog and not by a lack of evidence.
    reports->setLatestDuplicateReport(DuplicateReport());
    reports->exportReportDiff(ReportExportFormat::json);
    EXPECT_EQ(savePicker->requests.size(), 1U);
    savePicker->whileOpen = nullptr;
    // The write has not been reported as finished, because no event loop turn has run since the
    // dialog closed. The next click therefore meets a running export.
    ASSERT_TRUE(reports->isReportExportRunning());
    reports->exportReportDiff(ReportExportFormat::json);
    EXPECT_EQ(savePicker->requests.size(), 1U);
    waitUntilIdle();
    EXPECT_TRUE(std::filesystem::exists(destination("first.json")));
}

TEST_F(ExportTests, ExportWithoutAComparisonAsksForABuildFirst) {
    // An empty list drops the comparison that SetUp built.
    reports->applyReportSnapshots({});
    reports->exportReportDiff(ReportExportFormat::markdown);
    EXPECT_EQ(reports->reportsErrorMessage(), "Build a diff report before export.");
    EXPECT_TRUE(savePicker->requests.empty());
}

TEST_F(ReportsSliceTests, DuplicateEvidenceAsksForAScanFirstThenShowsAndExportsTheReport) {
    reports->exportDuplicateReport(ReportExportFormat::markdown);
    EXPECT_EQ(reports->duplicateReportErrorMessage(), "Refresh duplicate evidence before export.");
    // The refusal comes before the dialog, so the user is not asked for a destination that would
    // go unused.
    EXPECT_TRUE(savePicker->requests.empty());

    // No duplicate scan is stored yet. That is an ordinary state, so it yields a hint in the
    // status and no error message.
    reports->refreshDuplicateEvidence();
    EXPECT_EQ(reports->duplicateReportStatusMessage(), "Refreshing duplicate evidence...");
    waitUntilIdle();
    EXPECT_EQ(reports->duplicateReportStatusMessage(),
              "Run Duplicate Review first to create duplicate evidence.");
    EXPECT_FALSE(reports->latestDuplicateReport());
    EXPECT_FALSE(reports->duplicateReportErrorMessage());

    refreshEvidenceOfOneGroup();
    ASSERT_TRUE(reports->latestDuplicateReport());
    // The size is joined to its unit by a no-break space; a plain space in the expected text would
    // not match.
    EXPECT_EQ(reports->duplicateReportStatusMessage(),
              "Duplicate evidence ready: 1 group, 2\u00a0MB logical reclaimable.");

    savePicker->answer = "file://" + home.path() + "/dups.csv";
    reports->exportDuplicateReport(QStringLiteral("csv"));
    ASSERT_EQ(savePicker->requests.size(), 1U);
    EXPECT_TRUE(savePicker->requests[0].proposedName.starts_with("Kelvane-Duplicates-"));
    EXPECT_EQ(reports->reportsExportStatusMessage(), "Exporting CSV duplicate report...");
    waitUntilIdle();
    EXPECT_EQ(reports->reportsExportStatusMessage(),
              QString::fromStdString("Duplicate report exported to " + home.path() + "/dups.csv."));
    EXPECT_TRUE(std::filesystem::exists(home.path() + "/dups.csv"));
    const auto events = viewModel->settings()->analyticsDiagnosticsSnapshot().events;
    // The "duplicates_" prefix tells this export from a comparison exported in the same format.
    EXPECT_EQ(events.back().properties.at("format"),
              AnalyticsPropertyValue(std::string("duplicates_csv")));
}

TEST(ReportDiffResultTests, BoundsAndNavigationPathsFollowTheKinds) {
    // Row limits are held between 20 and 2000, negative minimum changes become 0, and megabytes
    // turn into bytes: 10 * 1,048,576 = 10,485,760.
    EXPECT_EQ(reportRowLimit(5), 20);
    EXPECT_EQ(reportRowLimit(5000), 2000);
    EXPECT_EQ(reportMinimumDeltaBytes(-3), 0);
    EXPECT_EQ(reportMinimumDeltaBytes(10), 10'485'760);
    // The root is its own parent, so code walking upwards has to stop at "/" by itself.
    EXPECT_EQ(reportParentPath("/"), "/");
    EXPECT_EQ(reportParentPath("/a"), "/");
    EXPECT_EQ(reportParentPath("/a/b"), "/a");

    const std::vector<SnapshotFootprintEntry> rows{{"/r/a", 1, EntryKind::directory},
                                                   {"/r/a/b", 1, EntryKind::directory},
                                                   {"/r/f", 1, EntryKind::directFiles}};
    // Rows on one side are enough here: the index supplies the kind of each path, which decides
    // whether a breadcrumb may stay.
    const SnapshotDiffIndex kinds({}, rows, "/home/u");
    const struct {
        std::vector<std::string> path;
        std::vector<std::string> expected;
    } cases[] = {
        {{"/old", "/r/a", "/r/a/b"}, {"/r", "/r/a", "/r/a/b"}},
        {{"/r", "/r/a/b"}, {"/r"}},
        {{"/r", "/r/f"}, {"/r"}},
        {{"/r", "/r/a/./", "/r/x/../a/b"}, {"/r", "/r/a", "/r/a/b"}},
        {{}, {"/r"}},
    };
    // The first breadcrumb is replaced by the root, so "/old" becomes "/r". After it, each step
    // must be a directory directly below the last: "/r/a/b" straight after "/r" skips a level, and
    // "/r/f" is a direct files entry, so both paths shrink to the root. Paths are normalised
    // first, which turns "/r/x/../a/b" into "/r/a/b". An empty path still yields the root.
    for (const auto& navigation : cases)
        EXPECT_EQ(validatedReportNavigationPath(navigation.path, "/r/", kinds, "/home/u"),
                  navigation.expected);
    const std::vector<SnapshotFootprintEntry> homeRows{{"~/a", 1, EntryKind::directory}};
    // "~" is expanded with the given home folder in the index, the root and the path alike, so
    // "~/a" is found as "/home/u/a".
    EXPECT_EQ(validatedReportNavigationPath({"~", "~/a"}, "~",
                                            SnapshotDiffIndex({}, homeRows, "/home/u"), "/home/u"),
              (std::vector<std::string>{"/home/u", "/home/u/a"}));
}

} // namespace
} // namespace kelvane
