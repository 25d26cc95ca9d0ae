/*
 * Checks how the slice turns the chosen scope into a folder to scan, and how it keeps its list of
 * external volumes. Resolving uses the scope together with the selected volume or custom folder,
 * and either returns the root with its access folder, name and shown path or throws an error with
 * a reason and texts. A refresh lists the volumes on another thread and applies the result through
 * the event loop, so the tests have to process events before they see it. Tests that control the
 * listing build a second slice on the view model's own services, and the last one drives that
 * slice through the presenter.
 */
#include "Kelvane/DuplicateReview/DuplicateReviewWorkspacePresenter.h"
#include "Kelvane/DuplicateReview/DuplicatesSliceFixture.h"
#include "Kelvane/DuplicatesSlice/DuplicateReviewRootResolutionError.h"
#include "Kelvane/ScanPipeline/ScanSlice.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <thread>
#include <variant>

namespace kelvane {
namespace {

using testing::holds;
using namespace std::chrono_literals;
using Volumes = std::vector<DuplicateReviewExternalVolume>;

DuplicateReviewExternalVolume volume(std::string path, std::string name) {
    return {std::move(path), std::move(name)};
}

// Runs the event loop of the test's thread until the condition holds, or gives false after five
// seconds. The condition is checked first, so one that already holds returns without processing
// any event.
template <typename Predicate>
bool processEventsUntil(Predicate done) {
    // The steady clock is not moved by changes to the system time, so the limit stays five
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // The 10 is an upper bound in milliseconds. With no events pending the call returns at
        // once, so this loop polls instead of sleeping.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

// Most tests use the view model's slice; those that decide what is mounted, or how long a listing
// takes, use sliceListing() instead.
class DuplicatesSliceRootsTests : public ::testing::Test,
                                  protected testing::DuplicatesSliceFixture {
protected:
    /// The view model's duplicate slice, or one over it whose volume listing is `listVolumes`.
    DuplicatesSlice& sliceListing(std::function<Volumes()> listVolumes) {
        // Called for its effect: the view model must exist before its container and peers are
        // handed on below.
        slice();
        const AppContainer& container = viewModel->container();
        // Both structures are filled by position, so the order of the values has to follow their
        // declarations. A later call replaces this slice and ends the references to the one
        // before.
        ownSlice = std::make_unique<DuplicatesSlice>(
            DuplicatesSlice::Dependencies{
                localization, home.path(), container.taskPool, container.actions,
                container.duplicateEngine, container.duplicateFolderEngine,
                container.duplicateIndex, container.applicationSupportFolder, picker,
                [this] { return now; }, nullptr,
                testing::fakeEnvironment(
                    {{std::string(DuplicateReviewLogger::levelVariable), "debug"}}),
                [this](std::string_view line) {
                    // The line list is shared with the fixture, and the mutex guards it when lines
                    // come from more than one thread.
                    const std::lock_guard lock(logMutex);
                    logLines.emplace_back(line);
                },
                std::move(listVolumes)},
            DuplicatesSlice::Peers{
                *viewModel->scan(), *viewModel->cleanup(), *viewModel->frame(),
                [this] { viewModel->onboarding()->countDryRunStarted(); },
                [this](AppStoreReviewValueMoment moment, std::int64_t bytes) {
                    viewModel->onboarding()->recordReviewValueMoment(moment, bytes);
                },
                [this] { return viewModel->settings()->crashReportingEnabled(); },
                [this](AnalyticsEvent event, const AnalyticsTrackedProperties& properties) {
                    viewModel->trackAnalytics(event, properties);
                },
                [this](const std::string& path) { return viewModel->revealInFinder(path); }});
        return *ownSlice;
    }

    /// The failure of resolving the current scope; fails the test when it resolves.
    DuplicateReviewRootResolutionError resolutionFailure(DuplicatesSlice& duplicates) {
        // Catches only the resolution error, so an exception of another type still fails the test
        // as unexpected.
        try {
            duplicates.resolveDuplicateReviewRoot();
        } catch (const DuplicateReviewRootResolutionError& error) {
            return error;
        }
        // The function returns a value, so it cannot use a fatal assertion. It records the failure
        // and returns an error with an empty reason, which matches none of the expected ones.
        ADD_FAILURE() << "the scope resolved";
        return {"", {}};
    }

    // Relies on the busy state being set before the refresh call returns; otherwise the wait would
    // end at once, with the old list still in place.
    bool refreshed(DuplicatesSlice& duplicates) {
        duplicates.refreshDuplicateReviewExternalVolumes();
        return processEventsUntil(
            [&] { return !duplicates.isDuplicateReviewRefreshingExternalVolumes(); });
    }

    // Destroyed before the fixture base and so before the view model, which its peers and
    // callbacks refer to.
    std::unique_ptr<DuplicatesSlice> ownSlice;
};

// None of these scopes needs a granted folder, so the access part of each result is empty.
TEST_F(DuplicatesSliceRootsTests, TheHomeAndStandardFoldersResolveBelowTheRealHomeWithoutAccess) {
    DuplicatesSlice& duplicates = slice();
    // No scope has been set yet, so this also shows that the home folder is the default.
    const DuplicatesSlice::DuplicateReviewRootResolution homeRoot =
        duplicates.resolveDuplicateReviewRoot();
    // The scope's title is kept as such and worded where it is shown, in the language then.
    EXPECT_EQ(homeRoot, (DuplicatesSlice::DuplicateReviewRootResolution{
                            home.path(), std::nullopt,
                            DuplicateReviewRootName::titleOf(DuplicateReviewScope::homeFolder),
                            home.path()}));
    EXPECT_EQ(homeRoot.displayName.in(localization), "Home Folder");
    EXPECT_FALSE(DuplicatesSlice::isAppSandboxed());

    // Movies is the case to watch: its folder and its English title are both Videos.
    const std::vector<std::pair<DuplicateReviewScope, std::string>> folders = {
        {DuplicateReviewScope::downloads, "Downloads"},
        {DuplicateReviewScope::documents, "Documents"},
        {DuplicateReviewScope::pictures, "Pictures"},
        {DuplicateReviewScope::movies, "Videos"},
    };
    for (const auto& [scope, name] : folders) {
        duplicates.setDuplicateReviewScope(scope);
        // The folder need not exist; the scan reports that.
        const std::string root = home.path() + "/" + name;
        const DuplicatesSlice::DuplicateReviewRootResolution resolved =
            duplicates.resolveDuplicateReviewRoot();
        EXPECT_EQ(resolved,
                  (DuplicatesSlice::DuplicateReviewRootResolution{
                      root, std::nullopt, DuplicateReviewRootName::titleOf(scope), root}));
        EXPECT_EQ(resolved.displayName.in(localization), name);
    }
    // Four lines for the four folders; resolving the home folder at the start wrote none. Index 2
    // is therefore pictures, the third entry.
    const auto lines = reviewLogLines("security-scoped access not required for scope");
    ASSERT_EQ(lines.size(), 4U);
    EXPECT_NE(lines[2].find("debug security-scoped access not required for scope scope=pictures"),
              std::string::npos)
        << lines[2];
}

// Each row makes the scope unusable in a different way and names the reason and title expected
// from the error.
TEST_F(DuplicatesSliceRootsTests, AScopeWithoutItsVolumeOrFolderFailsWithItsReasonAndTexts) {
    DuplicatesSlice& duplicates = slice();
    struct Case {
        DuplicateReviewScope scope;
        Volumes volumes;
        std::optional<std::string> selectedVolume;
        std::optional<std::string> customFolder;
        std::string reason;
        std::string title;
    };
    // In the first row the empty list decides, even though a stale path is still selected. In the
    // third the selection differs from the listed path only by its trailing slash and does not
    // match, so paths are compared as written. In the last an empty folder path counts as no
    // choice.
    const std::vector<Case> cases = {
        {DuplicateReviewScope::externalVolume,
         {},
         "/media/u/Stale",
         std::nullopt,
         "external_volumes_empty",
         "No external volume selected"},
        {DuplicateReviewScope::externalVolume,
         {volume("/media/u/A", "A")},
         std::nullopt,
         std::nullopt,
         "external_volume_not_selected",
         "Choose an external volume"},
        {DuplicateReviewScope::externalVolume,
         {volume("/media/u/A", "A")},
         "/media/u/A/",
         std::nullopt,
         "external_volume_not_selected",
         "Choose an external volume"},
        {DuplicateReviewScope::customFolder,
         {},
         std::nullopt,
         std::nullopt,
         "custom_folder_missing",
         "Choose a custom folder"},
        {DuplicateReviewScope::customFolder,
         {},
         std::nullopt,
         "",
         "custom_folder_missing",
         "Choose a custom folder"},
    };
    // Every row sets all four inputs, so nothing is left over from the row before.
    for (const Case& test : cases) {
        duplicates.setDuplicateReviewScope(test.scope);
        duplicates.setDuplicateReviewExternalVolumes(test.volumes);
        duplicates.setDuplicateReviewSelectedExternalVolumePath(test.selectedVolume);
        duplicates.setDuplicateReviewCustomFolderPath(test.customFolder);
        const DuplicateReviewRootResolutionError error = resolutionFailure(duplicates);
        EXPECT_EQ(error.reason(), test.reason);
        EXPECT_EQ(error.presentation().title, test.title) << test.reason;
    }
    // The slice still holds the last row: the custom folder scope, an empty folder path and no
    // volumes. Changing only the scope below is therefore enough to get the error for an empty
    // list.
    EXPECT_EQ(resolutionFailure(duplicates).presentation(),
              (DuplicateReviewFailurePresentation{
                  "Choose a custom folder",
                  "Duplicate Review needs a selected folder for the Custom Folder scope.",
                  "Use Choose Folder, then start the scan."}));
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::externalVolume);
    EXPECT_EQ(resolutionFailure(duplicates).presentation(),
              (DuplicateReviewFailurePresentation{
                  "No external volume selected",
                  "Kelvane did not find a mounted external volume for Duplicate Review.",
                  "Attach a volume, refresh the list and try again."}));
    // The reasons travel in the thrown error; no log line mentions them.
    EXPECT_TRUE(reviewLogLines("external_volume").empty());
}

TEST_F(DuplicatesSliceRootsTests, AnExternalVolumeShowsItsPathAsListedAndScansItStandardised) {
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::externalVolume);
    duplicates.setDuplicateReviewExternalVolumes(
        {volume("/media/u/A", "Alpha"), volume("/media/u/./B/", "Beta")});
    // The selection repeats the listed path exactly, including the dot and the trailing slash. The
    // root then becomes /media/u/B, while the shown path stays as listed and the name comes from
    // the volume.
    duplicates.setDuplicateReviewSelectedExternalVolumePath("/media/u/./B/");

    EXPECT_EQ(duplicates.resolveDuplicateReviewRoot(),
              (DuplicatesSlice::DuplicateReviewRootResolution{"/media/u/B", std::nullopt, "Beta",
                                                              "/media/u/./B/"}));
}

// The access belongs to the granted folder, which may lie above the folder to scan, so the result
// carries the two separately.
TEST_F(DuplicatesSliceRootsTests, ACustomFolderHoldsTheAccessOfTheGrantedFolderCoveringIt) {
    DuplicatesSlice& duplicates = slice();
    const std::string granted = home.path() + "/Granted";
    std::filesystem::create_directories(granted + "/Photos");
    std::filesystem::create_directories(home.path() + "/Elsewhere");
    // Only the parent is granted. The Photos folder inside it is covered without an entry of its
    // own.
    ASSERT_TRUE(viewModel->scan()->grantedRoots().registerGrantedRootAccess(
        granted, GrantedRootAccessSource::scan, now));
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::customFolder);

    // The detour through the parent is removed before the result is built. Here the shown path is
    // the standardised one as well, unlike that of an external volume, and the name is the last
    // folder of the path.
    duplicates.setDuplicateReviewCustomFolderPath(granted + "/Photos/../Photos/");
    EXPECT_EQ(duplicates.resolveDuplicateReviewRoot(),
              (DuplicatesSlice::DuplicateReviewRootResolution{granted + "/Photos", granted,
                                                              "Photos", granted + "/Photos"}));

    // This folder lies outside the granted one. It still resolves, just without an access folder.
    duplicates.setDuplicateReviewCustomFolderPath(home.path() + "/Elsewhere");
    EXPECT_EQ(duplicates.resolveDuplicateReviewRoot().securityScopedAccessURL, std::nullopt);
}

TEST_F(DuplicatesSliceRootsTests, ChoosingAFolderSelectsItsScopeAndResetsOnlyAnEndedScan) {
    DuplicatesSlice& duplicates = slice();
    // A completed scan counts as ended, so choosing another folder must return it to idle.
    duplicates.setDuplicateReviewScanState(
        {DuplicateReviewScanState::Completed{DuplicateReviewProgressSnapshot{}}});
    // The picker's answer is deliberately untidy; the stored path must come out without the dot
    // and the trailing slash.
    picker->answer = home.path() + "/Photos/./2024/";

    // The suggested start folder is standardised too: Start/../Other reaches the picker as Other.
    EXPECT_TRUE(duplicates.chooseDuplicateReviewCustomFolder(home.path() + "/Start/../Other"));
    ASSERT_EQ(picker->requests.size(), 1U);
    EXPECT_EQ(picker->requests[0],
              (FolderPickerRequest{"Choose Folder for Duplicate Review",
                                   "Select a folder to scan locally for exact duplicate files.",
                                   home.path() + "/Other"}));
    EXPECT_EQ(duplicates.duplicateReviewCustomFolderPath(), home.path() + "/Photos/2024");
    EXPECT_EQ(duplicates.duplicateReviewScope(), DuplicateReviewScope::customFolder);
    EXPECT_TRUE(std::holds_alternative<DuplicateReviewScanState::Idle>(
        duplicates.duplicateReviewScanState().value));
    const auto selected = reviewLogLines("custom folder selected");
    ASSERT_EQ(selected.size(), 1U);
    EXPECT_NE(selected[0].find("info custom folder selected scope=customFolder"),
              std::string::npos);
    // The log names the scope but must not reveal the chosen folder.
    EXPECT_TRUE(reviewLogLines("Photos").empty());

    // A running scan must keep its state, although the newly chosen folder is stored all the same.
    const DuplicateReviewScanState scanning{
        DuplicateReviewScanState::Scanning{DuplicateReviewProgressSnapshot{}}};
    duplicates.setDuplicateReviewScanState(scanning);
    picker->answer = home.path() + "/Music";
    EXPECT_TRUE(duplicates.chooseDuplicateReviewCustomFolder());
    // Without an argument the picker gets no start folder; the folder chosen before is not passed
    // on.
    EXPECT_EQ(picker->requests.back().startFolder, std::nullopt);
    EXPECT_EQ(duplicates.duplicateReviewCustomFolderPath(), home.path() + "/Music");
    EXPECT_EQ(duplicates.duplicateReviewScanState(), scanning);
}

// The scope, the folder and the scan result are all given values beforehand, so a change to any of
// them would show.
TEST_F(DuplicatesSliceRootsTests, CancellingTheFolderChooserChangesNothing) {
    DuplicatesSlice& duplicates = slice();
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::pictures);
    duplicates.setDuplicateReviewCustomFolderPath("/earlier");
    const DuplicateReviewScanState completed{
        DuplicateReviewScanState::Completed{DuplicateReviewProgressSnapshot{}}};
    duplicates.setDuplicateReviewScanState(completed);

    // The picker has been given no answer in this test, which stands for the user cancelling.
    EXPECT_FALSE(duplicates.chooseDuplicateReviewCustomFolder());
    EXPECT_EQ(duplicates.duplicateReviewScope(), DuplicateReviewScope::pictures);
    EXPECT_EQ(duplicates.duplicateReviewCustomFolderPath(), "/earlier");
    EXPECT_EQ(duplicates.duplicateReviewScanState(), completed);
    const auto lines = reviewLogLines("custom folder selection cancelled");
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_TRUE(holds(lines[0], "info custom folder selection cancelled")) << lines[0];
}

TEST_F(DuplicatesSliceRootsTests, ARefreshKeepsAStillMountedSelectionElseSelectsTheFirstByName) {
    Volumes mounted = {volume("/media/u/d10", "Disk 10"), volume("/media/u/d2", "disk 2"),
                       volume("/media/u/a", "Archive")};
    // Captured by reference, so the test can change what is mounted. It does so only between
    // refreshes, because the listing reads the list on another thread.
    DuplicatesSlice& duplicates = sliceListing([&mounted] { return mounted; });
    QSignalSpy busy(&duplicates,
                    &DuplicatesSlice::isDuplicateReviewRefreshingExternalVolumesChanged);

    ASSERT_TRUE(refreshed(duplicates));
    // One change when the refresh starts and one when it ends.
    EXPECT_EQ(busy.count(), 2);
    // The order ignores case and compares digits as numbers, so disk 2 comes before Disk 10. The
    // first entry, Archive, becomes the selection because there was none.
    EXPECT_EQ(duplicates.duplicateReviewExternalVolumes(),
              (Volumes{volume("/media/u/a", "Archive"), volume("/media/u/d2", "disk 2"),
                       volume("/media/u/d10", "Disk 10")}));
    EXPECT_EQ(duplicates.duplicateReviewSelectedExternalVolumePath(), "/media/u/a");
    const auto finished = reviewLogLines("external volume refresh finished");
    ASSERT_EQ(finished.size(), 1U);
    EXPECT_NE(finished[0].find("debug external volume refresh finished count=3 hasSelection=true"),
              std::string::npos)
        << finished[0];
    EXPECT_EQ(reviewLogLines("debug external volume refresh requested").size(), 1U);

    // Selects the last entry on purpose: a refresh that simply took the first again would be
    // noticed.
    duplicates.setDuplicateReviewSelectedExternalVolumePath("/media/u/d10");
    ASSERT_TRUE(refreshed(duplicates));
    EXPECT_EQ(duplicates.duplicateReviewSelectedExternalVolumePath(), "/media/u/d10");

    // The selected volume was unmounted: the stale list still resolves it until a refresh.
    duplicates.setDuplicateReviewScope(DuplicateReviewScope::externalVolume);
    mounted = {volume("/media/u/d2", "disk 2"), volume("/media/u/a", "Archive")};
    EXPECT_EQ(duplicates.resolveDuplicateReviewRoot().rootURL, "/media/u/d10");
    ASSERT_TRUE(refreshed(duplicates));
    // The selection falls back to Archive, the first by name, although the listing returned disk 2
    // first.
    EXPECT_EQ(duplicates.duplicateReviewSelectedExternalVolumePath(), "/media/u/a");

    // With nothing mounted the selection is cleared as well, and resolving reports the empty list
    // instead of a missing choice.
    mounted.clear();
    ASSERT_TRUE(refreshed(duplicates));
    EXPECT_EQ(duplicates.duplicateReviewSelectedExternalVolumePath(), std::nullopt);
    EXPECT_EQ(resolutionFailure(duplicates).reason(), "external_volumes_empty");
    EXPECT_EQ(reviewLogLines("count=0 hasSelection=false").size(), 1U);
}

// Starts a second refresh while the result of the first is still waiting to be delivered. The
// older list must be dropped, and must not end the busy state either.
TEST_F(DuplicatesSliceRootsTests, ASupersededRefreshLeavesTheListAndBusyStateToTheNewerOne) {
    std::atomic<int> calls = 0;
    std::promise<void> releaseSecond;
    // A shared future can be copied, which the listing needs because std::function copies what it
    // holds.
    std::shared_future<void> secondReleased = releaseSecond.get_future().share();
    // The first call returns at once and the second blocks until released, so the test decides
    // when the newer list arrives.
    DuplicatesSlice& duplicates = sliceListing([&calls, secondReleased] {
        if (++calls == 1)
            return Volumes{volume("/media/u/old", "Old")};
        secondReleased.wait();
        return Volumes{volume("/media/u/new", "New")};
    });

    duplicates.refreshDuplicateReviewExternalVolumes();
    // Let the first listing end and hand its list over before the second refresh starts.
    while (calls < 1)
        std::this_thread::sleep_for(1ms);
    // The counter rises before the first listing has returned, so some time is left for it to
    // finish. No events are processed here, which keeps its result from being applied before the
    // second refresh begins.
    std::this_thread::sleep_for(50ms);
    duplicates.refreshDuplicateReviewExternalVolumes();
    // Two rounds with a pause give the outdated result every chance to arrive. The list must stay
    // empty and the slice busy, as the second listing is still blocked.
    QCoreApplication::processEvents();
    std::this_thread::sleep_for(20ms);
    QCoreApplication::processEvents();
    EXPECT_TRUE(duplicates.isDuplicateReviewRefreshingExternalVolumes());
    EXPECT_TRUE(duplicates.duplicateReviewExternalVolumes().empty());

    releaseSecond.set_value();
    ASSERT_TRUE(processEventsUntil(
        [&] { return !duplicates.isDuplicateReviewRefreshingExternalVolumes(); }));
    EXPECT_EQ(duplicates.duplicateReviewExternalVolumes(), Volumes{volume("/media/u/new", "New")});
    EXPECT_EQ(duplicates.duplicateReviewSelectedExternalVolumePath(), "/media/u/new");
    // Only the newer refresh reports its end; the overtaken one leaves no such line.
    EXPECT_EQ(reviewLogLines("external volume refresh finished").size(), 1U);
}

// Stops the slice while a listing is blocked, and expects its volumes never to appear.
TEST_F(DuplicatesSliceRootsTests, StoppingTheTasksEndsARefreshWithoutApplyingIt) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    DuplicatesSlice& duplicates = sliceListing([released] {
        released.wait();
        return Volumes{volume("/media/u/a", "A")};
    });
    duplicates.refreshDuplicateReviewExternalVolumes();
    // Stopping may hold the test's thread until the listing ends, so the release has to come from
    // another thread, shortly afterwards.
    std::thread releaser([&release] {
        std::this_thread::sleep_for(20ms);
        release.set_value();
    });
    duplicates.stopTasks();
    releaser.join();
    // Delivers whatever may still be queued, so the empty list shows that a late result was
    // dropped and not merely undelivered.
    QCoreApplication::processEvents();
    EXPECT_TRUE(duplicates.duplicateReviewExternalVolumes().empty());
}

// The scope section's rules as its presenter applies them to the slice.
TEST_F(DuplicatesSliceRootsTests, TheScopeSectionWritesChangesAndListsVolumesOnEveryExternalTap) {
    // Both values are shared between the test's thread and the listing, hence atomic. The first
    // counts the listings and the second keeps one running for as long as it is true.
    std::atomic<int> listings = 0;
    std::atomic<bool> held = false;
    DuplicatesSlice& duplicates = sliceListing([&] {
        ++listings;
        while (held)
            std::this_thread::sleep_for(1ms);
        return Volumes{};
    });
    DuplicateReviewWorkspacePresenter presenter;
    presenter.setDuplicates(&duplicates);
    presenter.setLocalization(viewModel->localization());
    const QSignalSpy scopeWrites(&duplicates, &DuplicatesSlice::duplicateReviewScopeChanged);
    // Waits for the exact number of listings and for the end of the refresh. One listing too many
    // never satisfies it and ends in the time limit.
    const auto listed = [&](int count) {
        return processEventsUntil([&] {
            return listings == count && !duplicates.isDuplicateReviewRefreshingExternalVolumes();
        });
    };
    const int external = static_cast<int>(DuplicateReviewScope::externalVolume);

    presenter.selectScope(static_cast<int>(DuplicateReviewScope::homeFolder));
    EXPECT_EQ(scopeWrites.count(), 0) << "home is already the scope";
    presenter.selectScope(external);
    ASSERT_TRUE(listed(1));
    // Selecting the same scope again must not count as a scope change, but has to list the volumes
    // once more.
    presenter.selectScope(external);
    ASSERT_TRUE(listed(2)) << "a tap on the selected chip still refreshes";
    EXPECT_EQ(scopeWrites.count(), 1);
    EXPECT_EQ(duplicates.duplicateReviewScope(), DuplicateReviewScope::externalVolume);

    // No volume mounted: one empty-valued item, and the picker is off.
    EXPECT_FALSE(presenter.hasVolumes());
    // The placeholder's empty ID equals the empty selected path, so the two agree while no volume
    // is mounted.
    ASSERT_EQ(presenter.volumes()->labels().size(), 1U);
    EXPECT_EQ(presenter.volumes()->labels()[0].id, "");
    EXPECT_EQ(presenter.volumes()->labels()[0].title, "No external volumes");
    EXPECT_EQ(presenter.selectedVolumePath(), "");

    // Refresh is off while a refresh runs, and a press then starts none.
    EXPECT_TRUE(presenter.isRefreshEnabled());
    held = true;
    presenter.refreshVolumes();
    // Waits until the third listing has begun and is held there, so the refresh is certain to be
    // running during the checks that follow.
    ASSERT_TRUE(processEventsUntil([&] { return listings == 3; }));
    EXPECT_FALSE(presenter.isRefreshEnabled());
    // This press must be dropped. Had it started a listing, the count would go past three once the
    // held one is let go.
    presenter.refreshVolumes();
    held = false;
    ASSERT_TRUE(listed(3));
    EXPECT_EQ(listings, 3);
    EXPECT_TRUE(presenter.isRefreshEnabled());
}

} // namespace
} // namespace kelvane
