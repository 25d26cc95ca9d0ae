/*
 * Drives the presenter of the largest-items list against a view model and checks what it offers
 * for display. A test writes scan, cleanup or onboarding state through the slices and reads the
 * derived values back from the presenter; actions run the other way, from the presenter into the
 * slices. Both sides share one view model per test, so a setter shows at the next read. A replaced
 * node list is the exception: its rows and selection follow only after posted events are
 * delivered. The latency text at the end is a plain function, tested without the fixture.
 */
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/DiskAnalysis/LargestItems/LargestListPresenter.h"
#include "Kelvane/DiskAnalysis/LargestItems/QueryLatencyText.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <cmath>
#include <limits>

namespace kelvane {
namespace {

using testing::fileNode;
using testing::sessionOf;
using Footer = LargestListPresenter::Footer;
using ListVariant = LargestListPresenter::CoachMarkVariant;
using CoachMark = GuidedOnboardingCoachMarkID;
using OnboardingStep = GuidedOnboardingStepID;

// Names used below without a declaration, such as home, settings and localization, come from
// ViewModelFixture; protected inheritance keeps them reachable from the test bodies.
class LargestListPresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The view model has to exist first, because the presenter takes both its slices and its
    // localization from it.
    LargestListPresenterTests() {
        viewModel = makeViewModel();
        testing::setSlices(presenter, viewModel.get());
        presenter.setLocalization(viewModel->localization());
    }

    ScanSlice& scan() { return *viewModel->scan(); }
    CleanupSlice& cleanup() { return *viewModel->cleanup(); }
    OnboardingSlice& onboarding() { return *viewModel->onboarding(); }

    // The presenter follows a replaced list once it has settled.
    void list(std::vector<FileNode> nodes) {
        scan().largestNodes()->setNodes(std::move(nodes));
        // No event loop runs inside a test body, so the queued events are delivered here. Without
        // this call, expectations after list() would still see the previous rows and selection.
        QCoreApplication::sendPostedEvents();
    }
    void listThree() {
        list({fileNode("/data/a", 300), fileNode("/data/b", 200), fileNode("/data/c", 100)});
    }
    // Expected sizes go through the formatter itself, so the tests fix the wording around a figure
    // and not the way a byte count is written.
    std::string bytes(std::int64_t count) {
        return fileByteCountFormatter(count, localization.interfaceLocale());
    }
    void setOnboarding(bool tipsEnabled, std::set<OnboardingStep> seen,
                       std::optional<CoachMark> active = std::nullopt) {
        // Starts from the current snapshot and overwrites three fields, leaving the others as they
        // were. Omitting `active` clears a coach mark left by an earlier call.
        GuidedOnboardingSnapshot snapshot = onboarding().guidedOnboardingSnapshot();
        snapshot.isTipsEnabled = tipsEnabled;
        snapshot.seenStepIDs = std::move(seen);
        snapshot.activeCoachMarkID = active;
        onboarding().setGuidedOnboardingSnapshot(snapshot);
    }

    // Declared before the presenter, so it is destroyed after it; the presenter is handed a raw
    // pointer to this object.
    std::unique_ptr<ShellViewModel> viewModel;
    LargestListPresenter presenter;
};

// ---- Sections

TEST_F(LargestListPresenterTests, TheCollectorBridgeSlotPrefersTheSelectionBarOverTheCard) {
    listThree();
    EXPECT_FALSE(presenter.showsSelectionBar());
    EXPECT_FALSE(presenter.showsCollectorBridge());

    // The collected node is not one of the three rows, so the bridge depends on the collector's
    // content and not on the list.
    cleanup().addNodesToCollector({fileNode("/data/kept", 2048)}, "selection");
    EXPECT_TRUE(presenter.showsCollectorBridge());
    EXPECT_TRUE(presenter.collectorBridgeMessage().startsWith(
        QString::fromStdString("1 item · " + bytes(2048) + " is already waiting in Collector.")));

    // Selecting a row takes the slot from the bridge while the collector stays filled; toggling
    // the same row again empties the selection and brings the bridge back.
    presenter.toggleSelection(1);
    EXPECT_TRUE(presenter.showsSelectionBar());
    EXPECT_FALSE(presenter.showsCollectorBridge());
    presenter.toggleSelection(1);
    EXPECT_TRUE(presenter.showsCollectorBridge());
}

TEST_F(LargestListPresenterTests, TheUndoBannerWinsOverTheFallbackAndUndoWaitsForARunningCleanup) {
    cleanup().setShowUndoFallbackOpenTrash(true);
    EXPECT_TRUE(presenter.showsUndoFallback());
    EXPECT_FALSE(presenter.showsUndoBanner());

    // Two path pairs give "2 items"; the 5,000 bytes are handed in as a total and not summed from
    // nodes.
    cleanup().showUndoMoveToast({{"/data/a", "/trash/a"}, {"/data/b", "/trash/b"}}, 5'000);
    cleanup().setUndoCountdownSeconds(7);
    EXPECT_TRUE(presenter.showsUndoBanner());
    EXPECT_FALSE(presenter.showsUndoFallback());
    EXPECT_EQ(presenter.undoSummaryText().toStdString(),
              "2 items · " + bytes(5'000) + " · Undo window: 7s");
    EXPECT_TRUE(presenter.canUndo());
    // A running cleanup blocks only the undo action here. It is switched off again before the
    // dismissal, so the banner's disappearance is due to dismissUndo() alone.
    cleanup().setIsCleanupRunning(true);
    EXPECT_FALSE(presenter.canUndo());
    cleanup().setIsCleanupRunning(false);

    presenter.dismissUndo();
    EXPECT_FALSE(presenter.showsUndoBanner());
}

TEST_F(LargestListPresenterTests, FooterEmptyStateAndErrorFollowTheQueryState) {
    // Without session, rows or a running query there is no footer, and Apply is refused while
    // Reset is already possible.
    EXPECT_EQ(presenter.footer(), Footer::none);
    EXPECT_TRUE(presenter.showsEmptyState());
    EXPECT_EQ(presenter.emptyTitle(), "No scan snapshot");
    EXPECT_EQ(presenter.emptyMessage(), "Run a scan first, then open Large Files.");
    EXPECT_FALSE(presenter.canApply());
    EXPECT_TRUE(presenter.canReset());

    // The list is still empty; the session alone changes the title and enables Apply.
    scan().setLatestSession(sessionOf(home.path()));
    EXPECT_EQ(presenter.emptyTitle(), "No items match filters");
    EXPECT_TRUE(presenter.canApply());

    // Loading suppresses the empty state even though there are still no rows.
    scan().setLargestIsLoading(true);
    EXPECT_EQ(presenter.footer(), Footer::loading);
    EXPECT_FALSE(presenter.showsEmptyState());
    // A newer query supersedes the one loading.
    EXPECT_TRUE(presenter.canApply());
    EXPECT_TRUE(presenter.canReset());
    scan().setLargestIsLoading(false);

    listThree();
    // With rows present and nothing loading, this flag alone decides between the two footers.
    scan().setLargestHasMore(true);
    EXPECT_EQ(presenter.footer(), Footer::loadMore);
    scan().setLargestHasMore(false);
    EXPECT_EQ(presenter.footer(), Footer::endOfResults);
    EXPECT_FALSE(presenter.showsEmptyState());
    EXPECT_EQ(presenter.rowCountText(), "3 rows");

    EXPECT_FALSE(presenter.showsErrorBanner());
    // The three rows are still listed, so the error banner does not need an empty list.
    scan().setLargestErrorMessage(QStringLiteral("Index is locked"));
    EXPECT_TRUE(presenter.showsErrorBanner());
    EXPECT_EQ(presenter.errorText(), "Index is locked");
}

// ---- Filters

TEST_F(LargestListPresenterTests, AppearingQueriesOnlyAnEmptyListOfASession) {
    // An empty list is not enough: without a session no query starts.
    presenter.appeared();
    EXPECT_FALSE(scan().largestIsLoading());

    scan().setLatestSession(sessionOf(home.path()));
    listThree();
    presenter.appeared();
    EXPECT_FALSE(scan().largestIsLoading());

    // Session and empty list now meet, the one combination of the three tried here that starts a
    // query.
    list({});
    presenter.appeared();
    EXPECT_TRUE(scan().largestIsLoading());
}

TEST_F(LargestListPresenterTests, EditingAFilterOnlyNormalisesItAndKeepsTheList) {
    scan().setLatestSession(sessionOf(home.path()));
    listThree();
    // Both values lie outside their range. Once the sort edit has run, the page size of 5 reads 20
    // and the minimum of -3 reads 0.
    scan().setLargestPageSize(5);
    scan().setLargestMinimumSizeMB(-3);
    presenter.selectSortIndex(1);

    EXPECT_EQ(scan().largestPageSize(), 20);
    EXPECT_EQ(scan().largestMinimumSizeMB(), 0);
    EXPECT_EQ(scan().largestSort(), LargestSort::nameAscending);
    // The edit starts no query, so the three rows from before stay in place although the sort
    // order has changed.
    EXPECT_FALSE(scan().largestIsLoading());
    EXPECT_EQ(scan().largestNodes()->count(), 3);
    // The edit also stores the filters in the settings; only the presence of the entry is checked,
    // not its format.
    EXPECT_TRUE(settings->value(std::string(ScanSlice::largestFiltersDefaultsKey)).has_value());
}

TEST_F(LargestListPresenterTests, TheMinimumSizeStepsBy128WithinItsRange) {
    // Zero is the lower bound, where a decrease changes nothing.
    EXPECT_FALSE(presenter.canDecreaseMinimumSize());
    presenter.decreaseMinimumSize();
    EXPECT_EQ(scan().largestMinimumSizeMB(), 0);
    presenter.increaseMinimumSize();
    EXPECT_EQ(scan().largestMinimumSizeMB(), 128);
    EXPECT_EQ(presenter.minimumSizeText(), "Min size: 128 MB");
    // A full step would give 999,990 + 128 = 1,000,118, so the result is capped at 1,000,000 and a
    // further increase is refused.
    scan().setLargestMinimumSizeMB(999'990);
    presenter.increaseMinimumSize();
    EXPECT_EQ(scan().largestMinimumSizeMB(), 1'000'000);
    EXPECT_FALSE(presenter.canIncreaseMinimumSize());
    EXPECT_EQ(presenter.minimumSizeText(), "Min size: 1,000,000 MB");
}

TEST_F(LargestListPresenterTests, APageSizeOutsideTheOptionsSelectsNoSegment) {
    presenter.selectPageSizeIndex(3);
    EXPECT_EQ(scan().largestPageSize(), 500);
    EXPECT_EQ(presenter.pageSizeIndex(), 3);
    // The value is kept although no segment offers it, and the index becomes -1 instead of moving
    // to the nearest option.
    scan().setLargestPageSize(999);
    EXPECT_EQ(presenter.pageSizeIndex(), -1);
    EXPECT_EQ(presenter.pageSizeTitles(), (QStringList{"50", "120", "250", "500", "1,000"}));
}

// ---- Selection

TEST_F(LargestListPresenterTests, SelectVisibleReplacesAndAListChangePrunesTheSelection) {
    EXPECT_FALSE(presenter.canSelectVisible());
    listThree();
    presenter.toggleSelection(0);
    EXPECT_TRUE(presenter.canClearSelection());
    // One row was already selected; the result is the full set of visible paths.
    presenter.selectVisible();
    EXPECT_EQ(presenter.selectedPaths(),
              (std::unordered_set<std::string>{"/data/a", "/data/b", "/data/c"}));

    // Selection is held by path, not by row: /data/b stays selected while moving from row 1 to row
    // 0, /data/a and /data/c drop out with their rows, and /data/d arrives unselected.
    list({fileNode("/data/b", 200), fileNode("/data/d", 50)});
    EXPECT_EQ(presenter.selectedPaths(), (std::unordered_set<std::string>{"/data/b"}));
    EXPECT_TRUE(presenter.rows()->rows()[0].isSelected);
    EXPECT_FALSE(presenter.rows()->rows()[1].isSelected);

    // No selected path survives this list, so the selection empties and its bar disappears without
    // a call to clearSelection().
    list({fileNode("/data/e", 10)});
    EXPECT_TRUE(presenter.selectedPaths().empty());
    EXPECT_FALSE(presenter.showsSelectionBar());

    presenter.selectVisible();
    presenter.clearSelection();
    EXPECT_FALSE(presenter.canClearSelection());
}

TEST_F(LargestListPresenterTests, SendingTheSelectionAddsOnlyTheUncollectedItems) {
    // The negative size counts as zero in the selection total: 300 + 0 + 100 = 400, not 360.
    list({fileNode("/data/a", 300), fileNode("/data/b", -40), fileNode("/data/c", 100)});
    cleanup().addNodesToCollector({fileNode("/data/c", 100)}, "selection");
    presenter.selectVisible();
    EXPECT_EQ(presenter.selectedBytes(), 400);
    EXPECT_EQ(presenter.selectionSummaryText().toStdString(), "3 items selected · " + bytes(400));

    // /data/c is collected already, so two of the three selected items are added and the collector
    // goes from 1 to 3. The selection is cleared afterwards.
    presenter.sendSelectedToCollector();
    EXPECT_EQ(cleanup().collectorNodes()->count(), 3);
    EXPECT_EQ(cleanup().cleanupStatusMessage(), "Added 2 items to Collector.");
    EXPECT_TRUE(presenter.selectedPaths().empty());

    // Every row is collected by now; sending one again changes only the status message.
    presenter.toggleSelection(0);
    presenter.sendSelectedToCollector();
    EXPECT_EQ(cleanup().cleanupStatusMessage(), "Selected items are already in Collector.");
    EXPECT_EQ(cleanup().collectorNodes()->count(), 3);
}

TEST_F(LargestListPresenterTests, TheCollectorSummaryCountsNegativeSizesAsZero) {
    // The item with -500 bytes still counts as an item but adds nothing to the total, which is 100
    // and not -400.
    cleanup().addNodesToCollector({fileNode("/data/a", -500), fileNode("/data/b", 100)},
                                  "selection");
    EXPECT_EQ(presenter.collectorSummaryText().toStdString(), "2 items · " + bytes(100));
    EXPECT_EQ(presenter.collectorMetricState(), "focused");
    cleanup().clearCollector();
    EXPECT_EQ(presenter.collectorMetricState(), "normal");
}

// ---- One-item cleanups

TEST_F(LargestListPresenterTests, TheGuardrailRefusesAProtectedRootBeforeAnyDialog) {
    // The home folder is the protected root here; the second row is an ordinary file that may be
    // cleaned up.
    list({fileNode(home.path(), 4096, FileNodeKind::directory), fileNode("/data/b", 200)});
    presenter.requestMoveToTrash(0);
    EXPECT_FALSE(presenter.confirmation()->isPresented());
    EXPECT_FALSE(cleanup().cleanupStatusMessage().isEmpty());
    // The wording of the refusal is left open. It only has to be present and differ from the
    // message for an empty collector.
    EXPECT_NE(cleanup().cleanupStatusMessage(), "Collector is empty.");

    presenter.requestDeletion(1);
    // The title and pending action are read only if the dialog is up, hence the assertion.
    ASSERT_TRUE(presenter.confirmation()->isPresented());
    EXPECT_EQ(presenter.confirmation()->title(), "Delete Permanently?");
    EXPECT_EQ(presenter.confirmation()->pendingCleanupAction()->action,
              CleanupActionKind::deletePermanently);
    // Dismissing the dialog must leave no cleanup running.
    presenter.confirmation()->dismiss();
    EXPECT_FALSE(cleanup().isCleanupRunning());
}

// ---- Tips

TEST_F(LargestListPresenterTests, TheTabsTipsFollowTheOnboardingState) {
    const std::set<OnboardingStep> workflowSeen{OnboardingStep::storageCleanupWorkflow};
    // With no active mark, the filters tip needs tips enabled, the workflow step seen and the
    // largest step not yet seen. An active mark of this tab shows its own tip even when no step
    // has been seen, while a mark of another tab shows none here.
    const struct {
        bool tipsEnabled;
        std::set<OnboardingStep> seen;
        std::optional<CoachMark> active;
        ListVariant expected;
    } cases[] = {
        {true, workflowSeen, std::nullopt, ListVariant::filters},
        {false, workflowSeen, std::nullopt, ListVariant::none},
        {true, {}, std::nullopt, ListVariant::none},
        {true, {}, CoachMark::largestFilters, ListVariant::filters},
        {true, {}, CoachMark::largestSelection, ListVariant::selection},
        {true, workflowSeen, CoachMark::diskMapInspect, ListVariant::none},
        {true,
         {OnboardingStep::storageCleanupWorkflow, OnboardingStep::largest},
         std::nullopt,
         ListVariant::none},
    };
    for (const auto& row : cases) {
        // Replaces all three inputs, so a row does not depend on the one before it.
        setOnboarding(row.tipsEnabled, row.seen, row.active);
        EXPECT_EQ(presenter.coachMarkVariant(), row.expected)
            << row.tipsEnabled << " " << row.seen.size() << " " << row.active.has_value();
        EXPECT_EQ(presenter.coachMarkTip() != nullptr, row.expected != ListVariant::none);
    }
}

TEST_F(LargestListPresenterTests, APendingCleanupHidesTheTips) {
    setOnboarding(true, {OnboardingStep::storageCleanupWorkflow});
    list({fileNode("/data/a", 10)});
    // Leaves a confirmation open. Tips stay away until it is dismissed, with no change to the
    // onboarding state in between.
    presenter.requestMoveToTrash(0);
    EXPECT_EQ(presenter.coachMarkVariant(), ListVariant::none);
    presenter.confirmation()->dismiss();
    EXPECT_EQ(presenter.coachMarkVariant(), ListVariant::filters);
}

TEST_F(LargestListPresenterTests, NextWalksFromFiltersToSelectionAndHandsOverToTheCollector) {
    setOnboarding(true, {OnboardingStep::storageCleanupWorkflow});
    OnboardingCoachMarkTip* tip = presenter.coachMarkTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->progressText(), "1/2");
    EXPECT_EQ(tip->anchorID(), "largestFilters");
    EXPECT_NE(tip->next(), nullptr);

    presenter.advanceCoachMark();
    EXPECT_EQ(onboarding().guidedOnboardingSnapshot().activeCoachMarkID,
              CoachMark::largestSelection);
    // The tip is asked for anew after each advance, not read through the earlier pointer.
    EXPECT_EQ(presenter.coachMarkTip()->progressText(), "2/2");
    EXPECT_EQ(presenter.coachMarkTip()->anchorID(), "largestSelection");
    // An empty collector: the selection tip ends the tab's tips.
    EXPECT_EQ(presenter.coachMarkTip()->next(), nullptr);
    EXPECT_NE(presenter.coachMarkTip()->done(), nullptr);

    // A filled collector gives the tip a follow-up, so next() appears without another advance.
    cleanup().addNodesToCollector({fileNode("/data/a", 10)}, "selection");
    EXPECT_NE(presenter.coachMarkTip()->next(), nullptr);
    // The second advance marks the tab's step as seen and activates the collector's mark, for
    // which this presenter has no tip.
    presenter.advanceCoachMark();
    EXPECT_TRUE(
        onboarding().guidedOnboardingSnapshot().seenStepIDs.contains(OnboardingStep::largest));
    EXPECT_EQ(onboarding().guidedOnboardingSnapshot().activeCoachMarkID,
              CoachMark::collectorBridge);
    EXPECT_EQ(presenter.coachMarkVariant(), ListVariant::none);
}

TEST_F(LargestListPresenterTests, SkipEndsTheTabsTips) {
    // Skipping marks the same step as seen as walking through does, but leaves no mark active, so
    // nothing is handed over.
    setOnboarding(true, {}, CoachMark::largestSelection);
    presenter.skipCoachMark();
    EXPECT_TRUE(
        onboarding().guidedOnboardingSnapshot().seenStepIDs.contains(OnboardingStep::largest));
    EXPECT_EQ(onboarding().guidedOnboardingSnapshot().activeCoachMarkID, std::nullopt);
}

// ---- Latency

TEST(LargestQueryLatency, FormatsZeroMillisecondsAndSeconds) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // Negative and non-finite values read as zero. The unit is chosen before rounding: 999.96 is
    // below 1,000 and stays in milliseconds, though one decimal turns it into 1000.0. From 1,000
    // on, seconds with two decimals are used, so 12,345 gives 12.35 s.
    const std::pair<double, std::string> cases[] = {
        {0, "0 ms"},
        {-4, "0 ms"},
        {std::nan(""), "0 ms"},
        {std::numeric_limits<double>::infinity(), "0 ms"},
        {0.4, "0.4 ms"},
        {999.96, "1000.0 ms"},
        {1000, "1.00 s"},
        {12'345, "12.35 s"},
    };
    for (const auto& [milliseconds, expected] : cases)
        EXPECT_EQ(formatQueryLatency(milliseconds, lookup), expected) << milliseconds;
}

} // namespace
} // namespace kelvane
