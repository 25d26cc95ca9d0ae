/*
 * Checks the workspace presenter against a view model built for each test: a test changes the
 * scan, cleanup, duplicates, settings or onboarding slice, then reads the texts, flags and coach
 * mark that the presenter offers. The fixture connects the two once, so a slice change shows on
 * the next read with no refresh call. Two plain tests cover the tab names without a view model.
 * Step order matters inside a test, because the selected tab, the scan result and the active coach
 * mark carry over from one step to the next.
 */
#include "DomainModels/PermissionActionPlan.h"
#include "Kelvane/Cleanup/CleanupSlice.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/DesignSystem/DesignTokens.h"
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/DiskAnalysis/DiskMapTabPresenter.h"
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspacePresenter.h"
#include "Kelvane/DiskAnalysis/StorageCleanupWorkspaceTab.h"
#include "Kelvane/DuplicatesSlice/DuplicatesSlice.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/ByteCountFormatter.h"
#include "Support/DateTimeText.h"

#include <gtest/gtest.h>

#include <QTest>
#include <mutex>

namespace kelvane {
namespace {

using testing::RecordingScanner;
using testing::sessionOf;

using Tab = StorageCleanupWorkspacePresenter::Tab;
using WorkspaceVariant = StorageCleanupWorkspacePresenter::CoachMarkVariant;
using CoachMark = GuidedOnboardingCoachMarkID;
// The onboarding step behind the workspace tip. Once it is marked as seen the tip stays away, and
// both Next and finishing the tip mark it.
constexpr auto workflowStep = GuidedOnboardingStepID::storageCleanupWorkflow;

// Only the blocking flag varies between plans, so a different coach mark can come from nothing
// else in the plan.
PermissionActionPlan planWithStep(bool blocking) {
    return {PermissionWorkflowContext::scan,
            {PermissionActionStep(PermissionGrantMechanism::chooseFolder, "Home", "Choose it",
                                  {"/home/user"}, "/home/user", "Choose Folder", std::nullopt,
                                  std::nullopt, blocking)}};
}

class StorageCleanupWorkspaceTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The installed catalogues, so that a Russian interface reads the Russian texts.
    StorageCleanupWorkspaceTests() : ViewModelFixture(installedLocalizationCatalogue) {
        // Set before makeViewModel so that the view model is built around this recording scanner.
        // The menu test reads the started roots from the same object.
        adjustContainer = [this](AppContainer& container) { container.scanner = scanner; };
        viewModel = makeViewModel();
        // The presenter gets a plain pointer here, and the fixture keeps ownership of the view
        // model.
        testing::setSlices(presenter, viewModel.get());
        presenter.setLocalization(viewModel->localization());
    }

    ScanSlice& scan() { return *viewModel->scan(); }
    OnboardingSlice& onboarding() { return *viewModel->onboarding(); }
    // Goes through the slice on every call, so a check made after a change sees the current
    // onboarding state.
    const GuidedOnboardingSnapshot& snapshot() { return onboarding().guidedOnboardingSnapshot(); }

    // Sets the state directly without starting the scanner. The latest session is left as it was,
    // so an earlier result would still count.
    void setScanning() {
        scan().setScanState(ScanState{ScanState::Scanning{{"/home/user", 10, std::nullopt, 0}}});
    }
    // The session is stored before the state leaves Scanning. In the other order there would be a
    // moment with neither a running scan nor a result, and the last test, which needs that
    // condition to stay unchanged, would no longer check what it says.
    void finishScan(const std::string& root = "/home/user/Projects") {
        const ScanSession session = sessionOf(root);
        scan().setLatestSession(session);
        scan().setScanState(ScanState{ScanState::Completed{session}});
    }

    std::shared_ptr<RecordingScanner> scanner = std::make_shared<RecordingScanner>();
    std::unique_ptr<ShellViewModel> viewModel;
    // Declared after the view model, so it is destroyed first, while the slices it was given are
    // still alive.
    StorageCleanupWorkspacePresenter presenter;
};

// ---- Tabs

TEST(StorageCleanupWorkspaceTab, RawValuesAreStrictAndTheStoredTabIsReadLeniently) {
    // Each raw text is read twice: strictly, where a wrong case or a leading space gives no tab,
    // and leniently, where the same text falls back to the scan tab. "overview" is rejected too,
    // because Overview is only the title of the tab whose raw value is "scan".
    const std::vector<std::pair<std::string, std::optional<StorageCleanupWorkspaceTab>>> strict{
        {"scan", StorageCleanupWorkspaceTab::scan},
        {"diskMap", StorageCleanupWorkspaceTab::diskMap},
        {"largest", StorageCleanupWorkspaceTab::largest},
        {"", std::nullopt},
        {"Scan", std::nullopt},
        {"diskmap", std::nullopt},
        {"overview", std::nullopt},
        {" largest", std::nullopt},
    };
    for (const auto& [raw, tab] : strict) {
        EXPECT_EQ(fromRawValue<StorageCleanupWorkspaceTab>(raw), tab) << raw;
        EXPECT_EQ(selectedStorageCleanupWorkspaceTab(raw),
                  tab.value_or(StorageCleanupWorkspaceTab::scan))
            << raw;
    }
}

TEST(StorageCleanupWorkspaceTab, TitlesAndSubtitlesInPickerOrder) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    std::vector<std::string> titles;
    // Titles are collected in the order of allCases, so this also fixes the picker order:
    // reordering the enum's cases would break the comparison even with every title unchanged.
    for (const auto tab : allCases<StorageCleanupWorkspaceTab>())
        titles.push_back(storageCleanupWorkspaceTabTitle(tab, lookup));
    EXPECT_EQ(titles, (std::vector<std::string>{"Overview", "Disk Map", "Large Files"}));
    EXPECT_EQ(storageCleanupWorkspaceTabSubtitle(StorageCleanupWorkspaceTab::diskMap, lookup),
              "Inspect storage structure in treemap and sunburst before collecting cleanup "
              "targets.");
}

// Unknown stored texts must give the same rows as "scan". One presenter goes through all the
// cases, so each row also shows that the previous tab's settings are gone: from diskMap to
// largest, spacing returns from 10 to 14 and the focus header and status strip disappear.
TEST_F(StorageCleanupWorkspaceTests, EachTabShowsItsRowsAndSpacing) {
    struct Case {
        QString stored;
        Tab tab;
        qreal spacing;
        QString subheader;
        bool focusHeader, statusStrip, metricGrid, actionRow;
    };
    const QString guided =
        "Open Overview, run analysis and then continue to Disk Map or Large Files.";
    const QString largest = "Review the heaviest files and folders, then collect only what you "
                            "want to act on.";
    const std::vector<Case> cases{
        {"scan", Tab::scan, 14, guided, false, false, false, false},
        {"", Tab::scan, 14, guided, false, false, false, false},
        {"Scan", Tab::scan, 14, guided, false, false, false, false},
        {"overview", Tab::scan, 14, guided, false, false, false, false},
        {"diskMap", Tab::diskMap, 10, "", true, true, false, false},
        {"largest", Tab::largest, 14, largest, false, false, true, true},
    };
    for (const Case& expected : cases) {
        presenter.setSelectedTabRawValue(expected.stored);
        EXPECT_EQ(presenter.selectedTab(), expected.tab) << expected.stored.toStdString();
        EXPECT_EQ(presenter.stackSpacing(), expected.spacing);
        EXPECT_EQ(presenter.subheaderText(), expected.subheader);
        EXPECT_EQ(presenter.showsFocusHeader(), expected.focusHeader);
        EXPECT_EQ(presenter.showsStatusStrip(), expected.statusStrip);
        EXPECT_EQ(presenter.showsMetricGrid(), expected.metricGrid);
        EXPECT_EQ(presenter.showsActionRow(), expected.actionRow);
    }
}

TEST_F(StorageCleanupWorkspaceTests, ChoosingATabStoresAValidRawValue) {
    presenter.setSelectedTabRawValue("overview");
    // The unknown text already shows as the scan tab, so the choice does not change the visible
    // tab. It must still replace the stored text, which a shortcut for "same tab" would leave as
    // "overview".
    presenter.selectTabIndex(0);
    EXPECT_EQ(presenter.selectedTabRawValue(), "scan");
    presenter.selectTab("largest");
    EXPECT_EQ(presenter.selectedTabRawValue(), "largest");
    // Neither an unknown name nor an index beyond the tabs changes the tab.
    presenter.selectTab("Large");
    // With three tabs the valid indexes are 0 to 2, so 3 is the first one out of range.
    presenter.selectTabIndex(3);
    EXPECT_EQ(presenter.selectedTabRawValue(), "largest");
}

TEST_F(StorageCleanupWorkspaceTests, AWideLayoutIsUsedOnlyWhenItFits) {
    presenter.setAvailableWidth(700);
    // An exact fit counts as fitting: 700 in 700 is wide, while 700.5 in 700 is not. The header
    // and the action row are compared separately with the same available width, so one may be wide
    // while the other is not.
    presenter.setWideHeaderImplicitWidth(700);
    presenter.setWideActionRowImplicitWidth(700.5);
    EXPECT_TRUE(presenter.usesWideHeader());
    EXPECT_FALSE(presenter.usesWideActionRow());
    // Only the available width changes, and the header's answer follows without its own width
    // being set again.
    presenter.setAvailableWidth(699);
    EXPECT_FALSE(presenter.usesWideHeader());
}

// ---- Scan controls and figures

TEST_F(StorageCleanupWorkspaceTests, FiguresWithoutAScanAndAfterOne) {
    // Expected texts are formatted with the view model's own locale, so they match the presenter's
    // whatever separators and units that locale uses.
    const InterfaceLocale locale = viewModel->localization()->lookup().interfaceLocale();
    EXPECT_EQ(presenter.latestText(), "Latest: n/a");
    EXPECT_EQ(presenter.discoveredText(),
              "Discovered: " + QString::fromStdString(fileByteCountFormatter(0, locale)));
    EXPECT_EQ(presenter.scannedItemsText(), "0");
    EXPECT_EQ(presenter.collectorText(), "Collector: 0");

    finishScan();
    const std::string finished = abbreviatedDateShortTimeText(Date(763'637'495), locale);
    EXPECT_EQ(presenter.latestText().toStdString(), "Latest: " + finished);
    EXPECT_EQ(presenter.latestFinishTimeText().toStdString(), finished);
    EXPECT_EQ(presenter.scannedItemsText(), "48,213");
    EXPECT_EQ(presenter.discoveredBytesText().toStdString(),
              fileByteCountFormatter(12'000'000'000, locale));

    // The removal lowers the figure from 12,000,000,000 to 10,000,000,000 bytes.
    scan().removeCleanedItems({{"/home/user/Projects/build", 2'000'000'000}});
    EXPECT_EQ(presenter.discoveredBytesText().toStdString(),
              fileByteCountFormatter(10'000'000'000, locale))
        << "what a cleanup took is no longer discovered";
    // Restoring passes only the path, so the 2,000,000,000 bytes to add back must come from what
    // the slice already holds.
    scan().restoreCleanedItems({"/home/user/Projects/build"});
    EXPECT_EQ(presenter.discoveredBytesText().toStdString(),
              fileByteCountFormatter(12'000'000'000, locale));
}

TEST_F(StorageCleanupWorkspaceTests, TheCollectorFiguresAndItsPillOnLargeFilesOnly) {
    presenter.setSelectedTabRawValue("largest");
    // The tab is right but the collector is still empty, so there is no pill yet.
    EXPECT_FALSE(presenter.showsBridgePill());
    std::vector<FileNode> nodes(1'200);
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        // A random id and a numbered path keep the 1,200 nodes distinct, so the expected count
        // does not depend on how equal entries are treated.
        nodes[index].id = UUID::random();
        nodes[index].path = "/home/user/f" + std::to_string(index);
        // One node has a negative size. The expected total leaves it out, 1,199 × 1,000,000 =
        // 1,199,000,000 bytes, while the count still includes it and reads 1,200.
        nodes[index].sizeInBytes = index == 0 ? -5 : 1'000'000;
    }
    viewModel->cleanup()->collectorNodes()->setNodes(nodes);
    const QString bytes = QString::fromStdString(fileByteCountFormatter(
        1'199'000'000, viewModel->localization()->lookup().interfaceLocale()));
    EXPECT_TRUE(presenter.showsBridgePill());
    EXPECT_EQ(presenter.bridgePillText(), "Collector ready: 1,200 · " + bytes);
    EXPECT_EQ(presenter.collectorMetricText(), "1,200 · " + bytes);
    EXPECT_EQ(presenter.collectorText(), "Collector: 1,200");
    // The collector is still full here, so it is the tab alone that hides the pill.
    presenter.setSelectedTabRawValue("diskMap");
    EXPECT_FALSE(presenter.showsBridgePill());
}

TEST_F(StorageCleanupWorkspaceTests, ThePillOnlyTellsRunningFromIdle) {
    setScanning();
    EXPECT_EQ(presenter.scanStatePillText(), "Scan is running…");
    EXPECT_EQ(presenter.scanStatePillTextColor(),
              systemColor(SystemColor::orange, ColorScheme::light));
    // Cancelled, failed, completed and default states all read as idle in the same colour. The
    // failure's message does not reach the pill.
    for (const ScanState& state :
         {ScanState{ScanState::Cancelled{}}, ScanState{ScanState::Failed{"disk gone"}},
          ScanState{ScanState::Completed{sessionOf("/")}}, ScanState{}}) {
        scan().setScanState(state);
        EXPECT_EQ(presenter.scanStatePillText(), "Scan is idle");
        EXPECT_EQ(presenter.scanStatePillTextColor(),
                  systemColor(SystemColor::secondaryLabel, ColorScheme::light));
    }
}

TEST_F(StorageCleanupWorkspaceTests, TheMenuStartsItsScansAndCancelStopsThem) {
    presenter.runSystemScan();
    // The scanner is reached asynchronously, so the test runs the event loop until a root is
    // recorded. It asserts rather than expects, because the next line indexes the list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->roots().size() == 1; }));
    EXPECT_EQ(scanner->roots()[0], "/");
    EXPECT_TRUE(presenter.isScanning());
    // The menu is disabled while a scan runs.
    presenter.runHomeScan();
    // Cancelling clears the scanning flag at once, with no wait, so the next scan can be started
    // straight away. The call just before must have added no root: the later checks expect home at
    // index 1 and the developer folder at index 2.
    presenter.cancelScan();
    EXPECT_FALSE(presenter.isScanning());
    presenter.runHomeScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->roots().size() == 2; }));
    EXPECT_EQ(scanner->roots()[1], home.path());
    presenter.cancelScan();
    presenter.runDeveloperScan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->roots().size() == 3; }));
    EXPECT_EQ(scanner->roots()[2], home.path() + "/Library/Developer");
    presenter.cancelScan();
}

// ---- The open-disk-map request

TEST_F(StorageCleanupWorkspaceTests, APendingRequestIsHandledOnAppearAndNewOnesAsTheyCome) {
    presenter.setSelectedTabRawValue("largest");
    DuplicatesSlice& duplicates = *viewModel->duplicates();
    // The request arrives before the presenter has appeared, so it stays pending and the tab does
    // not move.
    duplicates.setDuplicateReviewOpenDiskMapRequestID(UUID::random());
    EXPECT_EQ(presenter.selectedTab(), Tab::largest);

    presenter.appeared();
    EXPECT_EQ(presenter.selectedTab(), Tab::diskMap);
    // Handling a request also clears it. If the id remained, the next appearance would pull the
    // user back to the map again.
    EXPECT_FALSE(duplicates.duplicateReviewOpenDiskMapRequestID());

    // Leaves the map first, so that the second switch is visible. This time no appeared() call is
    // needed, since the presenter is already listening.
    presenter.selectTab("largest");
    duplicates.setDuplicateReviewOpenDiskMapRequestID(UUID::random());
    EXPECT_EQ(presenter.selectedTabRawValue(), "diskMap");
    EXPECT_FALSE(duplicates.duplicateReviewOpenDiskMapRequestID());
}

// ---- Coach mark

TEST_F(StorageCleanupWorkspaceTests, TheCoachMarkShowsOnlyWhenItMay) {
    // The starting point for the checks below: no plan, no result, no running scan and the step
    // not yet seen. Each condition is then changed and undone, so that one cause at a time hides
    // the tip.
    EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::tabs);
    ASSERT_NE(presenter.coachMarkTip(), nullptr);

    onboarding().setTipsEnabled(false);
    EXPECT_EQ(presenter.coachMarkTip(), nullptr);
    onboarding().setTipsEnabled(true);

    setScanning();
    EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::none);
    scan().setScanState(ScanState{});

    // A coach mark active elsewhere keeps this one back, while the workspace's own mark does not.
    onboarding().setActiveCoachMark(CoachMark::sidebarDiskAnalysis);
    EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::none);
    onboarding().setActiveCoachMark(CoachMark::diskAnalysisTabs);
    EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::tabs);

    onboarding().markOnboardingStepSeen(workflowStep);
    EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::none);
}

// The rows fix the precedence. A blocking plan matters only on the scan tab, where an unknown text
// also lands. A plan that does not block falls through to the tabs tip. On the map tab a result
// gives mapReady even though the blocking plan is still set.
TEST_F(StorageCleanupWorkspaceTests, TheVariantFollowsAccessResultAndTab) {
    struct Case {
        std::optional<bool> blockingPlan;
        bool result;
        QString tab;
        WorkspaceVariant variant;
        QString anchor;
    };
    const std::vector<Case> cases{
        {true, false, "scan", WorkspaceVariant::access, "scanPermissionAction"},
        {true, false, "bogus", WorkspaceVariant::access, "scanPermissionAction"},
        {true, false, "diskMap", WorkspaceVariant::tabs, "diskAnalysisTabs"},
        {false, false, "scan", WorkspaceVariant::tabs, "diskAnalysisTabs"},
        {true, true, "diskMap", WorkspaceVariant::mapReady, "diskMapInspect"},
    };
    for (const Case& expected : cases) {
        viewModel->settings()->setScanPermissionActionPlan(
            expected.blockingPlan ? std::optional(planWithStep(*expected.blockingPlan))
                                  : std::nullopt);
        // Only the session is set and the scan state is never moved to Completed, so the variant
        // must depend on the stored result. Plan, session and tab are all set again for each row,
        // so nothing leaks from the row before.
        scan().setLatestSession(expected.result ? std::optional(sessionOf("/home/user"))
                                                : std::nullopt);
        presenter.setSelectedTabRawValue(expected.tab);
        EXPECT_EQ(presenter.coachMarkVariant(), expected.variant) << expected.tab.toStdString();
        // Asserted before the tip is dereferenced below, as a missing tip is a null pointer.
        ASSERT_NE(presenter.coachMarkTip(), nullptr);
        EXPECT_EQ(presenter.coachMarkTip()->anchorID(), expected.anchor);
        // Each is a tour of one tip.
        EXPECT_EQ(presenter.coachMarkTip()->progressText(), "");
        // Next only where another tip follows.
        EXPECT_EQ(presenter.coachMarkTip()->next() != nullptr,
                  expected.variant == WorkspaceVariant::tabs);
        EXPECT_EQ(presenter.coachMarkTip()->done() != nullptr,
                  expected.variant != WorkspaceVariant::tabs);
    }
}

TEST_F(StorageCleanupWorkspaceTests, TheTipToRunAFirstAnalysisIsGoneOnceAResultExists) {
    // With a result there is nothing left to advise on the scan and largest tabs. The map tab
    // still has its own tip, because its text is about reading that result.
    finishScan();
    for (const QString tab : {"scan", "largest"}) {
        presenter.setSelectedTabRawValue(tab);
        EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::none) << tab.toStdString();
        EXPECT_EQ(presenter.coachMarkTip(), nullptr);
    }
    presenter.setSelectedTabRawValue("diskMap");
    EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::mapReady);
}

TEST_F(StorageCleanupWorkspaceTests, TheTextsInEnglishAndRussianAndTheRootNamed) {
    presenter.setSelectedTabRawValue("diskMap");
    struct Case {
        std::string root;
        QString body;
    };
    // Set before any body is read, since the wording about where details appear depends on this
    // width.
    presenter.setAvailableWidth(1200);
    const QString rest = " is already scanned. Click large segments to see what uses space; "
                         "details appear on the right. Double-click a folder to go deeper.";
    // The name is the last part of the root with a trailing slash ignored, so
    // "/home/user/Projects/" gives "Projects", while the bare root keeps "/".
    for (const Case& expected : std::vector<Case>{{"/home/user/Projects/", "Projects" + rest},
                                                  {"/", "/" + rest},
                                                  {"", "the scan result" + rest}}) {
        finishScan(expected.root);
        EXPECT_EQ(presenter.coachMarkTip()->title(), "Review the map result");
        EXPECT_EQ(presenter.coachMarkTip()->body(), expected.body);
    }
    // A tab narrower than the map and its details side by side puts the details under the map.
    presenter.setAvailableWidth(diskMapCompactBreakpoint - 1);
    EXPECT_EQ(presenter.coachMarkTip()->body(),
              "the scan result is already scanned. Click large segments to see what uses space; "
              "details appear below the map. Double-click a folder to go deeper.");
    // The breakpoint itself already counts as wide; one less is compact. The text changes with the
    // width alone, without a new scan.
    presenter.setAvailableWidth(diskMapCompactBreakpoint);
    EXPECT_EQ(presenter.coachMarkTip()->body(), "the scan result" + rest);

    localization.applyInterfaceLanguage("ru");
    // Result, scan state and tab are all put back, because the stored result would otherwise keep
    // the tabs tip from returning. The language changes on the live presenter, which is not
    // rebuilt.
    scan().setLatestSession(std::nullopt);
    scan().setScanState(ScanState{});
    presenter.setSelectedTabRawValue("scan");
    EXPECT_EQ(presenter.coachMarkTip()->title(), QStringLiteral("Начните с «Обзора»"));
    EXPECT_EQ(presenter.coachMarkTip()->body(),
              QStringLiteral("Вы на вкладке «Обзор»: выберите источник и запустите анализ здесь. "
                             "«Карта диска» и «Большие файлы» полезны, когда есть результат "
                             "сканирования."));
    // The blocking plan turns the tabs tip into the access tip while the tab stays the same.
    viewModel->settings()->setScanPermissionActionPlan(planWithStep(true));
    EXPECT_EQ(presenter.coachMarkTip()->title(), QStringLiteral("Сначала выдайте доступ к папке"));
}

TEST_F(StorageCleanupWorkspaceTests, NextGoesToOverviewAndHandsOverToTheSourceTipWithoutAResult) {
    presenter.setSelectedTabRawValue("largest");
    // One call does three things: it selects the scan tab, marks the step as seen and, as there is
    // no result, activates the source tip.
    presenter.advanceCoachMark();
    EXPECT_EQ(presenter.selectedTabRawValue(), "scan");
    EXPECT_TRUE(snapshot().seenStepIDs.contains(workflowStep));
    EXPECT_EQ(snapshot().activeCoachMarkID, CoachMark::scanSource);
    EXPECT_EQ(presenter.coachMarkVariant(), WorkspaceVariant::none);

    // Puts the step back to unseen and clears the active mark, so the second pass differs from the
    // first by its finished scan. With a result, Next hands over to no other tip.
    onboarding().setGuidedOnboardingSnapshot(GuidedOnboardingSnapshot::makeDefault(now));
    finishScan();
    presenter.advanceCoachMark();
    EXPECT_EQ(snapshot().activeCoachMarkID, std::nullopt);
}

TEST_F(StorageCleanupWorkspaceTests, SkipDoneAndCloseFinishTheStep) {
    presenter.setSelectedTabRawValue("largest");
    // Activated first, so that the empty active mark below shows it was cleared and not merely
    // never set.
    onboarding().setActiveCoachMark(CoachMark::diskAnalysisTabs);
    presenter.finishCoachMark();
    EXPECT_TRUE(snapshot().seenStepIDs.contains(workflowStep));
    EXPECT_EQ(snapshot().activeCoachMarkID, std::nullopt);
    // Unlike Next, finishing leaves the user on the tab they were on.
    EXPECT_EQ(presenter.selectedTabRawValue(), "largest");
}

TEST_F(StorageCleanupWorkspaceTests, TheFirstScanTipsGoOnceAScanRunsOrAResultExists) {
    onboarding().setActiveCoachMark(CoachMark::scanSource);
    // Appearing with no scan and no result leaves the first-scan tip alone.
    presenter.appeared();
    EXPECT_EQ(snapshot().activeCoachMarkID, CoachMark::scanSource);

    // The condition for first-scan tips turns from true to false here, and that change clears the
    // active mark.
    setScanning();
    EXPECT_EQ(snapshot().activeCoachMarkID, std::nullopt);

    onboarding().setActiveCoachMark(CoachMark::scanStart);
    finishScan();
    EXPECT_EQ(snapshot().activeCoachMarkID, CoachMark::scanStart)
        << "the flag stayed false from scanning to a result";

    // Appearing checks the current condition and does not wait for a change, so the leftover mark
    // is cleared now.
    presenter.appeared();
    EXPECT_EQ(snapshot().activeCoachMarkID, std::nullopt);

    // Under the same condition this mark survives: the clearing applies to the first-scan tips,
    // and the map's tip needs a result.
    onboarding().setActiveCoachMark(CoachMark::diskMapInspect);
    presenter.appeared();
    EXPECT_EQ(snapshot().activeCoachMarkID, CoachMark::diskMapInspect);
}

} // namespace
} // namespace kelvane
