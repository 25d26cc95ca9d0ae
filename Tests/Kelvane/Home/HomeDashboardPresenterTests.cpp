/*
 * Runs the home dashboard presenter, and the scan sources section built on it, against a real view
 * model whose scanner only records what it was asked to scan. Tests write to the scan slice, the
 * onboarding slice or the settings store, then read the presenter's mode, banner, tip and stored
 * values. Session and restore changes reach the presenter a turn of the event loop later, so they
 * need a settle before the outcome can be read, while settings and plain scan state are read back
 * at once. Nearly every sequence starts by ending the restore, because until then the dashboard
 * stays in loading unless a scan or a session is present.
 */
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/Home/HomeScanSourcesSectionPresenter.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::RecordingScanner;
using testing::sessionOf;

using Mode = HomeDashboardPresenter::HomeDashboardMode;
using CoachMark = GuidedOnboardingCoachMarkID;
using Tone = KLFeedbackTone;

// Owns the recording scanner, the view model and one presenter wired to its slices. The presenter
// is declared after the view model and so is destroyed before it, which keeps the slices alive for
// as long as the presenter can refer to them.
class HomeDashboardPresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    HomeDashboardPresenterTests() {
        // Must be set before the view model is made, since that is when the container is adjusted.
        // Set later, scans would not reach the recording scanner.
        adjustContainer = [this](AppContainer& container) { container.scanner = scanner; };
        viewModel = makeViewModel();
        presenter.setLocalization(viewModel->localization());
        testing::setSlices(presenter, viewModel.get());
        // Tips start switched off so that no coach mark shows up in tests that are not about them.
        // showTip turns them on again.
        onboarding().setTipsEnabled(false);
    }

    ScanSlice& scan() { return *viewModel->scan(); }
    OnboardingSlice& onboarding() { return *viewModel->onboarding(); }
    const GuidedOnboardingSnapshot& snapshot() { return onboarding().guidedOnboardingSnapshot(); }
    std::string homePath() const { return home.path(); }
    // Scans reach the scanner asynchronously, so this runs the event loop until the count matches
    // and returns false on timeout. The count must match exactly: one request too many fails as
    // well.
    bool scannerWasAskedFor(std::size_t count) {
        return QTest::qWaitFor([&] { return scanner->roots().size() == count; });
    }
    /// The presenter handles the slice's session and restore changes once the slice is done.
    static void settle() { QCoreApplication::processEvents(); }

    // Ends the restore, with a stored session or with an empty store. May be called again in the
    // same test to put another session in place.
    void finishRestore(const std::optional<ScanSession>& stored = std::nullopt) {
        if (stored) {
            scan().setLatestSession(stored);
            scan().setScanState(ScanState{ScanState::Completed{*stored}});
        }
        // Set after the session, so that when the presenter seeds itself it finds the stored
        // session. In the other order the session could look like one that arrived after an empty
        // restore.
        scan().setHasRestoredLatestSessionFromStore(true);
        settle();
    }
    void setScanning() {
        scan().setScanState(ScanState{ScanState::Scanning{{homePath(), 10, std::nullopt, 0}}});
    }
    // Publishes the session first and the completed state second, with a single settle after both.
    // The presenter therefore judges the new session when the state already names it as completed,
    // which the reveal requires.
    ScanSession finishScan(const std::string& root) {
        const ScanSession session = sessionOf(root);
        scan().setLatestSession(session);
        scan().setScanState(ScanState{ScanState::Completed{session}});
        settle();
        return session;
    }
    std::optional<std::string> stored(std::string_view key) const {
        return settings->stringForKey(std::string(key));
    }
    // Passing no coach mark leaves tips on with none active.
    void showTip(std::optional<CoachMark> active) {
        onboarding().setTipsEnabled(true);
        onboarding().setActiveCoachMark(active);
    }
    // Needs a banner on show, since it dereferences without checking. Tests that expect none ask
    // hasActionFeedback instead.
    const HomeLauncherActionFeedback& feedback() const { return *presenter.actionFeedback(); }

    std::shared_ptr<RecordingScanner> scanner = std::make_shared<RecordingScanner>();
    std::unique_ptr<ShellViewModel> viewModel;
    HomeDashboardPresenter presenter;
};

// ---- Settings

TEST_F(HomeDashboardPresenterTests, StoredSourceValuesThatNameNoSourceReadAsHome) {
    struct Case {
        std::optional<std::string> stored;
        HomeLauncherScanSource source;
    };
    // Only the exact stored names count: "developer" is a source, while "Developer" reads as home,
    // just like a missing or empty value.
    const std::vector<Case> cases{
        {std::nullopt, HomeLauncherScanSource::home},
        {"", HomeLauncherScanSource::home},
        {"Developer", HomeLauncherScanSource::home},
        {"cloud", HomeLauncherScanSource::home},
        {"developer", HomeLauncherScanSource::developer},
        {"custom", HomeLauncherScanSource::custom},
    };
    for (const Case& entry : cases) {
        if (entry.stored)
            settings->setString(std::string(HomeDashboardPresenter::selectedSourceKey),
                                *entry.stored);
        else
            settings->remove(std::string(HomeDashboardPresenter::selectedSourceKey));
        EXPECT_EQ(presenter.selectedScanSource(), entry.source) << entry.stored.value_or("none");
    }
    settings->setString(std::string(HomeDashboardPresenter::selectedSourceKey), "future");
    // The title follows the source that was resolved, not the raw stored text.
    EXPECT_EQ(presenter.selectedScanSourceTitle(), "Home Folder");
}

TEST_F(HomeDashboardPresenterTests, SettingsAreFollowedLiveAndWrittenThroughTheStore) {
    settings->setBool(std::string(HomeDashboardPresenter::firstRunDismissedKey), true);
    EXPECT_TRUE(presenter.hasDismissedFirstRunWelcome());

    // Counts writes, including the one below where an unknown name is replaced.
    QSignalSpy written(&presenter, &HomeDashboardPresenter::selectedScanSourceWritten);
    presenter.showActionFeedback(Tone::info, "Earlier", "banner");
    presenter.selectScanSource("Developer");
    // "Developer" names no source, so "home" is what gets stored. The raw text never reaches the
    // settings, yet the write is still signalled, which is why the count below is 2.
    EXPECT_EQ(stored(HomeDashboardPresenter::selectedSourceKey), "home");
    presenter.selectScanSource("system");
    EXPECT_EQ(stored(HomeDashboardPresenter::selectedSourceKey), "system");
    EXPECT_EQ(written.count(), 2);
    EXPECT_EQ(written.last().at(0).toString(), "system");
    // Choosing a source takes down the earlier banner, which may speak of another source, but
    // starts no scan.
    EXPECT_FALSE(presenter.hasActionFeedback());
    EXPECT_FALSE(scan().scanState().isScanning());

    presenter.setFirstRunWelcomeDismissed(false);
    EXPECT_FALSE(settings->boolForKey(std::string(HomeDashboardPresenter::firstRunDismissedKey)));
}

// ---- Mode and the first-session reveal

TEST_F(HomeDashboardPresenterTests, FirstLaunchGoesFromLoadingThroughTheRevealToReturning) {
    EXPECT_EQ(presenter.dashboardMode(), Mode::loading);
    finishRestore();
    EXPECT_TRUE(presenter.hasSeededInitialSessionState());
    EXPECT_EQ(presenter.dashboardMode(), Mode::firstRun);
    setScanning();
    EXPECT_EQ(presenter.dashboardMode(), Mode::firstScanRunning);
    presenter.showActionFeedback(Tone::info, "Home scan started", "Scanning");

    // The trailing slash shows that the home check behind the checklist item compares standardised
    // paths here too.
    finishScan(homePath() + "/");
    EXPECT_EQ(presenter.dashboardMode(), Mode::firstResultReveal);
    EXPECT_TRUE(presenter.isFirstSessionRevealPending());
    // The reveal also dismisses the welcome in the settings, so the welcome does not come back
    // once the reveal is over.
    EXPECT_TRUE(settings->boolForKey(std::string(HomeDashboardPresenter::firstRunDismissedKey)));
    // The banner about the started scan goes with the reveal, as that scan is finished.
    EXPECT_FALSE(presenter.hasActionFeedback());
    EXPECT_TRUE(snapshot().completedChecklistItemIDs.contains(
        GuidedOnboardingChecklistItemID::runFirstScan));

    // With the flag gone, the session that is still present decides, and the mode is returning.
    presenter.setFirstSessionRevealPending(false);
    EXPECT_EQ(presenter.dashboardMode(), Mode::returning);
    // A later scan is no first scan.
    setScanning();
    EXPECT_EQ(presenter.dashboardMode(), Mode::returning);
    finishScan(homePath());
    EXPECT_EQ(presenter.dashboardMode(), Mode::returning);
}

// The slice publishes a finished scan's session before its completed state, and the presenter
// judges the session a turn later: no mode in between may be one the screen would build for
// nothing, such as the returning dashboard on the way to a first result.
TEST_F(HomeDashboardPresenterTests, AFinishedScanGoesStraightToWhatFollowsIt) {
    finishRestore();
    // Collects the mode at each change signal, so that a mode shown only briefly between two steps
    // is caught as well.
    std::vector<Mode> modes;
    QObject::connect(&presenter, &HomeDashboardPresenter::outputsChanged,
                     [&] { modes.push_back(presenter.dashboardMode()); });
    // The two passes share the presenter. The first has no earlier session and ends in the reveal;
    // the second finds the first one's session and goes to returning.
    for (const Mode after : {Mode::firstResultReveal, Mode::returning}) {
        setScanning();
        // Drops the modes seen while the scan was started, leaving just those from its finish.
        modes.clear();
        finishScan(homePath());
        // Guards the call to back() below, which is undefined on an empty vector.
        ASSERT_FALSE(modes.empty());
        EXPECT_EQ(modes.back(), after);
        for (const Mode mode : modes)
            EXPECT_TRUE(mode == Mode::firstScanRunning || mode == after) << static_cast<int>(mode);
        // Ends the reveal, since a flag left pending with a session present would keep the second
        // pass in firstResultReveal.
        presenter.setFirstSessionRevealPending(false);
    }
}

// A scan that ends without a session leaves nothing to remember. The guided start returns each
// time, and the later completed scan still counts as the first one.
TEST_F(HomeDashboardPresenterTests, AFirstScanEndingCancelledOrFailedReturnsToTheGuidedStart) {
    finishRestore();
    for (const ScanState& ended : {ScanState{ScanState::Cancelled{{homePath(), 5, 10, 0}}},
                                   ScanState{ScanState::Failed{"disk gone"}}}) {
        setScanning();
        EXPECT_EQ(presenter.dashboardMode(), Mode::firstScanRunning);
        scan().setScanState(ended);
        settle();
        EXPECT_EQ(presenter.dashboardMode(), Mode::firstRun);
    }
    finishScan(homePath() + "/Projects");
    EXPECT_EQ(presenter.dashboardMode(), Mode::firstResultReveal);
    // Another folder than home: revealed, but the checklist item stays open.
    EXPECT_FALSE(snapshot().completedChecklistItemIDs.contains(
        GuidedOnboardingChecklistItemID::runFirstScan));
}

TEST_F(HomeDashboardPresenterTests, AStoredSessionSkipsTheWelcomeAndNeverReveals) {
    finishRestore(sessionOf(homePath()));
    EXPECT_EQ(presenter.dashboardMode(), Mode::returning);
    // Nobody dismissed the welcome in this test; seeding with a stored session did.
    EXPECT_TRUE(presenter.hasDismissedFirstRunWelcome());
    setScanning();
    finishScan(homePath());
    EXPECT_EQ(presenter.dashboardMode(), Mode::returning);
    EXPECT_FALSE(presenter.isFirstSessionRevealPending());
}

TEST_F(HomeDashboardPresenterTests, SkippedWelcomeStillShowsTheFirstScanAndItsReveal) {
    finishRestore();
    presenter.setFirstRunWelcomeDismissed(true);
    // Without a session, a dismissed welcome is enough for the returning dashboard.
    EXPECT_EQ(presenter.dashboardMode(), Mode::returning);
    setScanning();
    // A running scan without a session outranks the dismissed welcome, so skipping it does not
    // cost the user the first-scan view or the reveal.
    EXPECT_EQ(presenter.dashboardMode(), Mode::firstScanRunning);
    finishScan(homePath());
    EXPECT_EQ(presenter.dashboardMode(), Mode::firstResultReveal);
}

TEST_F(HomeDashboardPresenterTests, ASessionThatGoesLetsTheNextCompletedScanRevealAgain) {
    finishRestore(sessionOf(homePath()));
    scan().setLatestSession(std::nullopt);
    scan().setScanState(ScanState{});
    // The presenter has to notice the missing session before the next scan finishes. Without this
    // turn it would see just the change from one session to the next and reveal nothing.
    settle();
    EXPECT_FALSE(presenter.previousLatestSessionID());
    finishScan("/srv/data");
    EXPECT_EQ(presenter.dashboardMode(), Mode::firstResultReveal);
}

// A presenter created late gets no signal for a restore that is already over, so it remains
// unseeded until the screen asks it to seed.
TEST_F(HomeDashboardPresenterTests, APresenterMadeAfterTheRestoreSeedsWhenTheScreenAppears) {
    finishRestore(sessionOf(homePath()));
    // The fixture's own presenter has already dismissed the welcome. Resetting the flag makes sure
    // that the true read at the end comes from the later presenter's seeding.
    settings->setBool(std::string(HomeDashboardPresenter::firstRunDismissedKey), false);
    HomeDashboardPresenter later;
    testing::setSlices(later, viewModel.get());
    EXPECT_FALSE(later.hasSeededInitialSessionState());
    later.seedInitialSessionStateIfNeeded();
    EXPECT_TRUE(later.hasSeededInitialSessionState());
    EXPECT_TRUE(later.hasDismissedFirstRunWelcome());
}

TEST_F(HomeDashboardPresenterTests, FirstRunTipNeedsTipsAnOpenWelcomeAndNoDisplayedSession) {
    finishRestore();
    EXPECT_FALSE(presenter.isFirstRunTipActive());
    onboarding().setTipsEnabled(true);
    EXPECT_TRUE(presenter.isFirstRunTipActive());
    presenter.setFirstRunWelcomeDismissed(true);
    EXPECT_FALSE(presenter.isFirstRunTipActive());
    presenter.setFirstRunWelcomeDismissed(false);
    // A completed scan shown in the state counts before it is the latest session.
    scan().setScanState(ScanState{ScanState::Completed{sessionOf(homePath())}});
    EXPECT_FALSE(presenter.isFirstRunTipActive());
}

// The scan state gives 10 of 40, so 0.25. Once the slice has a runtime with 30 of 40, that one is
// preferred and the value becomes 0.75.
TEST_F(HomeDashboardPresenterTests, ProgressFractionReadsTheSlicesRuntime) {
    EXPECT_FALSE(presenter.hasLiveScanProgressFraction());
    scan().setScanState(ScanState{ScanState::Scanning{{homePath(), 10, 40, 0}}});
    EXPECT_DOUBLE_EQ(presenter.liveScanProgressFractionValue(), 0.25);
    LiveScanRuntime runtime;
    runtime.scannedItemsCount = 30;
    runtime.estimatedItemsCount = 40;
    scan().setLiveScanRuntime(runtime);
    EXPECT_DOUBLE_EQ(presenter.liveScanProgressFractionValue(), 0.75);
}

// ---- The start tip

TEST_F(HomeDashboardPresenterTests, StartTipShowsOutsideLoadingAndTheFirstScan) {
    showTip(CoachMark::homeStartScan);
    // The tip is active in onboarding at this point; it is the loading mode that hides it.
    EXPECT_FALSE(presenter.hasCoachMark()) << "loading";
    finishRestore();
    ASSERT_TRUE(presenter.hasCoachMark());
    EXPECT_EQ(presenter.coachMarkID(), "homeStartScan");
    EXPECT_EQ(presenter.coachMarkAnchorID(), "homeStartScan");
    EXPECT_EQ(presenter.coachMarkTitle(), "Start here");
    EXPECT_EQ(presenter.coachMarkBody(), "Start the first local scan from this button, then "
                                         "review the result before any cleanup.");
    EXPECT_EQ(presenter.coachMarkProgressText(), "1/6");

    setScanning();
    EXPECT_FALSE(presenter.hasCoachMark()) << "first scan";
    finishScan(homePath());
    ASSERT_TRUE(presenter.hasCoachMark()) << "first result";
    // The same tip changes its text once there is a result, from starting a scan to opening the
    // analysis.
    EXPECT_EQ(presenter.coachMarkBody(), "Open the latest analysis with this button. The next tip "
                                         "will continue inside Disk Analysis.");

    showTip(CoachMark::diskAnalysisTabs);
    EXPECT_FALSE(presenter.hasCoachMark()) << "another tip";
    showTip(CoachMark::homeStartScan);
    // The tip is still the active one, so the switch alone must be enough to hide it.
    onboarding().setTipsEnabled(false);
    EXPECT_FALSE(presenter.hasCoachMark()) << "tips off";
}

TEST_F(HomeDashboardPresenterTests, StartTipTextsAreRussianForRussian) {
    LocalizationLookup russian("ru_RU");
    Localizer localizer(russian);
    presenter.setLocalization(&localizer);
    showTip(CoachMark::homeStartScan);
    finishRestore();
    EXPECT_EQ(presenter.coachMarkTitle(), "Начните здесь");
    EXPECT_TRUE(presenter.coachMarkBody().startsWith("Запустите первое"));
    finishScan(homePath());
    EXPECT_TRUE(presenter.coachMarkBody().startsWith("Откройте последний анализ"));
    // The lookup and the localizer are locals that die with this test body, while the presenter
    // lives until the fixture is torn down. Pointing it back avoids leaving it with a dangling
    // pointer.
    presenter.setLocalization(viewModel->localization());
}

TEST_F(HomeDashboardPresenterTests, NextOpensDiskAnalysisOnTheTabForTheDisplayedSession) {
    struct Case {
        bool withSession;
        std::string tab;
        CoachMark next;
    };
    // The case without a session has to run first: both passes share one fixture, and the second
    // stores a session that would remain for any pass after it. The tab and the following tip go
    // together: "scan" leads to the tabs tip, "diskMap" to the map tip.
    for (const Case& entry : {Case{false, "scan", CoachMark::diskAnalysisTabs},
                              Case{true, "diskMap", CoachMark::diskMapInspect}}) {
        if (entry.withSession)
            finishRestore(sessionOf(homePath()));
        else
            finishRestore();
        showTip(CoachMark::homeStartScan);
        // The previous pass ended on storage cleanup, so the start is set back to home. Otherwise
        // the check on the destination would pass without any navigation.
        viewModel->frame()->setSelectedDestination(SidebarDestination::home);
        presenter.showActionFeedback(Tone::info, "Earlier", "banner");
        presenter.coachMarkNext();
        EXPECT_EQ(stored(HomeDashboardPresenter::diskAnalysisTabKey), entry.tab);
        EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::storageCleanup);
        EXPECT_EQ(snapshot().activeCoachMarkID, entry.next);
        EXPECT_TRUE(snapshot().seenScreenIDs.contains(GuidedOnboardingScreenID::home));
        EXPECT_FALSE(presenter.hasActionFeedback());
    }
}

TEST_F(HomeDashboardPresenterTests, SkipDoneAndCloseEndTheTourFromHome) {
    finishRestore();
    // The three ways to end the tour are called through member pointers and must have the same
    // result: no active tip, home marked as seen, and no navigation, in contrast to Next.
    for (const auto end :
         {&HomeDashboardPresenter::coachMarkSkip, &HomeDashboardPresenter::coachMarkDone,
          &HomeDashboardPresenter::coachMarkClose}) {
        showTip(CoachMark::homeStartScan);
        (presenter.*end)();
        EXPECT_FALSE(snapshot().activeCoachMarkID);
        EXPECT_TRUE(snapshot().seenScreenIDs.contains(GuidedOnboardingScreenID::home));
        EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::home);
    }
}

// A restored session waiting for its map: preparing it starts loading, shown as post-processing.
TEST_F(HomeDashboardPresenterTests, OpenDiskAnalysisPreparesTheDiskMap) {
    const ScanSession session = sessionOf(homePath());
    finishRestore(session);
    // Puts a placeholder tree under this session's id, so that the real map is still to be
    // prepared when the analysis is opened.
    scan().applyDiskMapTree(std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session)),
                            nullptr, session.id);
    presenter.openDiskAnalysis("largest");
    EXPECT_EQ(stored(HomeDashboardPresenter::diskAnalysisTabKey), "largest");
    EXPECT_EQ(viewModel->frame()->selectedDestination(), SidebarDestination::storageCleanup);
    EXPECT_TRUE(scan().isScanPostProcessing());
}

// ---- Starting scans

TEST_F(HomeDashboardPresenterTests, TheSystemScanStartsAtTheRootWithAWarning) {
    presenter.selectScanSource("system");
    presenter.startSelectedScan();
    // Starting returns before the scanner is reached, so the recorded root can be read only after
    // this wait. An ASSERT, because back() on an empty list is undefined.
    ASSERT_TRUE(scannerWasAskedFor(1));
    EXPECT_EQ(scanner->roots().back(), "/");
    EXPECT_EQ(feedback().tone, Tone::warning);
    EXPECT_EQ(feedback().title, "System scan started");
}

TEST_F(HomeDashboardPresenterTests, AnUnknownStoredSourceStartsAHomeScan) {
    // Case matters on this path too: "HOME" names no source and falls back to home, so the home
    // folder gets scanned.
    settings->setString(std::string(HomeDashboardPresenter::selectedSourceKey), "HOME");
    presenter.startSelectedScan();
    ASSERT_TRUE(scannerWasAskedFor(1));
    EXPECT_EQ(scanner->roots().back(), homePath());
    EXPECT_EQ(feedback().title, "Home scan started");
    EXPECT_EQ(feedback().message, "Scanning " + homePath());
}

TEST_F(HomeDashboardPresenterTests, StartingWhileScanningChangesNothing) {
    // Only the state is set; no scan really runs, so any request or banner seen below would come
    // from the presenter.
    setScanning();
    const ScanState running = scan().scanState();
    presenter.showActionFeedback(Tone::success, "Kept", "as it was");
    // Copied rather than kept as a reference, since the banner is replaced in each pass of the
    // loop.
    const HomeLauncherActionFeedback before = feedback();
    for (const QString source : {"home", "system", "custom"}) {
        presenter.selectScanSource(source);
        // Selecting a source clears the banner, so it is put back before the start. What is
        // compared is then the effect of startSelectedScan alone.
        presenter.showActionFeedback(before.tone, "Kept", "as it was");
        const HomeLauncherActionFeedback shown = feedback();
        presenter.startSelectedScan();
        EXPECT_EQ(feedback(), shown);
    }
    EXPECT_TRUE(scan().scanState() == running);
    // The custom source would otherwise be able to ask for a folder, so this covers the picker as
    // well as the state.
    EXPECT_TRUE(picker->requests.empty());
}

// A cancelled pick has two texts, depending on whether a custom folder is already kept. With none,
// the start itself counts as cancelled; with one, just the selection does. Choosing a folder never
// starts a scan here.
TEST_F(HomeDashboardPresenterTests, ChooseCustomFolderClearsTheBannerOrSaysNothingWasChosen) {
    presenter.chooseCustomFolderFromScanSources();
    EXPECT_EQ(feedback().tone, Tone::warning);
    EXPECT_EQ(feedback().title, "No custom folder selected");
    EXPECT_EQ(feedback().message, "Start cancelled. Choose a custom folder and run again.");
    // The folder is really created, so the answer names a directory that exists.
    std::filesystem::create_directories(homePath() + "/Chosen");
    picker->answer = homePath() + "/Chosen";
    presenter.chooseCustomFolderFromScanSources();
    EXPECT_FALSE(presenter.hasActionFeedback());
    EXPECT_FALSE(scan().scanState().isScanning());
    // Cancelled with that folder kept: the card still names it, so only the pick was cancelled.
    picker->answer = std::nullopt;
    presenter.chooseCustomFolderFromScanSources();
    EXPECT_EQ(feedback().title, "Folder selection cancelled");
    EXPECT_EQ(feedback().message, "Pick a folder to start a custom scan.");
}

TEST_F(HomeDashboardPresenterTests, TheUnavailableBannerGoesWhenTheFolderIsBackOrAnotherIsChosen) {
    const std::string projects = homePath() + "/Projects";
    // Each pass starts with a path that does not exist on disk, gets the banner from the attempted
    // start, and then removes its cause in one of two ways.
    for (const bool comesBack : {true, false}) {
        scan().setHomeCustomScanPath(QString::fromStdString(projects));
        presenter.selectScanSource("custom");
        presenter.startSelectedScan();
        ASSERT_EQ(feedback().title, "Custom path is unavailable");
        if (comesBack) {
            std::filesystem::create_directories(projects);
            // Nothing is called on the presenter here: it has to notice the folder by itself,
            // which takes time, hence the wait of up to five seconds.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !presenter.hasActionFeedback(); }, 5000));
            // Makes the path missing again. If the folder stayed, the second pass would start a
            // scan instead of showing the banner.
            std::filesystem::remove(projects);
        } else {
            scan().setHomeCustomScanPath(std::nullopt);
            // No wait is needed in this branch, because a change of the path itself is handled at
            // once.
            EXPECT_FALSE(presenter.hasActionFeedback());
        }
    }
}

// ---- The scan sources section

class HomeScanSourcesSectionTests : public HomeDashboardPresenterTests {
protected:
    HomeScanSourcesSectionTests() { section.setHome(&presenter); }

    std::vector<std::string> rowOrder() {
        std::vector<std::string> order;
        for (const OverviewSourceCard& row : section.rows()->cards())
            order.push_back(row.source.toStdString());
        return order;
    }
    // Throws when there is no such row, as there is nothing a reference could be bound to. The
    // test then fails on the exception.
    const OverviewSourceCard& row(const QString& source) {
        for (const OverviewSourceCard& card : section.rows()->cards())
            if (card.source == source)
                return card;
        throw std::runtime_error("no row");
    }

    HomeScanSourcesSectionPresenter section;
};

TEST_F(HomeScanSourcesSectionTests, DeveloperSignalPutsTheDeveloperRowFirstWithItsBadge) {
    finishRestore();
    EXPECT_EQ(rowOrder(), (std::vector<std::string>{"home", "developer", "system", "custom"}));
    EXPECT_EQ(row("home").badge, "Recommended");
    EXPECT_EQ(row("developer").badge, "");
    EXPECT_TRUE(row("home").isSelected);

    // A finished scan under the developer folder is the signal. It moves that row to the front and
    // marks it as focused, while home keeps its recommendation and the other two rows keep their
    // order.
    finishScan(homePath() + "/Library/Developer");
    EXPECT_EQ(rowOrder(), (std::vector<std::string>{"developer", "home", "system", "custom"}));
    EXPECT_EQ(row("developer").badge, "Focused");
    EXPECT_EQ(row("home").badge, "Recommended");
    EXPECT_EQ(row("system").badge, "");
}

TEST_F(HomeScanSourcesSectionTests, ButtonsFollowTheScanAndTheSelectedSource) {
    EXPECT_EQ(section.primaryButtonTitle(), "Start Home Folder Scan");
    EXPECT_TRUE(section.isPrimaryButtonEnabled());
    EXPECT_FALSE(section.showsCancel());
    EXPECT_FALSE(section.isCustomSourceSelected());
    EXPECT_FALSE(section.hasCustomPathBadge());

    presenter.selectScanSource("custom");
    EXPECT_EQ(section.primaryButtonTitle(), "Start Custom Folder Scan");
    EXPECT_TRUE(section.isCustomSourceSelected());
    // The badge tells two problems apart: no path chosen yet, and below, a chosen path with no
    // folder behind it.
    EXPECT_EQ(section.customPathBadge(), "Path Required");
    EXPECT_TRUE(row("custom").isSelected);
    scan().setHomeCustomScanPath(QString::fromStdString(homePath() + "/gone"));
    EXPECT_EQ(section.customPathBadge(), "Path Missing");

    // While a scan runs, the button's title no longer depends on the selected source, which is
    // still custom here.
    setScanning();
    EXPECT_EQ(section.primaryButtonTitle(), "Scanning…");
    EXPECT_FALSE(section.isPrimaryButtonEnabled());
    EXPECT_TRUE(section.showsCancel());
}

TEST_F(HomeScanSourcesSectionTests, HeaderTextsAndColumns) {
    EXPECT_EQ(section.title(), "Scan Sources");
    EXPECT_EQ(section.defaultBadge(), "Default: Home Folder");
    EXPECT_TRUE(section.message().startsWith("Choose where the next fresh scan should start."));
    // There is at least one column even at width 0, as before the first layout. From there the
    // count grows with the width: 219 still gives 1, 450 gives 2 and 940 gives 4, one for each
    // source card.
    EXPECT_EQ(section.columnCount(0), 1);
    EXPECT_EQ(section.columnCount(219), 1);
    EXPECT_EQ(section.columnCount(450), 2);
    EXPECT_EQ(section.columnCount(940), 4);
}

} // namespace
} // namespace kelvane
