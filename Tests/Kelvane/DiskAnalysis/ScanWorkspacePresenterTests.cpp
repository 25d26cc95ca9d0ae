/*
 * Runs the scan workspace presenter against a real view model whose scanner and folder picker are
 * test doubles. Tests change the slices or call presenter actions, then read the sections, cards,
 * banner, rescan texts and tips that the presenter derives from them. Most scan states are set by
 * hand; where a start action is tested, the request travels through a background task to the
 * recording scanner, and the test has to wait for it. Starting, stopping, banners and tips depend
 * on each other: a running scan blocks new starts, and a banner, a scan or a shown session hides
 * the tip.
 */
#include "DomainModels/PermissionActionPlan.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DiskAnalysis/DiskAnalysisTestDoubles.h"
#include "Kelvane/DiskAnalysis/ScanWorkspacePresenter.h"
#include "Kelvane/Onboarding/OnboardingSlice.h"
#include "Kelvane/PresenterSlices.h"
#include "Kelvane/ScanPipeline/DiskMapState.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"
#include "Kelvane/SettingsSlice/SettingsSlice.h"
#include "Kelvane/ViewModelFixture.h"
#include "ScannerEngine/ScannerEngine.h"
#include "Support/Concurrency/AsyncChannel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace kelvane {
namespace {

using testing::RecordingScanner;
using testing::sessionOf;

using CoachMark = GuidedOnboardingCoachMarkID;
using Tone = KLFeedbackTone;

// Gives each test its own view model, presenter and recording scanner, along with the home folder,
// picker and localization of the base fixture. The helpers put the slices into a given state
// directly, so that a test can begin in the middle of a scan without running one.
class ScanWorkspacePresenterTests : public ::testing::Test, protected testing::ViewModelFixture {
protected:
    // The installed catalogues, so that a Russian interface reads the Russian texts.
    ScanWorkspacePresenterTests() : ViewModelFixture(installedLocalizationCatalogue) {
        // The hook has to be in place before makeViewModel, so that the view model is built around
        // the recording scanner. The presenter is connected last, once there are slices to connect
        // it to.
        adjustContainer = [this](AppContainer& container) { container.scanner = scanner; };
        viewModel = makeViewModel();
        presenter.setLocalization(viewModel->localization());
        testing::setSlices(presenter, viewModel.get());
    }

    ScanSlice& scan() { return *viewModel->scan(); }
    OnboardingSlice& onboarding() { return *viewModel->onboarding(); }
    std::string homePath() const { return home.path(); }
    /// The scan task asks the scanner from the task pool.
    bool scannerWasAskedFor(std::size_t count) {
        // The wait keeps the event loop running and ends once the number of recorded roots is
        // exactly the count, or returns false on timeout. The count covers the whole test, not
        // just the latest start, so callers have to add up earlier scans.
        return QTest::qWaitFor([&] { return scanner->roots().size() == count; });
    }

    // Only the state changes here: no task is started and the scanner records no root.
    void setScanning() {
        scan().setScanState(ScanState{ScanState::Scanning{{"/home/user", 10, std::nullopt, 0}}});
    }
    // The session is stored as the latest one before the state turns to completed, and both hold
    // the same session. Anything that reacts to the completed state therefore already finds its
    // session.
    void finishScan(const std::string& root = "/home/user/Projects") {
        const ScanSession session = sessionOf(root);
        scan().setLatestSession(session);
        scan().setScanState(ScanState{ScanState::Completed{session}});
    }
    // Creates missing parents and accepts a folder that already exists.
    std::string makeFolder(const std::string& name) {
        const std::string path = homePath() + "/" + name;
        std::filesystem::create_directories(path);
        return path;
    }
    // Gives tests a path that exists but is not a folder, which the custom source must refuse. The
    // temporary stream closes at the end of the statement, so the content is written before the
    // path is returned.
    std::string makeFile(const std::string& name) {
        const std::string path = homePath() + "/" + name;
        std::ofstream(path) << "notes\n";
        return path;
    }
    // An empty optional removes the stored path, which is a different case from storing a path
    // that does not exist.
    void storeCustomPath(const std::optional<std::string>& path) {
        scan().setHomeCustomScanPath(path ? std::optional(QString::fromStdString(*path))
                                          : std::nullopt);
    }
    // Dereferences without a check, so a banner must be showing. It returns a reference; a test
    // that compares before and after has to copy the banner or its id first.
    const HomeLauncherActionFeedback& feedback() const { return *presenter.actionFeedback(); }
    // Starts from a blank snapshot, so steps seen in an earlier round of a loop do not leak into
    // the next. The active mark is set last, on top of the tips switch and the workflow step.
    void showTips(bool workflowSeen, std::optional<CoachMark> active) {
        onboarding().setGuidedOnboardingSnapshot(GuidedOnboardingSnapshot{});
        onboarding().setTipsEnabled(true);
        if (workflowSeen)
            onboarding().markOnboardingStepSeen(GuidedOnboardingStepID::storageCleanupWorkflow);
        onboarding().setActiveCoachMark(active);
    }

    std::shared_ptr<RecordingScanner> scanner = std::make_shared<RecordingScanner>();
    std::unique_ptr<ShellViewModel> viewModel;
    // Declared after the view model and therefore destroyed before it, while the slices it was
    // connected to still exist.
    ScanWorkspacePresenter presenter;
};

// ---- Layout

TEST_F(ScanWorkspacePresenterTests, SectionsFollowTheScanStateAndTheDisplayedSession) {
    const QStringList noResult{"sources", "currentState", "warnings"};
    EXPECT_EQ(presenter.sections(), noResult);

    // Neither a failure nor a cancelled scan brings in metrics or findings, even though the
    // cancelled one carries 1234 in its progress; a running scan or a session is needed for those.
    scan().setScanState(ScanState{ScanState::Failed{""}});
    EXPECT_EQ(presenter.sections(), noResult);
    scan().setScanState(ScanState{ScanState::Cancelled{{"/home/user", 1234, std::nullopt, 0}}});
    EXPECT_EQ(presenter.sections(), noResult);

    setScanning();
    EXPECT_EQ(presenter.sections(),
              (QStringList{"rescan", "currentState", "keyMetrics", "findings", "warnings"}));
    // Progress of the same scan keeps the order, and the view its sections.
    QSignalSpy orderChanged(&presenter, &ScanWorkspacePresenter::sectionsChanged);
    // The numbers differ from those of the first scanning state, so the state really changes while
    // the list of sections stays equal.
    scan().setScanState(ScanState{ScanState::Scanning{{"/home/user", 500, 900, 4096}}});
    EXPECT_EQ(orderChanged.count(), 0);

    finishScan();
    const QStringList withSession{"currentState", "keyMetrics", "findings", "warnings", "rescan"};
    EXPECT_EQ(presenter.sections(), withSession);
    // Finishing makes two changes, first the session and then the state, yet the order is
    // announced once. Storing the session during the scan leaves the sections as they were.
    EXPECT_EQ(orderChanged.count(), 1);

    // Idle with a restored latest session still shows it, rescan card last.
    scan().setScanState(ScanState{});
    EXPECT_EQ(presenter.sections(), withSession);
}

// A restored session waiting for its map: prepareDiskMapIfNeeded starts loading it, which
// shows as post-processing.
TEST_F(ScanWorkspacePresenterTests, PreparesTheDiskMapWhenTheTabAppearsNotForTheInitialSession) {
    const ScanSession session = sessionOf(homePath());
    // Here the session comes first and its placeholder map second, the reverse of the next test.
    // That way the session change finds no placeholder to replace, and no loading has begun by the
    // time the second presenter is made.
    scan().setLatestSession(session);
    scan().applyDiskMapTree(std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session)),
                            nullptr, session.id);
    // A second presenter is needed because this one meets the session as already present.
    // Connecting it must not start any loading; only appeared() does.
    ScanWorkspacePresenter fresh;
    testing::setSlices(fresh, viewModel.get());
    EXPECT_FALSE(scan().isScanPostProcessing());
    fresh.appeared();
    EXPECT_TRUE(scan().isScanPostProcessing());
}

TEST_F(ScanWorkspacePresenterTests, PreparesTheDiskMapForEachNewLatestSession) {
    // The placeholder map is put in place first, under the session's id, so that storing the
    // session is the one event that can start the loading. The fixture's presenter reacts to it
    // without any call to appeared().
    const ScanSession session = sessionOf(homePath());
    scan().applyDiskMapTree(std::make_shared<const DiskMapNode>(placeholderDiskMapRoot(session)),
                            nullptr, session.id);
    EXPECT_FALSE(scan().isScanPostProcessing());
    scan().setLatestSession(session);
    EXPECT_TRUE(scan().isScanPostProcessing());
}

// ---- Source cards

TEST_F(ScanWorkspacePresenterTests, SourceCardsCarryTheOverviewsValuesInTheirOrder) {
    // Selects the last card instead of the default, so the selection check in the loop can tell a
    // real match from a fallback to home.
    presenter.setSelectedScanSourceRawValue("system");
    const std::vector<OverviewSourceCard>& cards = presenter.sourceCards()->cards();
    ASSERT_EQ(cards.size(), 4u);
    const std::string realHome = homePath();
    const std::vector<std::vector<QString>> expected{
        {"home", "Home Folder", "Best safe starting point for most users.",
         QString::fromStdString(realHome), "house.fill", "Recommended", "primary"},
        {"developer", "Developer Folder", "Xcode, Docker, Node, simulators and SDK caches.",
         QString::fromStdString(realHome + "/Library/Developer"), "hammer.fill", "", "secondary"},
        {"custom", "Custom Folder", "Project, external drive or any folder you choose.",
         "Choose in file manager", "folder.fill.badge.plus", "", "secondary"},
        {"system", "System Volume",
         "Deep analysis of the full volume. Slower and may require more access.", "/",
         "internaldrive.fill", "Advanced", "secondary"},
    };
    // The text fields are compared as one row, which also pins the order of the cards. The home
    // hint is the full path of the test's home folder, not a shortened form.
    for (std::size_t index = 0; index < cards.size(); ++index) {
        const OverviewSourceCard& card = cards[index];
        EXPECT_EQ((std::vector<QString>{card.source, card.title, card.subtitle, card.pathHint,
                                        card.systemImage, card.badge, card.emphasis}),
                  expected[index]);
        EXPECT_EQ(card.isSelected, card.source == "system") << card.source.toStdString();
        EXPECT_EQ(card.tint.alphaF(), 1.0);
    }
    EXPECT_EQ(cards[0].tint, QColor::fromRgbF(0.25f, 0.66f, 0.43f));
    // The two partial lists split the full one without overlap: the first card alone, then the
    // other three in the same order.
    EXPECT_EQ(presenter.homeSourceCards()->cards(),
              std::vector<OverviewSourceCard>(cards.begin(), cards.begin() + 1));
    EXPECT_EQ(presenter.gridSourceCards()->cards(),
              std::vector<OverviewSourceCard>(cards.begin() + 1, cards.end()));
}

TEST_F(ScanWorkspacePresenterTests, AnUnknownStoredSourceSelectsTheHomeCard) {
    // The match is exact, so "Custom" and "HOME" count as unknown because of their capitals. The
    // card, the start title and the rescan pill must all fall back together, or the page would
    // name one source and mark another.
    for (const QString raw : {"future", "", "Custom", "HOME"}) {
        presenter.setSelectedScanSourceRawValue(raw);
        EXPECT_TRUE(presenter.sourceCards()->cards()[0].isSelected) << raw.toStdString();
        EXPECT_EQ(presenter.startActionTitle(), "Start Home Folder Analysis");
        EXPECT_EQ(presenter.rescanPillTitle(), "Home Folder");
        EXPECT_EQ(presenter.rescanPillSymbol(), "house.fill");
    }
}

TEST_F(ScanWorkspacePresenterTests, TheCustomCardShowsTheStoredPathEvenWhenItIsGone) {
    // The hint shows what is stored without asking whether the folder exists; only the trailing
    // slash is dropped. Removing the path brings back the invitation to choose.
    storeCustomPath(homePath() + "/gone/");
    EXPECT_EQ(presenter.sourceCards()->cards()[2].pathHint,
              QString::fromStdString(homePath() + "/gone"));
    storeCustomPath(std::nullopt);
    EXPECT_EQ(presenter.sourceCards()->cards()[2].pathHint, "Choose in file manager");
}

TEST_F(ScanWorkspacePresenterTests, SelectingACardStoresItClearsTheFeedbackAndStartsNothing) {
    QSignalSpy written(&presenter, &ScanWorkspacePresenter::selectedScanSourceWritten);
    presenter.showFeedback(Tone::info, "Earlier", "message");
    presenter.selectSource("developer");
    EXPECT_EQ(presenter.selectedScanSourceRawValue(), "developer");
    // One click must announce one write, carrying the raw value, so whoever stores the selection
    // can rely on the signal alone.
    ASSERT_EQ(written.count(), 1);
    EXPECT_EQ(written.at(0).at(0).toString(), "developer");
    EXPECT_FALSE(presenter.hasFeedback());
    EXPECT_TRUE(presenter.sourceCards()->cards()[1].isSelected);
    EXPECT_FALSE(scan().scanState().isScanning());
}

// ---- Start action

TEST_F(ScanWorkspacePresenterTests, StartActionTitleFollowsTheSourceAndTheCustomFolder) {
    const std::string folder = makeFolder("Projects");
    const std::string file = makeFile("notes.txt");
    struct Case {
        QString source;
        std::optional<std::string> customPath;
        QString title;
    };
    // The title promises a start only for a custom path that is an existing folder. A file, a
    // missing path and no path at all lead to the same wording, since a folder has to be chosen
    // first in each case.
    const std::vector<Case> cases{
        {"home", std::nullopt, "Start Home Folder Analysis"},
        {"developer", std::nullopt, "Start Developer Folder Analysis"},
        {"system", std::nullopt, "Start System Volume Analysis"},
        {"custom", folder, "Start Selected Folder Analysis"},
        {"custom", std::nullopt, "Choose Folder and Start"},
        {"custom", file, "Choose Folder and Start"},
        {"custom", homePath() + "/missing", "Choose Folder and Start"},
    };
    for (const Case& entry : cases) {
        storeCustomPath(entry.customPath);
        presenter.setSelectedScanSourceRawValue(entry.source);
        EXPECT_EQ(presenter.startActionTitle(), entry.title)
            << entry.source.toStdString() << " " << entry.customPath.value_or("none");
    }
}

TEST_F(ScanWorkspacePresenterTests, StartingEachSourceScansItsRootAndLeavesItsFeedback) {
    struct Case {
        QString source;
        std::string root;
        Tone tone;
        std::string title;
        std::string message;
    };
    const std::vector<Case> cases{
        {"home", homePath(), Tone::info, "Home scan started", "Scanning " + homePath()},
        {"developer", homePath() + "/Library/Developer", Tone::info, "Developer scan started",
         "Scanning " + homePath() + "/Library/Developer"},
        {"system", "/", Tone::warning, "System scan started",
         "Full volume scan may require additional permissions and can take longer."},
    };
    // The scanner keeps the roots of earlier rounds, so round index expects index + 1 of them. For
    // the system source, index 2, that means waiting for three.
    for (std::size_t index = 0; index < cases.size(); ++index) {
        const Case& entry = cases[index];
        // Ends the scan of the previous round, because a start request during a running scan is
        // ignored and the wait below would time out.
        scan().cancelScan();
        presenter.setSelectedScanSourceRawValue(entry.source);
        presenter.performStartAction();
        ASSERT_TRUE(scannerWasAskedFor(index + 1));
        // Reading the last root is meaningful only after the wait; before it, back() could still
        // be the previous round's root, or the list could be empty.
        EXPECT_EQ(scanner->roots().back(), entry.root);
        ASSERT_TRUE(presenter.hasFeedback());
        EXPECT_EQ(feedback().tone, entry.tone) << entry.source.toStdString();
        EXPECT_EQ(feedback().title, entry.title);
        EXPECT_EQ(feedback().message, entry.message);
    }
}

TEST_F(ScanWorkspacePresenterTests, TheStartedBannerGoesOnceItsScanHasEnded) {
    presenter.setSelectedScanSourceRawValue("home");
    presenter.performStartAction();
    ASSERT_TRUE(scannerWasAskedFor(1));
    ASSERT_TRUE(presenter.hasFeedback());
    EXPECT_EQ(feedback().title, "Home scan started");
    // "Scanning ~" would be untrue beside the finished result.
    finishScan(homePath());
    EXPECT_FALSE(presenter.hasFeedback());

    // A banner that announces no scan stays when a scan ends.
    setScanning();
    // This banner appears during a scan but was not put up by a start action, so the end of the
    // scan must not take it away. Clearing every banner on completion would fail here.
    presenter.showFeedback(Tone::warning, "Kept", "after the scan");
    finishScan(homePath());
    EXPECT_TRUE(presenter.hasFeedback());
}

TEST_F(ScanWorkspacePresenterTests, StartingTheReadyCustomFolderScansIt) {
    const std::string folder = makeFolder("Projects");
    // Stored with a trailing slash, yet both the scanned root and the message come without it.
    storeCustomPath(folder + "/");
    presenter.setSelectedScanSourceRawValue("custom");
    presenter.performStartAction();
    ASSERT_TRUE(scannerWasAskedFor(1));
    EXPECT_EQ(scanner->roots(), std::vector<std::string>{folder});
    EXPECT_EQ(feedback().tone, Tone::info);
    EXPECT_EQ(feedback().title, "Custom scan started");
    EXPECT_EQ(feedback().message, "Scanning " + folder);
    // A usable stored folder is scanned straight away, without asking for another.
    EXPECT_TRUE(picker->requests.empty());
}

TEST_F(ScanWorkspacePresenterTests, CustomWithoutAUsableFolderAsksForOneFirst) {
    const std::string folder = makeFolder("Chosen");
    const std::string file = makeFile("notes.txt");
    struct Case {
        std::string name;
        std::optional<std::string> stored;
        std::optional<std::string> answer;
        Tone tone;
        std::string title;
        std::string message;
        std::optional<std::string> scannedRoot;
    };
    // The three cases cover the ways out of the question: no answer, a folder, and an answer that
    // is a file. The middle one starts from a stored file, which shows that an unusable stored
    // path leads to the question just as a missing one does.
    const std::vector<Case> cases{
        {"cancelled",
         std::nullopt,
         std::nullopt,
         Tone::warning,
         "Custom folder not selected",
         "Select a folder in the file manager to run custom scan.",
         {}},
        {"chosen folder",
         file,
         folder,
         Tone::info,
         "Custom scan started",
         "Scanning " + folder,
         {folder}},
        {"chosen but unusable",
         homePath() + "/missing",
         file,
         Tone::error,
         "Custom scan failed",
         "Selected folder is unavailable. Choose another folder and retry.",
         {}},
    };
    for (const Case& entry : cases) {
        scan().cancelScan();
        // Scanner and picker both add up over the rounds, so each round measures from its own
        // starting counts.
        const std::size_t rootsBefore = scanner->roots().size();
        const std::size_t requestsBefore = picker->requests.size();
        // Written anew each round because the picker's answer replaces the stored path, as the
        // check after the loop shows. Without this the third case would begin with the folder
        // chosen in the second.
        storeCustomPath(entry.stored);
        picker->answer = entry.answer;
        presenter.setSelectedScanSourceRawValue("custom");
        presenter.performStartAction();
        EXPECT_EQ(picker->requests.size(), requestsBefore + 1) << entry.name;
        // The request names no start folder, even when a path is stored.
        EXPECT_FALSE(picker->requests.back().startFolder.has_value()) << entry.name;
        EXPECT_EQ(feedback().tone, entry.tone) << entry.name;
        EXPECT_EQ(feedback().title, entry.title) << entry.name;
        EXPECT_EQ(feedback().message, entry.message) << entry.name;
        EXPECT_EQ(scan().scanState().isScanning(), entry.scannedRoot.has_value()) << entry.name;
        // A round without an expected root has nothing to wait for, so it is judged by the scan
        // state above.
        if (entry.scannedRoot) {
            ASSERT_TRUE(scannerWasAskedFor(rootsBefore + 1)) << entry.name;
            EXPECT_EQ(scanner->roots().back(), *entry.scannedRoot) << entry.name;
        }
    }
    // The chosen folder stays stored even when it could not be scanned.
    EXPECT_EQ(scan().homeCustomScanPath(), QString::fromStdString(file));
}

TEST_F(ScanWorkspacePresenterTests, TheUnavailableBannerGoesWhenTheFolderIsBack) {
    const std::string projects = homePath() + "/Projects";
    storeCustomPath(projects);
    presenter.setSelectedScanSourceRawValue("custom");
    // The picker gives no answer here, but a path is stored, so the banner speaks of an
    // unavailable path and not of a folder that was not selected.
    presenter.performStartAction();
    ASSERT_EQ(feedback().title, "Custom path is unavailable");
    makeFolder("Projects");
    // Creating the folder tells the presenter nothing, so it has to notice by itself. The wait
    // keeps the event loop turning for up to five seconds to let that happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !presenter.hasFeedback(); }, 5000))
        << "the banner still calls a folder that is there unavailable";
}

TEST_F(ScanWorkspacePresenterTests, AStartRequestWhileScanningIsIgnored) {
    setScanning();
    const ScanState running = scan().scanState();
    presenter.showFeedback(Tone::success, "Kept", "as it was");
    // Copies the banner, since feedback() returns a reference and comparing that with itself would
    // prove nothing.
    const HomeLauncherActionFeedback before = feedback();
    // With no custom path stored, the custom source would normally open the picker. The empty
    // request list afterwards shows that the running scan is checked before any folder is asked
    // for.
    for (const QString source : {"home", "system", "custom"}) {
        presenter.setSelectedScanSourceRawValue(source);
        presenter.performStartAction();
    }
    EXPECT_EQ(feedback(), before);
    EXPECT_TRUE(scan().scanState() == running);
    EXPECT_TRUE(picker->requests.empty());
}

TEST_F(ScanWorkspacePresenterTests, EveryFeedbackIsANewOneEvenWithTheSameText) {
    presenter.setSelectedScanSourceRawValue("custom");
    presenter.performStartAction();
    // Both attempts end in the same warning because no folder is stored and the picker gives no
    // answer. The id is copied before the second attempt, as it is the part that has to differ.
    const UUID first = feedback().id;
    presenter.performStartAction();
    EXPECT_NE(feedback().id, first);
    EXPECT_EQ(feedback().title, "Custom folder not selected");
}

TEST_F(ScanWorkspacePresenterTests, ChooseFolderClearsTheFeedbackOrSaysNothingWasChosen) {
    // The picker has no answer yet, so this counts as a cancelled choice. The wording differs from
    // the banner of a start action that meets the same refusal.
    presenter.chooseCustomFolderFromOverview();
    EXPECT_EQ(feedback().tone, Tone::warning);
    EXPECT_EQ(feedback().title, "Folder was not selected");
    EXPECT_EQ(feedback().message, "Choose a folder in the file manager to run custom analysis.");

    const std::string folder = makeFolder("Chosen");
    picker->answer = folder;
    // A successful choice removes the warning left by the first call and puts no new banner in its
    // place.
    presenter.chooseCustomFolderFromOverview();
    EXPECT_FALSE(presenter.hasFeedback());
    EXPECT_EQ(scan().homeCustomScanPath(), QString::fromStdString(folder));
    EXPECT_FALSE(scan().scanState().isScanning()) << "choosing starts no scan";
}

// ---- Rescan card

TEST_F(ScanWorkspacePresenterTests, RescanCardFollowsTheScanAndTheShownSession) {
    EXPECT_EQ(presenter.rescanMessage(),
              "When the result needs an update or a different scope, launch a new analysis from "
              "the compact menu.");
    EXPECT_FALSE(presenter.showsLatestRoot());
    EXPECT_TRUE(presenter.isRescanMenuEnabled());
    EXPECT_FALSE(presenter.showsCancel());

    // Once a session is shown its root appears on the card, and the later scan state does not
    // replace it with the root being scanned.
    finishScan("/data/projects");
    EXPECT_TRUE(presenter.showsLatestRoot());
    EXPECT_EQ(presenter.latestRootText(), "Latest root: /data/projects");

    setScanning();
    EXPECT_EQ(presenter.rescanMessage(),
              "Current analysis is already running. Stop it if you need to switch to another "
              "source.");
    EXPECT_FALSE(presenter.isRescanMenuEnabled());
    EXPECT_TRUE(presenter.showsCancel());
    EXPECT_EQ(presenter.latestRootText(), "Latest root: /data/projects")
        << "a scan after a finished one still shows the finished root";

    // Cancelling takes effect on the state at once, with no wait, so the menu is usable again as
    // soon as the call returns.
    presenter.cancelScan();
    EXPECT_FALSE(scan().scanState().isScanning());
    EXPECT_TRUE(presenter.isRescanMenuEnabled());
    EXPECT_FALSE(presenter.showsCancel());
}

TEST_F(ScanWorkspacePresenterTests, RescanPillFillsByScheme) {
    presenter.setSelectedScanSourceRawValue("developer");
    EXPECT_EQ(presenter.rescanPillTitle(), "Developer Folder");
    EXPECT_EQ(presenter.rescanPillSymbol(), "hammer.fill");
    // The fill is stronger on a light scheme, 0.24 against 0.1 on a dark one. QColor keeps alpha
    // as an integer, so an exact comparison with a decimal could fail.
    EXPECT_NEAR(presenter.rescanPillFillColor().alphaF(), 0.24, 0.005);
    presenter.setDark(true);
    EXPECT_NEAR(presenter.rescanPillFillColor().alphaF(), 0.1, 0.005);
}

TEST_F(ScanWorkspacePresenterTests, RescanMenuSelectsTheSourceClearsTheFeedbackThenStarts) {
    finishScan();
    QSignalSpy written(&presenter, &ScanWorkspacePresenter::selectedScanSourceWritten);
    presenter.showFeedback(Tone::error, "Old", "old");
    const UUID old = feedback().id;
    // The menu does in one call what a card click and the start button do in two. The old banner
    // has to be cleared before the start, because the start puts up its own, which must survive.
    presenter.startFromRescanMenu("custom");
    EXPECT_EQ(presenter.selectedScanSourceRawValue(), "custom");
    ASSERT_EQ(written.count(), 1);
    EXPECT_NE(feedback().id, old);
    EXPECT_EQ(feedback().title, "Custom folder not selected");

    presenter.startFromRescanMenu("system");
    // The custom attempt ended without a folder and so never reached the scanner, which makes the
    // system volume its first root.
    ASSERT_TRUE(scannerWasAskedFor(1));
    EXPECT_EQ(scanner->roots(), std::vector<std::string>{"/"});
    EXPECT_EQ(feedback().title, "System scan started");
}

TEST_F(ScanWorkspacePresenterTests, PermissionStepTextsFollowTheInterfaceLanguage) {
    EXPECT_FALSE(presenter.showsPermissionStep());
    // The plan's list is empty and the step still shows, so the presence of a plan is what counts.
    viewModel->settings()->setScanPermissionActionPlan(
        PermissionActionPlan{PermissionWorkflowContext::scan, {}});
    EXPECT_TRUE(presenter.showsPermissionStep());
    struct Case {
        std::string language;
        QString title;
        QString sourcesMessage;
        QString rescanMessage;
    };
    const std::vector<Case> cases{
        {"en", "Permission Next Step",
         "Resolve the blocker below before you rely on the next scan result.",
         "The latest scan still has a meaningful access blocker. Resolve it before comparing "
         "totals."},
        {"de", "Nächster Schritt: Berechtigung",
         "Beheben Sie das Hindernis unten, bevor Sie sich auf das nächste Scan-Ergebnis "
         "verlassen.",
         "Beim letzten Scan besteht weiterhin ein erhebliches Zugriffshindernis. Beheben Sie es, "
         "bevor Sie Summen vergleichen."},
        {"ru", "Следующий шаг по доступу",
         "Сначала устраните блокер ниже, прежде чем полагаться на следующий результат скана.",
         "У последнего скана всё ещё есть заметный блокер доступа. Устраните его перед "
         "сравнением итогов."},
    };
    for (const Case& entry : cases) {
        // The language changes on the shared localization while the presenter keeps the localizer
        // it was given. Its texts must therefore be looked up again after the change, not kept
        // from the first reading.
        localization.applyInterfaceLanguage(entry.language);
        EXPECT_EQ(presenter.sourcesPermissionTitle(), entry.title) << entry.language;
        EXPECT_EQ(presenter.rescanPermissionTitle(), entry.title) << entry.language;
        EXPECT_EQ(presenter.sourcesPermissionMessage(), entry.sourcesMessage) << entry.language;
        EXPECT_EQ(presenter.rescanPermissionMessage(), entry.rescanMessage) << entry.language;
    }
}

// ---- Coach mark

TEST_F(ScanWorkspacePresenterTests, OverviewTipShowsOnlyForTheStepsMarksAndStates) {
    struct Case {
        std::string name;
        bool workflowSeen;
        std::optional<CoachMark> active;
        std::optional<CoachMark> shown;
    };
    // With no active mark, the source tip waits until the cleanup workflow step has been seen. A
    // mark that is already active shows without that condition, as the third case has the step
    // unseen. A mark belonging to another place keeps this tip away.
    const std::vector<Case> cases{
        {"workflow unseen, none active", false, std::nullopt, std::nullopt},
        {"workflow seen, none active", true, std::nullopt, CoachMark::scanSource},
        {"source active", false, CoachMark::scanSource, CoachMark::scanSource},
        {"start active", true, CoachMark::scanStart, CoachMark::scanStart},
        {"another mark active", true, CoachMark::diskMapInspect, std::nullopt},
    };
    for (const Case& entry : cases) {
        showTips(entry.workflowSeen, entry.active);
        EXPECT_EQ(presenter.shownCoachMark(), entry.shown) << entry.name;
    }

    // From here each condition is broken on its own and mostly restored before the next, so that a
    // hidden tip can be traced to a single cause.
    showTips(true, CoachMark::scanSource);
    ASSERT_TRUE(presenter.hasCoachMark());
    onboarding().setTipsEnabled(false);
    EXPECT_FALSE(presenter.hasCoachMark()) << "tips off";
    onboarding().setTipsEnabled(true);
    presenter.showFeedback(Tone::info, "A banner", "");
    EXPECT_FALSE(presenter.hasCoachMark()) << "feedback shown";
    // The banner has to go before the scanning check, or it would hide the tip by itself and the
    // check would pass for the wrong reason.
    presenter.dismissFeedback();
    setScanning();
    EXPECT_FALSE(presenter.hasCoachMark()) << "scanning";
    finishScan();
    EXPECT_FALSE(presenter.hasCoachMark()) << "a session shown";
    // Both the session and the completed state are removed. The tip then comes back, which shows
    // that hiding it did not mark the step as seen.
    scan().setLatestSession(std::nullopt);
    scan().setScanState(ScanState{});
    EXPECT_TRUE(presenter.hasCoachMark());
    onboarding().markOnboardingStepSeen(GuidedOnboardingStepID::scan);
    EXPECT_FALSE(presenter.hasCoachMark()) << "step seen";
}

TEST_F(ScanWorkspacePresenterTests, NextOnTheSourceTipShowsTheStartTipWhoseNextFinishesTheStep) {
    // No mark is active in the snapshot, yet the source tip is shown, because the workflow step
    // has been seen. Next must therefore work from the shown tip and not from the stored mark.
    showTips(true, std::nullopt);
    EXPECT_EQ(presenter.coachMarkID(), "scanSource");
    EXPECT_EQ(presenter.coachMarkTitle(), "Choose one scan source");
    EXPECT_EQ(presenter.coachMarkBody(), "Start narrow enough to trust the result. Home is the "
                                         "safest first scan for most users.");
    EXPECT_EQ(presenter.coachMarkProgressText(), "1/2");
    EXPECT_TRUE(presenter.coachMarkHasNext());

    presenter.coachMarkNext();
    // Moving on stores the start mark as active but leaves the step unseen, so the tour still
    // counts as unfinished between its two tips.
    EXPECT_EQ(onboarding().guidedOnboardingSnapshot().activeCoachMarkID, CoachMark::scanStart);
    EXPECT_FALSE(
        onboarding().guidedOnboardingSnapshot().seenStepIDs.contains(GuidedOnboardingStepID::scan));
    EXPECT_EQ(presenter.coachMarkID(), "scanStart");
    EXPECT_EQ(presenter.coachMarkTitle(), "Run analysis before cleanup");
    EXPECT_EQ(presenter.coachMarkBody(),
              "Kelvane prepares cleanup choices only after scan results exist. Cancel stays "
              "available while scanning.");
    EXPECT_EQ(presenter.coachMarkProgressText(), "2/2");
    EXPECT_FALSE(presenter.coachMarkHasNext());

    // The last tip offers no next, but the call still has a meaning there: it marks the step as
    // seen and clears the active mark, which ends the tour.
    presenter.coachMarkNext();
    EXPECT_TRUE(
        onboarding().guidedOnboardingSnapshot().seenStepIDs.contains(GuidedOnboardingStepID::scan));
    EXPECT_EQ(onboarding().guidedOnboardingSnapshot().activeCoachMarkID, std::nullopt);
    EXPECT_FALSE(presenter.hasCoachMark());
}

TEST_F(ScanWorkspacePresenterTests, SkipDoneAndCloseEndTheOverviewTourForGood) {
    // The three buttons share one signature, so pointers to them fit in one list and each gets the
    // same checks.
    for (const auto button :
         {&ScanWorkspacePresenter::coachMarkSkip, &ScanWorkspacePresenter::coachMarkDone,
          &ScanWorkspacePresenter::coachMarkClose}) {
        // Resets the snapshot for every button; otherwise the step marked as seen by the first one
        // would make the checks pass for the other two.
        showTips(true, CoachMark::scanSource);
        (presenter.*button)();
        const GuidedOnboardingSnapshot& snapshot = onboarding().guidedOnboardingSnapshot();
        EXPECT_TRUE(snapshot.seenStepIDs.contains(GuidedOnboardingStepID::scan));
        EXPECT_EQ(snapshot.activeCoachMarkID, std::nullopt);
    }
}

} // namespace
} // namespace kelvane
