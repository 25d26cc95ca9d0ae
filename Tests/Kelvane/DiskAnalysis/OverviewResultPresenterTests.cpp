/*
 * Tests that drive an overview presenter through the slices of a real view model and read back the
 * texts, colours, list rows and flags it exposes. A test changes the scan, settings, dev-cleanup
 * or frame slice and then queries the presenter, with no explicit refresh in between. The builders
 * at the top supply a finished session, a progress record and a live runtime whose round numbers
 * make the expected texts easy to derive. State builds up within a test, so later expectations
 * often depend on what earlier steps left in the slices. One last test checks the free title
 * function without the fixture.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/OverviewResultPresenter.h"
#include "Kelvane/FileNodeFixtures.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/OverviewInsights.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/DateTimeText.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::fileNode;

// Decimal units, to match the size texts expected below: 1500 * megabyte reads as 1.5 GB and 12 *
// gigabyte as 12 GB. Binary units would give other figures.
constexpr std::int64_t megabyte = 1'000'000;
constexpr std::int64_t gigabyte = 1'000'000'000;

// Builds a finished session that ran 95 seconds. The id is random, so two calls give two different
// sessions; code that must refer to the same one has to keep the returned object. The inaccessible
// count is the only input because it alone decides between the normal and the limited-access
// result.
ScanSession homeSession(std::int64_t inaccessible = 0) {
    ScanSession result;
    result.id = UUID::random();
    result.rootPath = "/home/user";
    result.startedAt = Date(700'000'000);
    result.finishedAt = Date(700'000'095);
    result.stats = {.scannedItemsCount = 48'213,
                    .inaccessibleItemsCount = inaccessible,
                    .discoveredBytes = 12 * gigabyte};
    return result;
}

// An estimate of nullopt means the total is unknown, which turns "Scanned 2,500 / 10,000 items"
// into "Scanned 2,500 items" in the state message.
ScanProgress homeProgress(std::int64_t scanned, std::optional<std::int64_t> estimated) {
    return {.rootPath = "/home/user",
            .scannedItemsCount = scanned,
            .estimatedItemsCount = estimated,
            .discoveredBytes = 1500 * megabyte};
}

// The ten seconds between start and last update are the span for speed and elapsed time: 12,345
// items give 1,234.5 per second. The inaccessible count of 3 differs from the counts used for
// sessions, so a test can tell which source a number came from.
LiveScanRuntime homeRuntime(std::int64_t scanned, std::optional<std::int64_t> estimated) {
    LiveScanRuntime live;
    live.runID = UUID::random();
    live.rootPath = "/home/user";
    live.startedAt = Date(700'000'000);
    live.lastUpdatedAt = Date(700'000'010);
    live.scannedItemsCount = scanned;
    live.estimatedItemsCount = estimated;
    live.discoveredBytes = 1500 * megabyte;
    live.inaccessibleItemsCount = 3;
    return live;
}

// Flattens the cards to "id=value" in model order, so that one list comparison checks values,
// order and the absence of unexpected cards together.
QStringList metricValues(const OverviewMetricCardListModel& model) {
    QStringList values;
    for (const OverviewMetricCard& card : model.cards())
        values << card.metricID + "=" + card.value;
    return values;
}

// Owns one view model and one presenter per test. The base fixture is constructed first, so
// makeViewModel() can be used in the initializer list. The presenter gets its localization and
// slices in the constructor body, which means a test can query it at once, starting from an idle
// scan with no session.
class OverviewResultPresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    OverviewResultPresenterTests()
        : ViewModelFixture(), viewModel(makeViewModel()), scan(*viewModel->scan()) {
        presenter.setLocalization(viewModel->localization());
        testing::setSlices(presenter, viewModel.get());
    }

    // These overloads wrap one alternative in a ScanState, so the argument type picks the state.
    // Going back to idle has no overload; tests pass an empty ScanState to the slice instead.
    void setState(ScanState::Scanning scanning) { scan.setScanState({std::move(scanning)}); }
    void setState(ScanState::Cancelled cancelled) { scan.setScanState({std::move(cancelled)}); }
    void setState(ScanState::Completed completed) { scan.setScanState({std::move(completed)}); }
    void setState(ScanState::Failed failed) { scan.setScanState({std::move(failed)}); }

    /// Idle with a latest session whose heaviest visible item stands out: the large-files
    /// insight. Its map, built last, holds Downloads with its whole size.
    void showLargeItemResult() {
        ScanSession latest = homeSession();
        // The session gives Downloads 4 GB while the map below gives it 5 GB. The difference is
        // deliberate test data: the finding must show 5 GB, which proves the map's size is
        // preferred.
        latest.topFolders = {{"/home/user/Downloads", 4 * gigabyte, 1, ""}};
        scan.setLatestSession(latest);
        scan.scanTopFoundNodes()->setNodes({fileNode("/home/user/Downloads/big.iso", 4 * gigabyte),
                                            fileNode("/home/user/Movies/film.mkv", 1 * gigabyte)});
        DiskMapNode downloads("/home/user/Downloads", "Downloads", 5 * gigabyte,
                              FileNodeKind::directory, std::nullopt, {}, false, true);
        // The tree is applied under the id of the session stored above, so the map and the latest
        // session belong together. Calling homeSession() again here would produce another random
        // id.
        scan.applyDiskMapTree(std::make_shared<const DiskMapNode>(DiskMapNode(
                                  latest.rootPath, "user", latest.stats.discoveredBytes,
                                  FileNodeKind::directory, std::nullopt, {downloads}, false, true)),
                              nullptr, latest.id);
    }

    // Declaration order matters: scan refers into the view model, so viewModel must be initialized
    // first. Members are destroyed in reverse, so the presenter goes away before the view model
    // whose slices it was given.
    std::unique_ptr<ShellViewModel> viewModel;
    ScanSlice& scan;
    OverviewResultPresenter presenter;
};

TEST_F(OverviewResultPresenterTests, TheRunStateCardTellsEachStateWithItsSymbolColourAndLines) {
    using RunState = OverviewResultPresenter::RunState;
    const ColorScheme light = colorSchemeFor(false);
    struct Case {
        // Run just before the checks of its row. It changes the shared fixture, so a row starts
        // from whatever the rows above it left behind.
        std::function<void()> arrange;
        RunState state;
        QString title;
        QString symbol;
        QColor colour;
        QString message;
        QString rootLine;
    };
    // The order of these rows is part of the test. The first needs the untouched fixture, and the
    // limited-access row sets only a session, relying on the row before it having returned the
    // scan to idle. The scanning rows come last, with a session still stored, and so also show
    // that a running scan takes precedence over an older result. The failure text containing %@
    // must come through unchanged, not be treated as a format.
    const std::vector<Case> cases{
        {[] {}, RunState::idle, "Analysis Has Not Started Yet", "play.circle.fill",
         systemColor(SystemColor::primaryLabel, light),
         "Choose a source above and start analysis. The first results will appear right here.", ""},
        {[&] { setState(ScanState::Cancelled{homeProgress(1234, 5000)}); }, RunState::cancelled,
         "Analysis Was Stopped", "pause.circle.fill", systemColor(SystemColor::primaryLabel, light),
         "Stopped at 1,234 items · 1.5\u00a0GB", "Root: /home/user"},
        {[&] { setState(ScanState::Completed{homeSession()}); }, RunState::completed,
         "Analysis Completed", "checkmark.circle.fill", systemColor(SystemColor::green, light),
         "Scanned 48,213 items · 12\u00a0GB", "Root: /home/user"},
        {[&] { setState(ScanState::Failed{""}); }, RunState::failed, "Analysis Could Not Start",
         "exclamationmark.triangle.fill", systemColor(SystemColor::red, light), "", ""},
        {[&] { setState(ScanState::Failed{"Folder is gone: %@"}); }, RunState::failed,
         "Analysis Could Not Start", "exclamationmark.triangle.fill",
         systemColor(SystemColor::red, light), "Folder is gone: %@", ""},
        {[&] {
             // Clears the failure left by the previous row; with it still in place the stored
             // session would not be shown.
             scan.setScanState({});
             scan.setLatestSession(homeSession(0));
         },
         RunState::idleWithSession, "Latest Analysis Is Ready", "checkmark.circle.fill",
         systemColor(SystemColor::green, light),
         "Scanned 48,213 items · 12\u00a0GB discovered · inaccessible 0.", "Root: /home/user"},
        {[&] { scan.setLatestSession(homeSession(1)); }, RunState::idleWithLimitedAccess,
         "Latest Analysis Completed with Limited Access", "exclamationmark.triangle.fill",
         systemColor(SystemColor::orange, light),
         "Scanned 48,213 items · 12\u00a0GB discovered · inaccessible 1.", "Root: /home/user"},
        {[&] { setState(ScanState::Scanning{homeProgress(2500, std::nullopt)}); },
         RunState::scanning, "Analysis in Progress", "dot.radiowaves.left.and.right",
         systemColor(SystemColor::primaryLabel, light), "Scanned 2,500 items · 1.5\u00a0GB", ""},
        {[&] { setState(ScanState::Scanning{homeProgress(2500, 10'000)}); }, RunState::scanning,
         "Analysis in Progress", "dot.radiowaves.left.and.right",
         systemColor(SystemColor::primaryLabel, light),
         "Scanned 2,500 / 10,000 items · 1.5\u00a0GB", ""},
    };
    for (const Case& item : cases) {
        item.arrange();
        SCOPED_TRACE(item.title.toStdString());
        EXPECT_EQ(presenter.runState(), item.state);
        EXPECT_EQ(presenter.runStateTitle(), item.title);
        EXPECT_EQ(presenter.runStateSymbol(), item.symbol);
        EXPECT_EQ(presenter.runStateTitleColor(), item.colour);
        EXPECT_EQ(presenter.runStateMessage(), item.message);
        EXPECT_EQ(presenter.rootLineText(), item.rootLine);
        // Visibility has to agree with the text: an empty root line is hidden, as in the idle,
        // failed and scanning rows.
        EXPECT_EQ(presenter.showsRootLine(), !item.rootLine.isEmpty());
        EXPECT_EQ(presenter.showsRadar(), item.state == RunState::scanning);
    }
}

TEST_F(OverviewResultPresenterTests, TheHeadingNamesTheResultOnlyWhileASessionIsShown) {
    EXPECT_EQ(presenter.currentStateTitle(), "2. Current State");
    // The state is still idle here, so the stored session is the thing on show and the heading
    // changes.
    scan.setLatestSession(homeSession());
    EXPECT_EQ(presenter.currentStateTitle(), "Current Result");
    // A later run that ended without a result is shown alone, not under the older result.
    setState(ScanState::Failed{"x"});
    EXPECT_EQ(presenter.currentStateTitle(), "2. Current State");
    setState(ScanState::Cancelled{homeProgress(10, std::nullopt)});
    EXPECT_EQ(presenter.currentStateTitle(), "2. Current State");
}

TEST_F(OverviewResultPresenterTests,
       TheRadarTakesItsFractionFromTheLiveRuntimeAndItsCountFromTheState) {
    struct Case {
        std::optional<LiveScanRuntime> live;
        std::optional<double> fraction;
    };
    // The fraction is scanned over estimated, held between 0 and 1: 300 of 1200 gives 0.25, 5000
    // of 1200 would be about 4.17 and becomes 1, and -5 becomes 0. A missing runtime, a missing
    // estimate or an estimate of zero gives no fraction, which also avoids dividing by zero.
    const std::vector<Case> cases{
        {std::nullopt, std::nullopt},        {homeRuntime(300, std::nullopt), std::nullopt},
        {homeRuntime(300, 0), std::nullopt}, {homeRuntime(300, 1200), 0.25},
        {homeRuntime(5000, 1200), 1.0},      {homeRuntime(-5, 1200), 0.0},
    };
    // The state's own progress has no estimate: the message falls back whatever the runtime.
    setState(ScanState::Scanning{homeProgress(777, std::nullopt)});
    for (const Case& item : cases) {
        scan.setLiveScanRuntime(item.live);
        EXPECT_TRUE(presenter.radarIsActive());
        EXPECT_EQ(presenter.radarHasProgressFraction(), item.fraction.has_value());
        // With no fraction the value reads 0, the same as a real fraction of zero. Callers must
        // ask radarHasProgressFraction() to tell the two apart.
        EXPECT_DOUBLE_EQ(presenter.radarProgressFraction(), item.fraction.value_or(0));
        // The 777 comes from the scan state; the runtimes in the table carry 300, 5000 or -5 and
        // must not leak into this count.
        EXPECT_EQ(presenter.radarScannedItemsCount(), 777);
        EXPECT_EQ(presenter.runStateMessage(), "Scanned 777 items · 1.5\u00a0GB");
    }
    // The test does not clear the last runtime, so the radar has to stop because of the state
    // change.
    setState(ScanState::Completed{homeSession()});
    EXPECT_FALSE(presenter.radarIsActive());
}

TEST_F(OverviewResultPresenterTests,
       KeyMetricsAreLiveWhileARuntimeExistsElseOfTheSessionElseAbsent) {
    EXPECT_FALSE(presenter.showsKeyMetrics());
    EXPECT_EQ(presenter.metricCards()->rowCount(), 0);

    ScanSession shown = homeSession(37);
    // An end 30 seconds before the start, as a clock set back could cause. The duration must read
    // 0s rather than a negative time.
    shown.finishedAt = shown.startedAt.addingSeconds(-30);
    setState(ScanState::Completed{shown});
    // Built with the same helper and the fixture's locale instead of a fixed string, because the
    // date text depends on the environment.
    const std::string finished =
        abbreviatedDateShortTimeText(shown.finishedAt, localization.interfaceLocale());
    EXPECT_TRUE(presenter.showsKeyMetrics());
    EXPECT_EQ(presenter.keyMetricsTitle(), "Key Metrics");
    EXPECT_EQ(metricValues(*presenter.metricCards()),
              (QStringList{"latestScan=" + QString::fromStdString(finished), "scanned=48,213",
                           "discovered=12\u00a0GB", "inaccessible=37", "duration=0s"}));

    LiveScanRuntime live = homeRuntime(12'345, std::nullopt);
    // The state is still Completed, yet the runtime's figures replace the session's: inaccessible
    // goes from 37 to 3, and the latest-scan and duration cards give way to speed and elapsed. The
    // 1,234.5 items per second are rounded up to 1,235.
    scan.setLiveScanRuntime(live);
    EXPECT_EQ(metricValues(*presenter.metricCards()),
              (QStringList{"scanned=12,345", "discovered=1.5\u00a0GB", "speed=1,235 items/s",
                           "elapsed=10s", "inaccessible=3"}));
    QStringList titles;
    for (const OverviewMetricCard& card : presenter.metricCards()->cards())
        titles << card.title;
    EXPECT_EQ(titles, (QStringList{"Scanned", "Discovered", "Speed", "Elapsed", "Inaccessible"}));

    // No measured span (a fast scan's whole-second times, a runtime at its very start): no
    // speed rather than "0 items/s".
    for (const double offset : {0.0, -4.0}) {
        // An offset of -4 puts the last update before the start; elapsed is then held at 0s, and
        // the speed card is left out just as for a zero span.
        live.lastUpdatedAt = live.startedAt.addingSeconds(offset);
        scan.setLiveScanRuntime(live);
        EXPECT_EQ(metricValues(*presenter.metricCards()),
                  (QStringList{"scanned=12,345", "discovered=1.5\u00a0GB", "elapsed=0s",
                               "inaccessible=3"}))
            << offset;
    }
}

TEST_F(OverviewResultPresenterTests, FindingsTakeTheFirstBranchThatHolds) {
    using Branch = OverviewResultPresenter::FindingsBranch;
    // Nothing at all: the empty card.
    EXPECT_EQ(presenter.findingsBranch(), Branch::empty);
    EXPECT_TRUE(presenter.showsEmptyState());
    EXPECT_EQ(presenter.emptyTitle(), "Insights appear after analysis");

    // A first scan finds items: the lists.
    setState(ScanState::Scanning{homeProgress(10, std::nullopt)});
    // One found item is enough for the largest list; the recent list stays hidden because it is
    // fed from the preview nodes, which are still empty.
    scan.scanTopFoundNodes()->setNodes({fileNode("/home/user/a.bin", 3 * gigabyte)});
    EXPECT_EQ(presenter.findingsBranch(), Branch::lists);
    EXPECT_TRUE(presenter.showsLargestItems());
    EXPECT_FALSE(presenter.showsRecentItems());

    // While scanning after an earlier result, the insight is never taken.
    showLargeItemResult();
    EXPECT_EQ(presenter.findingsBranch(), Branch::lists);

    // Only the scan state changes here. The session, map and items stored during the scan are
    // enough for the insight once the scan is idle.
    scan.setScanState({});
    EXPECT_EQ(presenter.findingsBranch(), Branch::insight);
    EXPECT_TRUE(presenter.showsInsight());
    EXPECT_FALSE(presenter.showsLargestItems());

    // A later scan stopped or failed: neither the older result's insight nor the run's own
    // items, but the card that says the analysis did not finish.
    for (const ScanState& ended : {ScanState{ScanState::Cancelled{homeProgress(10, 20)}},
                                   ScanState{ScanState::Failed{"boom"}}}) {
        scan.setScanState(ended);
        EXPECT_EQ(presenter.findingsBranch(), Branch::empty);
        EXPECT_EQ(presenter.emptyTitle(), "No findings from an unfinished analysis");
        EXPECT_FALSE(presenter.showsLargestItems());
        // The older session and its items are still in the slice, so the findings must be withheld
        // because of the state and not for want of data.
        EXPECT_EQ(presenter.keyFindings()->rowCount(), 0);
    }
    // Back to idle, the insight branch is in force again, but the empty title can still be read.
    // It follows the scan state, not the branch, so the unfinished wording must not linger.
    scan.setScanState({});
    EXPECT_EQ(presenter.emptyTitle(), "Insights appear after analysis");

    // Post-processing with items visible keeps the insight; without them it shows the loading
    // card.
    scan.setIsScanPostProcessing(true);
    EXPECT_EQ(presenter.findingsBranch(), Branch::insight);
    // Removing the items while post-processing is still flagged takes the insight away, and
    // loading is chosen ahead of the empty card.
    scan.scanTopFoundNodes()->setNodes({});
    EXPECT_EQ(presenter.findingsBranch(), Branch::loading);
    EXPECT_EQ(presenter.loadingTitle(), "Preparing Latest Findings");

    // Folders count but no item is visible and no insight is built while scanning: the heading
    // alone.
    scan.setIsScanPostProcessing(false);
    setState(ScanState::Scanning{homeProgress(10, std::nullopt)});
    EXPECT_EQ(presenter.findingsBranch(), Branch::lists);
    EXPECT_FALSE(presenter.showsLargestItems());
    EXPECT_FALSE(presenter.showsRecentItems());
}

TEST_F(OverviewResultPresenterTests, VisibleItemListsShowTheFilteredNodesWithSizesAndDividers) {
    setState(ScanState::Scanning{homeProgress(10, std::nullopt)});
    // Four nodes go in and two come out. The [Summary] entry is dropped although it is by far the
    // largest, and the zero-byte entry is dropped too, so neither may reach the list.
    scan.scanTopFoundNodes()->setNodes({fileNode("/home/user/[Summary]", 200 * gigabyte),
                                        fileNode("/home/user/a.iso", 2 * gigabyte),
                                        fileNode("/home/user/empty", 0),
                                        fileNode("/home/user/b.zip", 1500 * megabyte)});
    scan.previewNodes()->setNodes({fileNode("/home/user/notes.txt", 1200)});
    const auto& largest = presenter.largestItems()->items();
    ASSERT_EQ(largest.size(), 2u);
    EXPECT_EQ(largest[0].name, "a.iso");
    EXPECT_EQ(largest[0].path, "/home/user/a.iso");
    EXPECT_EQ(largest[0].sizeText, "2\u00a0GB");
    // The last-row flag depends on the filtered list, so b.zip carries it and a.iso does not.
    EXPECT_FALSE(largest[0].isLast);
    EXPECT_TRUE(largest[1].isLast);
    ASSERT_EQ(presenter.recentItems()->items().size(), 1u);
    // 1,200 bytes show as 1 KB without a decimal, whereas 1,500 megabytes show as 1.5 GB: the
    // precision depends on the unit.
    EXPECT_EQ(presenter.recentItems()->items()[0].sizeText, "1\u00a0KB");
    EXPECT_TRUE(presenter.showsRecentItems());
}

TEST_F(OverviewResultPresenterTests, TheInsightPanelShowsItsTextsColoursDestinationsAndFindings) {
    showLargeItemResult();
    EXPECT_EQ(presenter.insightLabel(), "Primary Insight");
    EXPECT_EQ(presenter.insightTitle(), "A few heavy items dominate this result");
    // The heaviest item is named by its file name with its own 4 GB, not by its folder or that
    // folder's size.
    EXPECT_EQ(presenter.insightMessage(), "big.iso is the heaviest visible item at 4\u00a0GB.");
    EXPECT_EQ(presenter.insightSupportingText(), "Largest visible item: big.iso at 4\u00a0GB.");
    EXPECT_EQ(presenter.insightSystemImage(), "arrow.up.right.square.fill");
    const QColor blue = systemColor(SystemColor::blue, colorSchemeFor(false));
    EXPECT_EQ(presenter.insightTint(), blue);
    // Fill and stroke are the tint at two opacities, 0.12 and 0.24 in the light scheme. Dark mode
    // changes both the base blue and the opacities, to 0.16 and 0.34, so a cached light colour
    // would fail the checks after setDark().
    EXPECT_EQ(presenter.insightFillColor(), withOpacity(blue, 0.12));
    EXPECT_EQ(presenter.insightStrokeColor(), withOpacity(blue, 0.24));
    EXPECT_EQ(presenter.keyFindingsFillColor(), withOpacity(Qt::white, 0.22));
    presenter.setDark(true);
    const QColor darkBlue = systemColor(SystemColor::blue, colorSchemeFor(true));
    EXPECT_EQ(presenter.insightFillColor(), withOpacity(darkBlue, 0.16));
    EXPECT_EQ(presenter.insightStrokeColor(), withOpacity(darkBlue, 0.34));
    EXPECT_EQ(presenter.keyFindingsFillColor(), withOpacity(Qt::white, 0.12));

    const auto& buttons = presenter.destinations()->destinations();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], (OverviewDestinationButton{"largeFiles", "Open Large Files", true}));
    EXPECT_EQ(buttons[1], (OverviewDestinationButton{"diskMap", "Open Disk Map", false}));

    const auto& findings = presenter.keyFindings()->findings();
    ASSERT_EQ(findings.size(), 3u);
    EXPECT_EQ(findings[0].findingID, "folder-/home/user/Downloads");
    // The 5 GB is the map's size for Downloads; the session's own folder entry says 4 GB.
    EXPECT_EQ(findings[0].bytesText, "5\u00a0GB");
    EXPECT_EQ(findings[1].title, "big.iso");
    // The subtitle names the item's parent folder, taken from /home/user/Downloads/big.iso.
    EXPECT_EQ(findings[1].subtitle, "Heavy item in Downloads");
    EXPECT_EQ(findings[1].systemImage, "doc");
    EXPECT_EQ((std::vector<bool>{findings[0].isLast, findings[1].isLast, findings[2].isLast}),
              (std::vector<bool>{false, false, true}));
}

TEST_F(OverviewResultPresenterTests, TheDeveloperInsightLeadsToDevCleanupThenTheOtherViewsOnce) {
    showLargeItemResult();
    // A developer detection under a developer root: the developer rule; the large-files view it
    // also suggests stays a plain button.
    ScanSession latest = *scan.latestSession();
    // Copying the stored session keeps its id, the one the disk map was applied under, while the
    // new root path meets the developer rule.
    latest.rootPath = "/home/user/Library/Developer";
    scan.setLatestSession(latest);
    // The detections come from the dev-cleanup slice as it finds them.
    DevProfileDetection derivedData;
    derivedData.profile.id = DevProfileID::xcodeDerivedData;
    derivedData.profile.title = "Xcode DerivedData";
    // The detection reaches the presenter as a count of paths, here 2, not as the paths
    // themselves.
    derivedData.existingPaths = {"/a", "/b"};
    derivedData.estimatedBytes = 8 * gigabyte;
    viewModel->devCleanup()->setDevProfileDetections({derivedData});
    EXPECT_EQ(presenter.developerDetections(),
              (std::vector<OverviewDeveloperDetection>{
                  {"xcodeDerivedData", "Xcode DerivedData", 2, 8 * gigabyte}}));
    QStringList raw;
    // A trailing * marks the primary button, so the comparison checks order, uniqueness and which
    // button leads.
    for (const OverviewDestinationButton& button : presenter.destinations()->destinations())
        raw << button.rawValue + (button.isPrimary ? "*" : "");
    EXPECT_EQ(raw, (QStringList{"devCleanup*", "diskMap", "largeFiles"}));
    EXPECT_EQ(presenter.destinations()->destinations()[0].title, "Open Dev Cleanup");
}

TEST_F(OverviewResultPresenterTests, NextViewsStandInARowOnlyWhenTheRowFits) {
    QSignalSpy arranged(&presenter, &OverviewResultPresenter::nextViewsArrangementChanged);
    presenter.setNextViewsAvailableWidth(400);
    presenter.setNextViewsRowWidth(400);
    // A row exactly as wide as the space still fits; half a unit more breaks it into a column.
    EXPECT_TRUE(presenter.nextViewsInRow());
    presenter.setNextViewsRowWidth(400.5);
    EXPECT_FALSE(presenter.nextViewsInRow());
    // Three setter calls with new widths give three signals.
    EXPECT_EQ(arranged.count(), 3);
}

TEST_F(OverviewResultPresenterTests, MetricColumnsAreAtLeast180WideAndShareTheWidth) {
    struct Case {
        double width;
        int columns;
        double columnWidth;
    };
    // Columns are at least 180 wide with a gap of 10, and as many are used as fit. Two need 2 *
    // 180 + 10 = 370, so 369 still gives one. At 760, four need 750 and share what is left after
    // three gaps: (760 - 30) / 4 = 182.5. Below 180 there is still one column at the minimum
    // width, even at width 0, so the grid can be wider than the space.
    const Case cases[] = {{0, 1, 180},   {179, 1, 180},   {369, 1, 369},
                          {370, 2, 180}, {760, 4, 182.5}, {1130, 6, 180}};
    for (const Case& item : cases) {
        presenter.setMetricsGridWidth(item.width);
        EXPECT_EQ(presenter.metricsColumnCount(), item.columns) << item.width;
        EXPECT_DOUBLE_EQ(presenter.metricsColumnWidth(), item.columnWidth) << item.width;
    }
}

TEST_F(OverviewResultPresenterTests, OpeningADestinationAsksForATabOrLeavesForDevCleanup) {
    QSignalSpy requested(&presenter, &OverviewResultPresenter::workspaceSelectionRequested);
    // Start from a screen none of the calls leads to, so that an unwanted change of the selection
    // would show.
    viewModel->frame()->setSelectedDestination(SidebarDestination::storageCleanup);
    presenter.openDestination("diskMap");
    presenter.openDestination("largeFiles");
    presenter.openDestination("largest");
    // Three calls but two signals. The largeFiles destination is sent out as the tab id "largest",
    // while "largest" is itself not a destination id and is ignored.
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested[0][0].toString(), "diskMap");
    EXPECT_EQ(requested[1][0].toString(), "largest");
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::storageCleanup);
    // Dev cleanup is a screen of its own, so the frame's selection changes and no tab is
    // requested.
    presenter.openDestination("devCleanup");
    EXPECT_EQ(requested.count(), 2);
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::devCleanup);
}

TEST_F(OverviewResultPresenterTests, WarningsListTheLastFourByPositionUnderTheAccessBanner) {
    EXPECT_FALSE(presenter.showsWarnings());

    // Six texts, of which the first two fall away. Positions are counted from 0 within the rows
    // shown, and equal texts stay separate rows told apart by their position.
    scan.scanWarnings()->setTextsFromUtf8({"one", "two", "same", "same", "five", "six"});
    EXPECT_TRUE(presenter.showsWarnings());
    EXPECT_TRUE(presenter.showsWarningList());
    EXPECT_FALSE(presenter.showsAccessBanner());
    std::vector<std::pair<int, QString>> rows;
    for (const OverviewWarningRow& row : presenter.warnings()->warnings())
        rows.emplace_back(row.position, row.text);
    EXPECT_EQ(rows, (std::vector<std::pair<int, QString>>{
                        {0, "same"}, {1, "same"}, {2, "five"}, {3, "six"}}));
    EXPECT_EQ(presenter.warningsTitle(), "Warnings and Access");

    scan.scanWarnings()->setTextsFromUtf8({});
    // With no warning texts left, the inaccessible count alone must keep the section visible,
    // showing the banner without a list.
    scan.setLatestSession(homeSession(1234));
    EXPECT_TRUE(presenter.showsWarnings());
    EXPECT_FALSE(presenter.showsWarningList());
    EXPECT_EQ(presenter.accessBannerTitle(), "Some Paths Were Inaccessible");
    EXPECT_EQ(presenter.accessBannerMessage(),
              "Analysis found 1,234 inaccessible paths. Open Permissions if you want to retry "
              "with broader access.");
    // The live runtime's count takes over.
    scan.setLiveScanRuntime(homeRuntime(5, std::nullopt));
    // The runtime's 3 wins over the session's 1,234 although the state is still idle.
    EXPECT_TRUE(presenter.accessBannerMessage().startsWith("Analysis found 3 inaccessible"));
}

TEST_F(OverviewResultPresenterTests, PermissionsOpensThePermissionsScreenAndNothingElse) {
    viewModel->frame()->setSelectedDestination(SidebarDestination::storageCleanup);
    QSignalSpy requested(&presenter, &OverviewResultPresenter::workspaceSelectionRequested);
    presenter.openPermissions();
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::permissions);
    EXPECT_EQ(requested.count(), 0);
    EXPECT_EQ(presenter.permissionsButtonTitle(), "Permissions");
}

TEST_F(OverviewResultPresenterTests, AChangeOfTheInterfaceLanguageRewritesTheCounts) {
    setState(ScanState::Completed{homeSession()});
    EXPECT_EQ(presenter.runStateMessage(), "Scanned 48,213 items · 12\u00a0GB");
    viewModel->settings()->setAppLanguagePreference(AppLanguagePreference::de);
    // Lets events queued by the language change run before the texts are read again.
    QCoreApplication::processEvents();
    EXPECT_EQ(presenter.runStateMessage(), "Scanned 48.213 items · 12\u00a0GB");
    // Index 1 is the scanned card, since the latest-scan card comes first for a finished session.
    // Checking it as well shows that the model's stored values are rewritten, not just the
    // message.
    EXPECT_EQ(presenter.metricCards()->cards()[1].value, "48.213");
}

TEST(OverviewDestinationTitleTests, EachDestinationHasItsButtonTitle) {
    // The function takes its lookup as an argument, so a locally built one suffices and no view
    // model is needed.
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    EXPECT_EQ(destinationTitle(OverviewSuggestedDestination::diskMap, lookup), "Open Disk Map");
    EXPECT_EQ(destinationTitle(OverviewSuggestedDestination::largeFiles, lookup),
              "Open Large Files");
    EXPECT_EQ(destinationTitle(OverviewSuggestedDestination::devCleanup, lookup),
              "Open Dev Cleanup");
}

} // namespace
} // namespace kelvane
