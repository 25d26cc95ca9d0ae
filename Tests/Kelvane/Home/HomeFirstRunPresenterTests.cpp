/*
 * Checks the first-run presenter and the free functions behind its notice and first-result
 * figures. The function tests work on plain values; the fixture tests join a real view model, the
 * dashboard presenter and the first-run presenter, with a recording scanner in place of a real
 * one. Both presenters work on the same slices, and the first-run presenter also acts on the
 * dashboard presenter, which holds the banner, the stored source and the reveal flag. An action is
 * therefore judged by what it leaves in those two places.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/Frame/FrameSlice.h"
#include "Kelvane/Home/HomeDashboardPresenter.h"
#include "Kelvane/Home/HomeFirstRunPresenter.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/ViewModelFixture.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::RecordingScanner;
using testing::sessionOf;

using ItemID = GuidedOnboardingChecklistItemID;
using Tone = KLFeedbackTone;

// Sets only the scanned count, the figure that the cancelled notice quotes.
ScanProgress progressAt(std::int64_t scanned) {
    ScanProgress progress;
    progress.scannedItemsCount = scanned;
    return progress;
}

// ---- Notice slot

TEST(GuidedStartNotice, ActionBannerFirstThenTheFailedThenTheCancelledScan) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    // The banner has its own tone and text, so it cannot be mistaken for the notice of a failed or
    // cancelled scan.
    const auto banner = makeActionFeedback(Tone::error, "Custom folder missing", "Pick another.");
    const ScanState failed{ScanState::Failed{"Permission denied"}};
    const ScanState cancelled{ScanState::Cancelled{progressAt(1'234)}};
    struct Case {
        const char* name;
        std::optional<HomeLauncherActionFeedback> feedback;
        ScanState state;
        std::optional<GuidedStartNotice> expected;
    };
    // The last field says whether the notice can be dismissed: true only for the banner, since the
    // others come from the scan state itself. A banner hides a failure or a cancellation beneath
    // it. Idle and scanning states yield no notice.
    const std::vector<Case> cases{
        {"banner over failed", banner, failed,
         GuidedStartNotice{Tone::error, "Custom folder missing", "Pick another.", true}},
        {"banner over cancelled", banner, cancelled,
         GuidedStartNotice{Tone::error, "Custom folder missing", "Pick another.", true}},
        {"failed", std::nullopt, failed,
         GuidedStartNotice{Tone::warning, "Scan did not start", "Permission denied", false}},
        {"cancelled", std::nullopt, cancelled,
         GuidedStartNotice{Tone::warning, "Scan cancelled",
                           "Stopped at 1,234 items. Pick the same source to retry.", false}},
        {"idle", std::nullopt, ScanState{}, std::nullopt},
        {"scanning", std::nullopt, ScanState{ScanState::Scanning{progressAt(5)}}, std::nullopt},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        EXPECT_EQ(guidedStartNotice(entry.feedback, entry.state, lookup), entry.expected);
    }
}

// ---- First result figures

TEST(FirstResultFigures, DurationIsZeroSecondsForAFinishBeforeTheStartOrTimesThatAreNotNumbers) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    struct Case {
        double startedAt;
        double finishedAt;
        const char* duration;
    };
    const std::vector<Case> cases{
        {1000, 1095, "1m\u00a035s"},
        {1000, 4725, "62m\u00a05s"},
        {1000, 1000, "0s"},
        {1000, 900, "0s"},
        {std::numeric_limits<double>::quiet_NaN(), 1000, "0s"},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.finishedAt);
        ScanSession session = sessionOf("/home/user");
        session.startedAt = Date(entry.startedAt);
        session.finishedAt = Date(entry.finishedAt);
        const auto metrics = firstResultMetrics(session, lookup, ColorScheme::light);
        // Duration is read at index 3, so the count has to hold first.
        ASSERT_EQ(metrics.size(), 4u);
        EXPECT_EQ(metrics[3].title, "Duration");
        EXPECT_EQ(metrics[3].value.toStdString(), entry.duration);
    }
}

TEST(FirstResultFigures, SubtitleAndMetricsCarryTheSessionsCountsInOrder) {
    LocalizationLookup lookup("en_US", testing::noLocalizationTable);
    ScanSession session = sessionOf("/home/user");
    // The only count set here; the item count, the size and the 95 seconds of duration come with
    // the session that sessionOf returns.
    session.stats.inaccessibleItemsCount = 37;
    EXPECT_EQ(
        firstResultSubtitle(session, lookup),
        "Kelvane scanned 48,213 items and found 12\u00a0GB. Open a focused workspace to inspect "
        "the result before you clean anything.");
    std::vector<std::string> shown;
    // Title and value are joined so that one comparison covers labels, figures and order together.
    for (const HomeMetric& metric : firstResultMetrics(session, lookup, ColorScheme::light))
        shown.push_back(metric.title.toStdString() + "=" + metric.value.toStdString());
    EXPECT_EQ(shown, (std::vector<std::string>{"Discovered=12\u00a0GB", "Scanned=48,213",
                                               "Blocked=37", "Duration=1m\u00a035s"}));
}

// ---- The presenter over a view model

class HomeFirstRunPresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // Order matters: the hook that puts in the recording scanner must be set before
    // makeViewModel(). The dashboard presenter then gets its localization and slices before it is
    // handed to the first-run presenter, which works through it from then on.
    HomeFirstRunPresenterTests() {
        adjustContainer = [this](AppContainer& container) { container.scanner = scanner; };
        viewModel = makeViewModel();
        home.setLocalization(viewModel->localization());
        testing::setSlices(home, viewModel.get());
        presenter.setLocalization(viewModel->localization());
        testing::setSlices(presenter, viewModel.get());
        presenter.setHome(&home);
    }

    ScanSlice& scan() { return *viewModel->scan(); }
    OnboardingSlice& onboarding() { return *viewModel->onboarding(); }
    // Reads the current snapshot on each call, so it can also be used inside a signal handler to
    // see the state at that moment.
    bool isCompleted(ItemID item) {
        return onboarding().guidedOnboardingSnapshot().completedChecklistItemIDs.contains(item);
    }
    SidebarDestination destination() { return viewModel->frame()->selectedDestination(); }
    // Puts up a banner for an action to clear; a later check that none is left would otherwise
    // pass without proving anything.
    void leaveBanner() {
        home.setActionFeedback(makeActionFeedback(Tone::info, "Home scan started", "Scanning"));
    }
    // Builds the moment just after the first scan: a completed session in the scan slice, the
    // reveal pending and a banner still showing. The actions under test have to end the last two.
    void revealFirstResult() {
        const ScanSession session = sessionOf(ViewModelFixture::home.path());
        scan().setLatestSession(session);
        scan().setScanState(ScanState{ScanState::Completed{session}});
        home.setFirstSessionRevealPending(true);
        leaveBanner();
    }
    std::vector<std::string> checklistIDs() {
        std::vector<std::string> ids;
        for (const HomeFirstRunChecklistRow& row : presenter.checklist()->rows())
            ids.push_back(row.id);
        return ids;
    }

    // Members are destroyed in reverse order, so both presenters go before the view model whose
    // slices they use, and the first-run presenter goes before the dashboard presenter it points
    // to.
    std::shared_ptr<RecordingScanner> scanner = std::make_shared<RecordingScanner>();
    std::unique_ptr<ShellViewModel> viewModel;
    // Hides the fixture's own home, the temporary folder, which is why tests write
    // ViewModelFixture::home.path() for the path.
    HomeDashboardPresenter home;
    HomeFirstRunPresenter presenter;
};

TEST_F(HomeFirstRunPresenterTests, ChecklistActionsTickTheirItemBeforeTheyNavigate) {
    struct Case {
        QString target;
        ItemID item;
        SidebarDestination destination;
    };
    const std::vector<Case> cases{
        {"permissions", ItemID::reviewPermissionsIfNeeded, SidebarDestination::permissions},
        {"reports", ItemID::optionalCaptureSnapshot, SidebarDestination::reports},
        {"devCleanup", ItemID::previewCleanupPlan, SidebarDestination::devCleanup},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.target.toStdString());
        // Returning to home makes the next action a real change of destination, so that
        // selectedDestinationChanged has something to report.
        viewModel->frame()->setSelectedDestination(SidebarDestination::home);
        bool tickedFirst = false;
        // The handler records whether the tick was already there when the destination changed. The
        // connection ends after one signal because it writes to a local of this pass; a lasting
        // one would fire on the next return to home, when that local is gone. If the signal never
        // comes, tickedFirst stays false and the check fails.
        QObject::connect(
            viewModel->frame(), &FrameSlice::selectedDestinationChanged, &presenter,
            [&, item = entry.item] { tickedFirst = isCompleted(item); }, Qt::SingleShotConnection);
        presenter.performChecklistAction(entry.target);
        EXPECT_TRUE(isCompleted(entry.item));
        EXPECT_TRUE(tickedFirst);
        EXPECT_EQ(destination(), entry.destination);
    }
}

TEST_F(HomeFirstRunPresenterTests, SelectHomeChecklistActionStoresHomeAndClearsTheBanner) {
    // Starts from another source so that ending at "home" proves the action stored it.
    home.selectScanSource("developer");
    leaveBanner();
    presenter.performChecklistAction("selectHomeScanSource");
    EXPECT_EQ(home.selectedScanSourceRawValue(), "home");
    EXPECT_FALSE(home.hasActionFeedback());
    // This target only picks a source; unlike the navigating ones, it stays on the home screen.
    EXPECT_EQ(destination(), SidebarDestination::home);
}

TEST_F(HomeFirstRunPresenterTests, AnUnknownChecklistTargetDoesNothing) {
    // Targets are matched by exact case: "permissions" is a known one, "Permissions" is not, so
    // nothing is ticked and the destination stays.
    presenter.performChecklistAction("Permissions");
    EXPECT_FALSE(isCompleted(ItemID::reviewPermissionsIfNeeded));
    EXPECT_EQ(destination(), SidebarDestination::home);
}

TEST_F(HomeFirstRunPresenterTests, EveryFirstResultActionEndsTheReveal) {
    struct Case {
        const char* name;
        std::function<void()> act;
        std::optional<ItemID> ticked;
        SidebarDestination destination;
        std::optional<std::string> storedTab;
    };
    // An empty ticked value means that no item may be ticked, an empty storedTab that no tab may
    // be stored. The first three reach the same workspace by different entry points and must leave
    // the same kinds of trace.
    const std::vector<Case> cases{
        {"disk map", [&] { presenter.openFirstResultDiskAnalysis("diskMap"); },
         ItemID::reviewDiskAnalysis, SidebarDestination::storageCleanup, "diskMap"},
        {"largest card", [&] { presenter.activateResultCard("largest"); },
         ItemID::reviewDiskAnalysis, SidebarDestination::storageCleanup, "largest"},
        {"checklist disk map", [&] { presenter.performChecklistAction("diskMap"); },
         ItemID::reviewDiskAnalysis, SidebarDestination::storageCleanup, "diskMap"},
        {"dev cleanup", [&] { presenter.openFirstResultDevCleanup(); }, ItemID::previewCleanupPlan,
         SidebarDestination::devCleanup, std::nullopt},
        {"continue on home", [&] { presenter.dismissFirstResult(); }, std::nullopt,
         SidebarDestination::home, std::nullopt},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        // All cases share one fixture, so ticks, destination, stored tab and welcome flag are
        // reset each time. Without this, the tick left by "disk map" would let "largest card" pass
        // even if it ticked nothing.
        onboarding().setGuidedOnboardingSnapshot(GuidedOnboardingSnapshot{});
        viewModel->frame()->setSelectedDestination(SidebarDestination::home);
        settings->remove(std::string(HomeDashboardPresenter::diskAnalysisTabKey));
        home.setFirstRunWelcomeDismissed(false);
        revealFirstResult();

        entry.act();
        EXPECT_TRUE(home.hasDismissedFirstRunWelcome());
        EXPECT_FALSE(home.isFirstSessionRevealPending());
        EXPECT_FALSE(home.hasActionFeedback());
        if (entry.ticked)
            EXPECT_TRUE(isCompleted(*entry.ticked));
        else
            EXPECT_TRUE(onboarding().guidedOnboardingSnapshot().completedChecklistItemIDs.empty());
        EXPECT_EQ(destination(), entry.destination);
        // Compared as an optional: the cleanup and continue cases must leave the key unset, not
        // merely empty.
        EXPECT_EQ(settings->stringForKey(std::string(HomeDashboardPresenter::diskAnalysisTabKey)),
                  entry.storedTab);
    }
}

TEST_F(HomeFirstRunPresenterTests, StartingTheRecommendedScanStoresTheFirstRunSourceFirst) {
    // System is not offered on the first run, so the start has to store home in its place and scan
    // the home folder.
    home.selectScanSource("system");
    presenter.startRecommendedScan();
    EXPECT_EQ(home.selectedScanSourceRawValue(), "home");
    // The scan reaches the scanner asynchronously; qWaitFor keeps the event loop running until one
    // root has been recorded. It is an assertion because front() below needs that entry.
    ASSERT_TRUE(QTest::qWaitFor([&] { return scanner->roots().size() == 1; }));
    EXPECT_EQ(scanner->roots().front(), ViewModelFixture::home.path());
    EXPECT_TRUE(scan().scanState().isScanning());
    EXPECT_FALSE(home.hasActionFeedback());
}

TEST_F(HomeFirstRunPresenterTests, ChoosingTheCustomFolderClearsTheBannerOrWarnsWhenCancelled) {
    // An empty answer plays the cancelled picker, which must leave a warning rather than fail
    // silently.
    picker->answer = std::nullopt;
    presenter.chooseCustomFolderFromGuidedStart();
    ASSERT_TRUE(home.hasActionFeedback());
    EXPECT_EQ(home.actionFeedback()->tone, Tone::warning);
    EXPECT_EQ(home.actionFeedback()->title, "Folder selection cancelled");
    EXPECT_EQ(home.actionFeedback()->message,
              "Pick a folder in the file manager to analyze a custom location.");

    const std::string folder = ViewModelFixture::home.path() + "/Projects";
    std::filesystem::create_directories(folder);
    picker->answer = folder;
    presenter.chooseCustomFolderFromGuidedStart();
    // The warning of the cancelled attempt was still up, so this shows that a successful choice
    // clears it.
    EXPECT_FALSE(home.hasActionFeedback());
    EXPECT_TRUE(scan().homeCustomScanPath().has_value());
    // Choosing stores the path but starts nothing; the scan waits for the start button.
    EXPECT_FALSE(scan().scanState().isScanning());
}

TEST_F(HomeFirstRunPresenterTests, TheNoticeShowsTheBannerUntilDismissedThenTheCancelledScan) {
    // Both sources of a notice are set at once. The banner wins until it is dismissed, and then
    // the cancelled scan, there all along, comes into view.
    scan().setScanState(ScanState{ScanState::Cancelled{progressAt(1'234)}});
    leaveBanner();
    EXPECT_EQ(presenter.noticeTitle(), "Home scan started");
    EXPECT_TRUE(presenter.isNoticeDismissible());

    presenter.dismissFeedback();
    EXPECT_EQ(presenter.noticeTitle(), "Scan cancelled");
    EXPECT_EQ(presenter.noticeMessage(), "Stopped at 1,234 items. Pick the same source to retry.");
    // The notice now comes from the scan state, so there is no banner left to dismiss.
    EXPECT_FALSE(presenter.isNoticeDismissible());
}

TEST_F(HomeFirstRunPresenterTests, HidingTipsRemovesTheChecklistCardAndTheBanner) {
    // Switched on explicitly, so that the later false can come only from hiding the tips.
    onboarding().setTipsEnabled(true);
    leaveBanner();
    EXPECT_TRUE(presenter.showsChecklist());
    // With no developer signal in the inputs, the fourth row is the report one.
    EXPECT_EQ(checklistIDs(),
              (std::vector<std::string>{"reviewPermissionsIfNeeded", "runFirstScan",
                                        "reviewDiskAnalysis", "optionalCaptureSnapshot"}));

    presenter.hideOnboardingTips();
    EXPECT_FALSE(onboarding().guidedOnboardingSnapshot().isTipsEnabled);
    EXPECT_FALSE(presenter.showsChecklist());
    EXPECT_FALSE(home.hasActionFeedback());
}

TEST_F(HomeFirstRunPresenterTests, ChecklistRowsCarryTheirStatusAndOnlyTheirOwnButtons) {
    // A reference to the model's own list, so the checks after setLatestSession read the updated
    // rows without fetching them again.
    const auto& rows = presenter.checklist()->rows();
    ASSERT_EQ(rows.size(), 4u);
    // Not sandboxed: access is ready, so the row is done; its button stays listed but the row
    // does not show it.
    EXPECT_EQ(rows[0].status, "completed");
    EXPECT_EQ(rows[0].statusTitle, "Done");
    EXPECT_EQ(rows[1].status, "available");
    EXPECT_EQ(rows[1].badge, "Recommended");
    EXPECT_EQ(rows[1].actionTargets, QStringList{"selectHomeScanSource"});
    EXPECT_EQ(rows[2].status, "locked");
    EXPECT_EQ(rows[2].statusTitle, "After scan");
    EXPECT_TRUE(rows[2].actionTargets.isEmpty());

    // The trailing slash checks that the presenter, too, takes this root for the home folder. One
    // session changes two rows: the first scan is completed and loses its button, and the review
    // row unlocks with both workspaces.
    const ScanSession session = sessionOf(ViewModelFixture::home.path() + "/");
    scan().setLatestSession(session);
    EXPECT_EQ(rows[1].status, "completed");
    EXPECT_TRUE(rows[1].actionTargets.isEmpty());
    EXPECT_EQ(rows[2].status, "available");
    EXPECT_EQ(rows[2].actionTargets, (QStringList{"diskMap", "largest"}));
}

TEST_F(HomeFirstRunPresenterTests, GuidedStartTextsFollowTheFirstRunSource) {
    struct Case {
        QString stored;
        QString firstRun;
        QString title;
        bool showsCustomFolder;
    };
    // The first-run source may differ from the stored one: "system" and the wrongly cased
    // "Developer" both fall back to home. No custom path is stored, so the custom title asks for a
    // folder.
    const std::vector<Case> cases{
        {"home", "home", "Start Home Folder Analysis", false},
        {"system", "home", "Start Home Folder Analysis", false},
        {"Developer", "home", "Start Home Folder Analysis", false},
        {"developer", "developer", "Start Developer Folder Analysis", false},
        {"custom", "custom", "Choose Folder & Start Analysis", true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.stored.toStdString());
        // Sets the raw value directly, so that spellings which are not valid sources reach the
        // presenter as well.
        home.setSelectedScanSourceRawValue(entry.stored);
        EXPECT_EQ(presenter.firstRunSourceRawValue(), entry.firstRun);
        EXPECT_EQ(presenter.primaryActionTitle(), entry.title);
        EXPECT_EQ(presenter.showsCustomFolder(), entry.showsCustomFolder);
        // Green marks the recommended home source, the accent colour one that the user selected.
        EXPECT_EQ(presenter.recommendationTint(),
                  systemColor(entry.firstRun == "home" ? SystemColor::green : SystemColor::accent,
                              ColorScheme::light));
    }
}

TEST_F(HomeFirstRunPresenterTests, ArrangementsSwitchAtTheWidthsThatHoldBothColumns) {
    // The guided start's limit is inclusive: 1060 is wide and 1059 is not. The first-scan layout
    // has a lower limit, still wide at 1059 and narrow at 797, so between the two limits only one
    // of them has both columns.
    presenter.setAvailableWidth(1060);
    EXPECT_TRUE(presenter.isGuidedStartWide());
    EXPECT_TRUE(presenter.isFirstScanWide());
    presenter.setAvailableWidth(1059);
    EXPECT_FALSE(presenter.isGuidedStartWide());
    EXPECT_TRUE(presenter.isFirstScanWide());
    presenter.setAvailableWidth(797);
    EXPECT_FALSE(presenter.isFirstScanWide());
}

} // namespace
} // namespace kelvane
