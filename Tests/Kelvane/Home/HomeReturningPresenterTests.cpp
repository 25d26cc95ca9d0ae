/*
 * Runs the returning dashboard and its status card against a real view model, with a recording
 * scanner in place of the usual one. Tests change the scan, warning and profile state through the
 * slices, then read what the presenters publish. Button presses go through perform with an action
 * name, and their effect is checked from outside: the selected destination, the stored tab, the
 * root the scanner was asked for, or the feedback banner. Both presenters act through one shared
 * dashboard presenter, so a source selected there decides what they start.
 */
#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/Home/HomeReturningPresenter.h"
#include "Kelvane/Home/HomeScanStatusCardPresenter.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "Support/RawEnum.h"

#include <gtest/gtest.h>

#include <QTest>
#include <memory>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::RecordingScanner;
using testing::sessionOf;

/// The returning dashboard and its status card on a view model of their own, with the Home
/// screen's presenter they act through.
class HomeReturningPresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    HomeReturningPresenterTests() {
        // Has to be set before makeViewModel, which builds the container this hook changes. The
        // scanner member is already created at this point, because default member initialisers run
        // before the constructor body.
        adjustContainer = [this](AppContainer& container) { container.scanner = scanner; };
        viewModel = makeViewModel();
        dashboard.setLocalization(viewModel->localization());
        testing::setSlices(dashboard, viewModel.get());
        // The returning dashboard and the status card get the same dashboard object, so a banner
        // or a source set on it is seen by both.
        returning.setHome(&dashboard);
        testing::setSlices(returning, viewModel.get());
        returning.setLocalization(viewModel->localization());
        statusCard.setHome(&dashboard);
        testing::setSlices(statusCard, viewModel.get());
        statusCard.setLocalization(viewModel->localization());
    }

    ScanSlice& scan() { return *viewModel->scan(); }
    std::string homePath() const { return home.path(); }
    // Puts a result in place with the given number of inaccessible items, then resets the scan
    // state to idle so that no status card from an earlier state remains. A count above zero is
    // what gives the tests open skips and findings; zero gives a plain result.
    void restoreSession(std::int64_t inaccessible) {
        ScanSession session = sessionOf(homePath());
        session.stats.inaccessibleItemsCount = inaccessible;
        scan().setLatestSession(session);
        scan().setScanState(ScanState{});
    }
    void setScanning() {
        scan().setScanState(ScanState{ScanState::Scanning{{homePath(), 10, std::nullopt, 0}}});
    }
    SidebarDestination destination() { return viewModel->frame()->selectedDestination(); }
    // Reads the tab from the settings and not from a presenter, which shows that the choice was
    // really stored for the disk analysis screen.
    std::optional<std::string> storedTab() const {
        return settings->stringForKey(std::string(HomeDashboardPresenter::diskAnalysisTabKey));
    }
    // Waits while events are processed until the latest recorded root is the expected one, and
    // returns false if the time runs out. The emptiness check comes first because back() on an
    // empty vector is undefined. Just the last root counts, so earlier scans do not disturb the
    // result.
    bool scannerWasAskedFor(const std::string& root) {
        return QTest::qWaitFor([&] {
            const std::vector<std::string> roots = scanner->roots();
            return !roots.empty() && roots.back() == root;
        });
    }

    static std::vector<QString> titles(const HomeActionButtonListModel& model) {
        std::vector<QString> result;
        for (const HomeActionButton& button : model.buttons())
            result.push_back(button.title);
        return result;
    }

    std::shared_ptr<RecordingScanner> scanner = std::make_shared<RecordingScanner>();
    // Members are destroyed in reverse order: the status card and the returning presenter go
    // before the dashboard they point to, and all three before the view model whose slices they
    // use.
    std::unique_ptr<ShellViewModel> viewModel;
    HomeDashboardPresenter dashboard;
    HomeReturningPresenter returning;
    HomeScanStatusCardPresenter statusCard;
};

TEST_F(HomeReturningPresenterTests, SectionsFollowTheSessionTheScanAndTheWarnings) {
    EXPECT_EQ(returning.sections(), (QStringList{"header", "emptyHero", "scanSources"}));

    restoreSession(0);
    EXPECT_EQ(returning.sections(),
              (QStringList{"header", "latestResult", "nextStep", "quickActions"}));

    // A single warning is enough to bring the attention section, which goes between the latest
    // result and the next step. Its highlight carries the number of warnings and its message the
    // warning text.
    scan().scanWarnings()->setTexts({"Skipped /proc"});
    EXPECT_EQ(returning.sections(),
              (QStringList{"header", "latestResult", "attention", "nextStep", "quickActions"}));
    EXPECT_EQ(returning.attentionTitle(), "Scan warnings need review");
    EXPECT_EQ(returning.attentionMessage(), "Skipped /proc");
    EXPECT_EQ(returning.attentionHighlights(), QStringList{"Warnings 1"});
    // Every reason for the card is a coverage finding, so it offers Permissions.
    EXPECT_TRUE(returning.showsOpenPermissions());

    // A failed scan adds its status card under the header even though the earlier session is still
    // displayed.
    scan().setScanState(ScanState{ScanState::Failed{"Scan could not start."}});
    EXPECT_EQ(returning.sections().at(1), "scanStatus");
}

TEST_F(HomeReturningPresenterTests, LatestResultShowsTheSessionsFiguresAndRoot) {
    restoreSession(0);
    // Title and value are compared in pairs and in order. The duration of 1m 35s is a session of
    // 95 seconds, again with a non-breaking space between the parts.
    std::vector<std::pair<QString, QString>> metrics;
    for (const HomeResultMetric& metric : returning.resultMetrics()->metrics())
        metrics.emplace_back(metric.title, metric.value);
    EXPECT_EQ(metrics, (std::vector<std::pair<QString, QString>>{{"Scanned", "48,213"},
                                                                 {"Discovered", "12\u00a0GB"},
                                                                 {"Duration", "1m\u00a035s"}}));
    EXPECT_EQ(returning.rootLineText(), QString::fromStdString("Root: " + homePath()));
    EXPECT_FALSE(returning.latestResultStatus().isEmpty());
}

// A system scan stopped after a complete home scan: the latest result keeps its own figures and
// says that a later scan was stopped, and the later run's warnings stay off its cards.
TEST_F(HomeReturningPresenterTests, ALaterScanThatEndedWithoutAResultLendsItNothing) {
    // One inaccessible item gives the attention card a highlight of the result's own. That makes
    // the list saved below a useful baseline to compare with once the later scan has ended.
    restoreSession(1);
    EXPECT_EQ(returning.latestResultMessage(),
              "Your most recent local disk analysis is ready to resume.");
    const QStringList resultOnly = returning.attentionHighlights();

    // The later scan has another root and much larger figures than the session, so anything taken
    // from it by mistake would be visible. The message names this root, while the first metric
    // must still read 48,213.
    scan().setScanState(ScanState{ScanState::Cancelled{{"/", 1'061'000, std::nullopt, 9}}});
    // Twelve equal warnings, so that a leak into the card would appear as "Warnings 12".
    scan().scanWarnings()->setTexts(std::vector<QString>(12, QStringLiteral("Skipped /proc")));
    EXPECT_EQ(returning.latestResultMessage(), "A later scan of / was stopped before it finished: "
                                               "this is the last complete result.");
    EXPECT_EQ(returning.attentionHighlights(), resultOnly);
    EXPECT_FALSE(returning.attentionHighlights().contains("Warnings 12"));
    std::vector<QString> values;
    for (const HomeResultMetric& metric : returning.resultMetrics()->metrics())
        values.push_back(metric.value);
    EXPECT_EQ(values.front(), "48,213");

    // A failed state carries a text and no root, so this message cannot name what was scanned,
    // unlike the one for a stopped scan.
    scan().setScanState(ScanState{ScanState::Failed{"boom"}});
    EXPECT_EQ(returning.latestResultMessage(),
              "A later scan could not finish: this is the last complete result.");
    // A scan still running keeps its warnings on its own status card too.
    setScanning();
    EXPECT_EQ(returning.attentionHighlights(), resultOnly);
}

TEST_F(HomeReturningPresenterTests, NextStepOffersReviewAccessForOpenSkipsAndOpensTheDiskMap) {
    restoreSession(37);
    EXPECT_EQ(titles(*returning.nextStepButtons()),
              (std::vector<QString>{"Continue in Disk Analysis", "Review Access"}));
    EXPECT_EQ(returning.nextStepTitle(), "Continue with the latest analysis");

    // The action name published with a button is passed back to perform, which checks that the two
    // sides agree on the names and not just that the titles are right.
    returning.perform(returning.nextStepButtons()->buttons()[1].actionName);
    EXPECT_EQ(destination(), SidebarDestination::permissions);

    returning.perform(returning.nextStepButtons()->buttons()[0].actionName);
    EXPECT_EQ(destination(), SidebarDestination::storageCleanup);
    EXPECT_EQ(storedTab(), "diskMap");

    // With no inaccessible items the second button changes from Review Access to Disk Map.
    restoreSession(0);
    EXPECT_EQ(titles(*returning.nextStepButtons()),
              (std::vector<QString>{"Continue in Disk Analysis", "Disk Map"}));
    // The previous step already ended on storage cleanup. Going home first makes the next check
    // depend on the button really navigating.
    viewModel->frame()->setSelectedDestination(SidebarDestination::home);
    returning.perform(returning.nextStepButtons()->buttons()[1].actionName);
    EXPECT_EQ(destination(), SidebarDestination::storageCleanup);
}

TEST_F(HomeReturningPresenterTests, FreshScanMenuListsItsSourcesInOrderAndStartsTheChosenOne) {
    restoreSession(0);
    // The menu has an order of its own: the custom folder comes before the system volume, while
    // the general list of sources has them the other way round.
    EXPECT_EQ(titles(*returning.freshScanSources()),
              (std::vector<QString>{"Home Folder", "Developer Folder", "Custom Folder",
                                    "System Volume"}));
    EXPECT_TRUE(returning.isFreshScanMenuEnabled());

    // An older banner is put up first, so the title check further down proves that starting a scan
    // replaces it.
    dashboard.showActionFeedback(KLFeedbackTone::error, "Old", "Old banner");
    // Starting from the menu also changes the selection: the chosen source becomes the dashboard's
    // selected one and is written to the settings before the scan is checked.
    returning.startFreshScan("developer");
    EXPECT_EQ(dashboard.selectedScanSourceRawValue(), "developer");
    EXPECT_EQ(settings->stringForKey(std::string(HomeDashboardPresenter::selectedSourceKey)),
              "developer");
    EXPECT_TRUE(scannerWasAskedFor(homePath() + "/Library/Developer"));
    ASSERT_TRUE(dashboard.actionFeedback().has_value());
    EXPECT_EQ(dashboard.actionFeedback()->title, "Developer scan started");
    // The scan just started is still running, and the menu stays disabled meanwhile.
    EXPECT_FALSE(returning.isFreshScanMenuEnabled());
}

TEST_F(HomeReturningPresenterTests, EmptyHeroStartsTheSelectedSourceOrBringsBackTheGuidedStart) {
    // Dismissed first, so that the guided start has something to bring back at the end of the
    // test.
    dashboard.setFirstRunWelcomeDismissed(true);
    dashboard.selectScanSource("system");
    EXPECT_EQ(titles(*returning.emptyHeroButtons()),
              (std::vector<QString>{"Start System Volume Scan", "Show Guided Start"}));

    // The action name says nothing about the source. The system volume selected above decides that
    // the scanner is asked for "/".
    returning.perform("startSelectedScan");
    EXPECT_TRUE(scannerWasAskedFor("/"));
    EXPECT_EQ(returning.emptyHeroButtons()->buttons()[0].title, "Scanning…");
    EXPECT_FALSE(returning.emptyHeroButtons()->buttons()[0].isEnabled);
    // Starting the scan must have left a banner, otherwise the check that the guided start clears
    // it would prove nothing.
    ASSERT_TRUE(dashboard.actionFeedback().has_value());

    returning.perform("showGuidedStart");
    EXPECT_FALSE(dashboard.hasDismissedFirstRunWelcome());
    EXPECT_FALSE(dashboard.actionFeedback().has_value());
}

TEST_F(HomeReturningPresenterTests, QuickActionsEnableReportsWithASessionAndOpenTheirDestination) {
    // Reads the tiles anew on each call, so the same lambda serves before and after the session is
    // restored.
    const auto tiles = [this] {
        std::vector<std::pair<QString, bool>> shown;
        for (const HomeQuickActionTile& tile : returning.quickActions()->tiles())
            shown.emplace_back(tile.destination, tile.isEnabled);
        return shown;
    };
    using Tiles = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(tiles(), (Tiles{{"appUninstaller", true}, {"devCleanup", true}, {"reports", false}}));
    // The session enables Reports, and its three inaccessible items add Permissions as the last
    // tile.
    restoreSession(3);
    EXPECT_EQ(tiles(), (Tiles{{"appUninstaller", true},
                              {"devCleanup", true},
                              {"reports", true},
                              {"permissions", true}}));
    returning.openDestination("reports");
    EXPECT_EQ(destination(), SidebarDestination::reports);
}

TEST_F(HomeReturningPresenterTests, DetectedProfilesBringTheirCardAndLeaveTheShortcuts) {
    restoreSession(0);
    // Profiles come through the cleanup slice and not the scan slice, so this also shows that the
    // presenter follows a second source of changes.
    viewModel->devCleanup()->detectedProfiles()->setTexts({"Node modules", "Docker"});
    EXPECT_EQ(returning.sections(),
              (QStringList{"header", "latestResult", "nextStep", "devCleanup", "quickActions"}));
    EXPECT_EQ(returning.devCleanupSummary(),
              "2 detected cleanup profiles are ready: Node modules, Docker");
    for (const HomeQuickActionTile& tile : returning.quickActions()->tiles())
        EXPECT_NE(tile.destination, "devCleanup");
    // The shortcut tile is gone but the destination still opens, as the cleanup card needs it to.
    returning.openDestination("devCleanup");
    EXPECT_EQ(destination(), SidebarDestination::devCleanup);
}

TEST_F(HomeReturningPresenterTests, StatusCardShowsTheFeedbackOnlyWhileScanningAndRunsItsButtons) {
    // The banner is set while the scan is idle. The card hides it without discarding it, and shows
    // it as soon as scanning starts below.
    dashboard.showActionFeedback(KLFeedbackTone::info, "Home scan started", "Scanning");
    EXPECT_FALSE(statusCard.showsFeedback());
    EXPECT_EQ(statusCard.title(), "Ready to scan");

    setScanning();
    EXPECT_TRUE(statusCard.showsFeedback());
    EXPECT_EQ(statusCard.title(), "Scan in progress");
    // Opens the same destination as the disk map actions but stores the "scan" tab, so the user
    // lands on the running scan and not on the map.
    statusCard.perform("openDiskAnalysis");
    EXPECT_EQ(destination(), SidebarDestination::storageCleanup);
    EXPECT_EQ(storedTab(), "scan");
    statusCard.dismissFeedback();
    EXPECT_FALSE(statusCard.showsFeedback());

    // The failure text becomes the card's message unchanged, and the tone turns to error.
    scan().setScanState(ScanState{ScanState::Failed{"Scan could not start."}});
    EXPECT_EQ(statusCard.tone(), KLFeedbackTone::error);
    EXPECT_EQ(statusCard.message(), "Scan could not start.");
    statusCard.perform("permissions");
    EXPECT_EQ(destination(), SidebarDestination::permissions);
    // Retry starts the selected source again.
    dashboard.selectScanSource("system");
    statusCard.perform("retry");
    EXPECT_TRUE(scannerWasAskedFor("/"));
}

TEST_F(HomeReturningPresenterTests, StatusCardCompletedBannerOpensTheDiskMap) {
    ScanSession session = sessionOf(homePath());
    // Skipped items turn the completed banner into an informational one that mentions skipped
    // locations.
    session.stats.inaccessibleItemsCount = 37;
    // The same session goes into the slice and into the completed state, so the stored result and
    // the finished scan agree.
    scan().setLatestSession(session);
    scan().setScanState(ScanState{ScanState::Completed{session}});
    EXPECT_EQ(statusCard.tone(), KLFeedbackTone::info);
    EXPECT_EQ(statusCard.title(), "Scan completed with a few skipped locations");
    ASSERT_EQ(statusCard.buttons()->buttons().size(), 1U);
    // The single button is performed by its published action name. It stores the "diskMap" tab,
    // where the button for a running scan stores "scan".
    statusCard.perform(statusCard.buttons()->buttons()[0].actionName);
    EXPECT_EQ(storedTab(), "diskMap");
}

} // namespace
} // namespace kelvane
