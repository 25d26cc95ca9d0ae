/*
 * Tests FrameSlice through the ShellViewModel that holds it: logging and tracking of navigation,
 * the free-space refresh, and the titlebar content derived from both; a table of interface
 * language codes is checked as well. A refresh raises a generation number on the main thread,
 * calls the volume reader on a pool worker, and posts the status back, where it is stored only if
 * no newer refresh has begun. Tests therefore have to deliver posted events before they look at
 * the status. Several replace the reader with one that waits on latches, which fixes the order of
 * otherwise racing steps.
 */
#include "DomainModels/AppleDistributionChannel.h"
#include "Kelvane/App/AppContainer.h"
#include "Kelvane/App/ShellViewModel.h"
#include "Kelvane/Core/LanguageCode.h"
#include "Kelvane/Core/Localization.h"
#include "Kelvane/NoLocalizationTable.h"
#include "Support/Concurrency/TaskPool.h"
#include "Support/InMemorySettings.h"
#include "TestSupport/FakeEnvironment.h"
#include "TestSupport/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <atomic>
#include <latch>
#include <map>
#include <thread>

namespace kelvane {
namespace {

// The view model keeps a pointer to localization and a log function that captures the fixture, so
// it must not outlive them; each test holds it in a local variable, which is gone before the
// fixture is.
class FrameSliceTests : public ::testing::Test {
protected:
    // The reader is called on a worker thread, so whatever it captures must be fit for use from
    // there and must outlive the view model.
    std::unique_ptr<ShellViewModel> makeViewModel(VolumeSpaceReader reader) {
        AppDirectories directories(HomeDirectory(home.path()), testing::fakeEnvironment({}));
        ShellViewModel::Environment environment{
            &localization,
            {"en"},
            AppleDistributionChannel::direct,
            std::nullopt,
            [this](std::string_view line) { logLines.emplace_back(line); }};
        environment.volumeSpaceReader = std::move(reader);
        auto viewModel = std::make_unique<ShellViewModel>(
            AppContainer::make({std::move(directories), settings, 4}), std::chrono::seconds(120),
            std::move(environment));
        // Drops the lines written during construction, so that tests compare only what their own
        // steps log.
        logLines.clear();
        return viewModel;
    }

    // For tests that need no disk space: each read fails and yields no status.
    std::unique_ptr<ShellViewModel> makeViewModel() {
        return makeViewModel([](const std::string&) { return std::optional<VolumeSpaceCounts>(); });
    }

    // Every read of these tests changes the status, so its publication is seen.
    static void refreshAndWait(ShellViewModel& viewModel) {
        // The generation must rise within the refresh call itself, before the read has ended; the
        // spy is attached first so that no publication is missed.
        const std::int64_t generation = viewModel.frame()->systemDiskSpaceRefreshGeneration();
        QSignalSpy published(viewModel.frame(), &FrameSlice::systemDiskSpaceStatusChanged);
        viewModel.refreshSystemDiskSpace();
        EXPECT_EQ(viewModel.frame()->systemDiskSpaceRefreshGeneration(), generation + 1);
        // A failed ASSERT leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !published.isEmpty(); }));
    }

    testing::TemporaryFolder home;
    std::shared_ptr<InMemorySettings> settings = std::make_shared<InMemorySettings>();
    LocalizationLookup localization{"en_US", testing::noLocalizationTable};
    std::vector<std::string> logLines;
};

TEST_F(FrameSliceTests, NavigationLogsAndTracksOnlyWhenTheDestinationChanges) {
    const auto viewModel = makeViewModel();
    FrameSlice& frame = *viewModel->frame();
    QSignalSpy tracked(&frame, &FrameSlice::lastTrackedWorkspaceDestinationChanged);
    // Tracking the current destination counts once, although it was already selected. Selecting
    // home again then changes nothing, so it is neither logged nor tracked.
    frame.trackWorkspaceView(frame.selectedDestination());
    frame.setSelectedDestination(SidebarDestination::home);
    EXPECT_TRUE(logLines.empty());
    EXPECT_EQ(tracked.count(), 1);

    frame.setSelectedDestination(SidebarDestination::duplicates);
    frame.setSelectedDestination(SidebarDestination::duplicates);
    frame.setSelectedDestination(SidebarDestination::home);
    EXPECT_EQ(logLines,
              (std::vector<std::string>{"[Navigation] Selected destination -> duplicates\n",
                                        "[Navigation] Selected destination -> home\n"}));
    // One from the direct call, one for duplicates, whose second selection is ignored, and one for
    // the return to home.
    EXPECT_EQ(tracked.count(), 3);
    EXPECT_EQ(frame.lastTrackedWorkspaceDestination(), SidebarDestination::home);

    frame.trackWorkspaceView(SidebarDestination::home);
    EXPECT_EQ(tracked.count(), 3);
    frame.trackWorkspaceView(SidebarDestination::reports);
    frame.trackWorkspaceView(SidebarDestination::reports);
    EXPECT_EQ(tracked.count(), 4);
    // A destination already reported by a direct call is not reported again by navigation.
    frame.setSelectedDestination(SidebarDestination::reports);
    // Logging compares with the selected destination, tracking with the last tracked one. Reports
    // is newly selected but already tracked, so there is a new log line and no new signal.
    EXPECT_EQ(logLines.back(), "[Navigation] Selected destination -> reports\n");
    EXPECT_EQ(tracked.count(), 4);
}

// Case, surrounding whitespace (Unicode's too), empty parts and the choice of "_" or "-" make no
// difference. A region falls back to its language, as "fr-CA" to "fr", but Chinese is accepted
// only where it means the simplified script: "zh-CN" passes, "zh-TW" does not. Anything that
// begins with "pt" gives "pt-BR", even "ptx", whereas "english" is not taken for "en".
TEST(InterfaceLanguageTests, SupportedInterfaceLanguageCodes) {
    const std::map<std::string, std::optional<std::string>> cases{
        {"pt-BR", "pt-BR"},
        {"zh-Hans", "zh-Hans"},
        {" pt_br\n", "pt-BR"},
        {"ZH_HANS", "zh-Hans"},
        {"\u00A0ES\u2029", "es"},
        // The Kelvin sign lowers to an ASCII "k".
        {"\u212Ao", "ko"},
        {"pt-PT", "pt-BR"},
        {"ptx", "pt-BR"},
        {"zh", "zh-Hans"},
        {"zh-CN", "zh-Hans"},
        {"zh_SG", "zh-Hans"},
        {"zh-Hans-HK", "zh-Hans"},
        {"zh-TW", std::nullopt},
        {"zh-Hant", std::nullopt},
        {"fr-CA", "fr"},
        {"--de--AT", "de"},
        {"ru_RU.UTF-8", "ru"},
        {"nl@euro", std::nullopt},
        {"it_IT", std::nullopt},
        {"english", std::nullopt},
        {"", std::nullopt},
        {" \t\n", std::nullopt},
        {"-", std::nullopt},
    };
    for (const auto& [identifier, expected] : cases)
        EXPECT_EQ(supportedInterfaceLanguageCode(identifier), expected) << identifier;
}

TEST_F(FrameSliceTests, FreeSpaceIsReadForTheHomeVolumeAndClearedWhenAReadFails) {
    // Atomic because the test changes it while the reader uses it on a worker thread.
    std::atomic<bool> fails = false;
    std::string askedPath;
    const auto viewModel = makeViewModel([&](const std::string& path) {
        askedPath = path;
        return fails ? std::nullopt : std::optional(VolumeSpaceCounts{4096, 10, 20, 100});
    });
    FrameSlice& frame = *viewModel->frame();
    EXPECT_EQ(frame.systemDiskSpaceStatus(), std::nullopt);

    refreshAndWait(*viewModel);
    // askedPath needs no lock: the worker writes it before posting the status that refreshAndWait
    // has just waited for.
    EXPECT_EQ(askedPath, home.path());
    // The first number scales the others: 4096 × 10 gives 40,960 free bytes and 4096 × 100 gives
    // 409,600 in total, a share of 0.1. The 20 enters none of these values.
    EXPECT_EQ(frame.systemDiskSpaceStatus(),
              (SystemDiskSpaceStatus{40'960, 409'600, 0.1, SystemDiskSpaceStatus::Tone::warning}));

    // A failed read must remove the earlier status instead of leaving an outdated one on show. The
    // generation counts refreshes begun, not those that succeeded, hence 2.
    fails = true;
    refreshAndWait(*viewModel);
    EXPECT_EQ(frame.systemDiskSpaceStatus(), std::nullopt);
    EXPECT_EQ(frame.systemDiskSpaceRefreshGeneration(), 2);
}

TEST_F(FrameSliceTests, OnlyTheLatestOfTwoRefreshesIsPublished) {
    // Declared before the view model and so destroyed after it, since the reader refers to the
    // counter and both latches.
    std::atomic<int> calls = 0;
    std::latch firstStarted(1);
    std::latch releaseFirst(1);
    const auto viewModel = makeViewModel([&](const std::string&) {
        // The first read is held until released while the second goes straight through, so the
        // results arrive in reverse order. This needs a second worker, as the first one is
        // blocked.
        if (++calls == 1) {
            firstStarted.count_down();
            releaseFirst.wait();
            return VolumeSpaceCounts{1, 90, 90, 100};
        }
        return VolumeSpaceCounts{1, 5, 5, 100};
    });
    FrameSlice& frame = *viewModel->frame();
    viewModel->refreshSystemDiskSpace();
    firstStarted.wait();
    viewModel->refreshSystemDiskSpace();
    ASSERT_TRUE(QTest::qWaitFor([&] { return frame.systemDiskSpaceStatus().has_value(); }));

    // Attached only after the newer status has arrived, so a count of 0 means that the older read
    // published nothing afterwards.
    QSignalSpy published(&frame, &FrameSlice::systemDiskSpaceStatusChanged);
    releaseFirst.count_down();
    // Whatever the first read would still post is queued once its worker is joined.
    viewModel->container().taskPool->shutdown();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(published.count(), 0);
    EXPECT_EQ(frame.systemDiskSpaceStatus()->freeBytes, 5);
    EXPECT_EQ(frame.systemDiskSpaceStatus()->tone, SystemDiskSpaceStatus::Tone::critical);
}

TEST_F(FrameSliceTests, ARefreshCancelledAfterTheVolumeReadStoresNothing) {
    std::latch readStarted(1);
    std::latch releaseRead(1);
    const auto viewModel = makeViewModel([&](const std::string&) {
        readStarted.count_down();
        releaseRead.wait();
        return std::optional(VolumeSpaceCounts{1, 90, 90, 100});
    });
    FrameSlice& frame = *viewModel->frame();
    viewModel->refreshSystemDiskSpace();
    // Makes sure that the reader has been entered; a stop before that could prevent the read and
    // leave the case untested.
    readStarted.wait();
    // The stop is requested at once; the read ends only later, while the stop waits for it.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        releaseRead.count_down();
    });
    // Blocks until the read has ended, so the latch must be released from another thread, or the
    // test would hang. The 100 ms delay there lets the stop request come first.
    frame.stopSystemDiskSpaceRefreshTask();
    releaser.join();
    // Delivers anything the read may still have posted; without this a wrongly posted status would
    // go unnoticed.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.systemDiskSpaceStatus(), std::nullopt);
}

TEST_F(FrameSliceTests, StoppingWaitsForAReplacedRefreshStillReading) {
    std::atomic<int> calls = 0;
    std::latch firstStarted(1);
    std::latch releaseFirst(1);
    std::atomic<bool> firstReturned = false;
    const auto viewModel = makeViewModel([&](const std::string&) {
        if (++calls == 1) {
            firstStarted.count_down();
            releaseFirst.wait();
            firstReturned = true;
        }
        return std::optional(VolumeSpaceCounts{1, 90, 90, 100});
    });
    FrameSlice& frame = *viewModel->frame();
    viewModel->refreshSystemDiskSpace();
    firstStarted.wait();
    viewModel->refreshSystemDiskSpace();
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        releaseFirst.count_down();
    });
    // The replaced read could otherwise post to a slice that is already gone.
    frame.stopSystemDiskSpaceRefreshTask();
    // The flag is set only after the release, which comes some 100 ms after the releaser starts. A
    // stop that waited for the newer refresh alone would return earlier and find it false.
    EXPECT_TRUE(firstReturned);
    releaser.join();
}

TEST_F(FrameSliceTests, ARefreshThatPostedBeforeANewerOneStartedIsDropped) {
    const auto viewModel = makeViewModel([](const std::string&) {
        return std::optional(VolumeSpaceCounts{1, 90, 90, 100});
    });
    FrameSlice& frame = *viewModel->frame();
    viewModel->refreshSystemDiskSpace();
    // Joining the worker leaves the first read's status posted but not yet stored; the newer
    // refresh then finds its pool shut down and never reads.
    viewModel->container().taskPool->shutdown();
    // Raises the generation to 2, so the status waiting in the queue, which belongs to generation
    // 1, is out of date when it is delivered.
    viewModel->refreshSystemDiskSpace();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(frame.systemDiskSpaceStatus(), std::nullopt);
    EXPECT_EQ(frame.systemDiskSpaceRefreshGeneration(), 2);
}

// The reclaimable status is shown only while the dev cleanup destination is selected and such a
// status exists; otherwise the disk status is shown, or nothing if there is none.
TEST_F(FrameSliceTests, TitlebarAccessoryFollowsItsInputs) {
    const auto viewModel = makeViewModel();
    FrameSlice& frame = *viewModel->frame();
    DevCleanupSlice& devCleanup = *viewModel->devCleanup();
    QSignalSpy changed(&frame, &FrameSlice::titlebarAccessoryContentChanged);
    EXPECT_EQ(frame.titlebarAccessoryContent(), std::nullopt);

    const SystemDiskSpaceStatus disk{40, 100, 0.4, SystemDiskSpaceStatus::Tone::normal};
    const DevCleanupReclaimableStatus reclaimable{1'000, 2};
    frame.setSystemDiskSpaceStatus(disk);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(frame.titlebarAccessoryContent(), TitlebarAccessoryContent(disk));

    frame.setSelectedDestination(SidebarDestination::devCleanup);
    // The signal is sent because an input changed, even though the content is still the disk
    // status: no reclaimable status has been set yet.
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(frame.titlebarAccessoryContent(), TitlebarAccessoryContent(disk));
    devCleanup.setDevCleanupReclaimableStatus(reclaimable);
    EXPECT_EQ(changed.count(), 3);
    EXPECT_EQ(frame.titlebarAccessoryContent(), TitlebarAccessoryContent(reclaimable));

    // Writes of equal values and changes of what it does not read notify nothing.
    frame.setSystemDiskSpaceStatus(disk);
    frame.setSelectedDestination(SidebarDestination::devCleanup);
    devCleanup.setDevCleanupReclaimableStatus(reclaimable);
    devCleanup.setIsDockerStopInProgress(true);
    frame.setHasTrackedAppOpened(true);
    EXPECT_EQ(changed.count(), 3);

    // The reclaimable status is still stored, but it no longer counts once another destination is
    // selected. That is why clearing the disk status below leaves nothing to show.
    frame.setSelectedDestination(SidebarDestination::reports);
    EXPECT_EQ(changed.count(), 4);
    EXPECT_EQ(frame.titlebarAccessoryContent(), TitlebarAccessoryContent(disk));
    frame.setSystemDiskSpaceStatus(std::nullopt);
    EXPECT_EQ(changed.count(), 5);
    EXPECT_EQ(frame.titlebarAccessoryContent(), std::nullopt);
}

} // namespace
} // namespace kelvane
