/*
 * Drives the slice's refresh of developer profiles and checks what it publishes. Most tests queue
 * a scripted event stream in the fake provider, start a refresh and wait for its end: profiles are
 * discovered, then sized, and the finished list replaces the detections, after which the Docker
 * estimate may correct the Docker profile. Others pass single events straight to
 * handleDevProfileRefreshEvent to follow progress and readiness step by step. The last ones run
 * the application's own Docker query and provider, or the refresh at start-up. Streams and
 * environment changes must be set up before the refresh that uses them.
 */
#include "Kelvane/DevCleanup/ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanupSlice/DockerEstimates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace kelvane::testing {
namespace {

using Event = DevProfileRefreshEvent;
using Phase = DevProfileRefreshPhase;

class DevCleanupSliceRefreshTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // Discovery of `detections` (sizes zero), then their sizing, then the final list.
    static std::vector<Event> fullRefresh(const std::vector<DevProfileDetection>& detections) {
        // The totals and counts are sent as the provider reports them, so 27 need not match the
        // number of detections in the script.
        std::vector<Event> events{{Event::PhaseStarted{Phase::discoveringRoots, 27}}};
        int discovered = 0;
        for (const DevProfileDetection& detection : detections) {
            // The copy loses its size for the discovery event; the caller's detection keeps it for
            // the sizing events and the final list.
            DevProfileDetection unsized = detection;
            unsized.estimatedBytes = 0;
            events.push_back({Event::ProfileDiscovered{unsized, ++discovered, 27}});
        }
        events.push_back({Event::PhaseFinished{Phase::discoveringRoots, 27, 27}});
        const int total = static_cast<int>(detections.size());
        events.push_back({Event::PhaseStarted{Phase::measuringSizes, total}});
        int sized = 0;
        for (const DevProfileDetection& detection : detections) {
            // The counter is raised here, so the progress event after it reports the same count: 1
            // of 3 for the first of three profiles, in both events.
            events.push_back({Event::ProfileSized{detection, ++sized, total}});
            events.push_back({Event::PhaseProgress{Phase::measuringSizes, sized, total}});
        }
        events.push_back({Event::PhaseFinished{Phase::measuringSizes, total, total}});
        // The final list carries the sizes again. It is this event that publishes, and a stream
        // without it counts as ended without a snapshot.
        events.push_back({Event::Finished{detections}});
        return events;
    }

    // Keeps the order of the published list, so a comparison also checks the sorting.
    std::vector<DevProfileID> publishedIDs(const DevCleanupSlice& slice) {
        std::vector<DevProfileID> ids;
        for (const DevProfileDetection& detection : slice.devProfileDetections())
            ids.push_back(detection.profile.id);
        return ids;
    }

    // The temporary home belongs to the fixture base, which is constructed before this member.
    const std::string h = home.path();
};

TEST_F(DevCleanupSliceRefreshTests,
       AVisibleRefreshPublishesTheFoundProfilesByTitleAndHidesItsProgress) {
    // The order is neither that of the titles nor that of the sizes, so each later check can tell
    // its source. The reclaimable total is 300 + 200 = 500 over two profiles; the 50 bytes of the
    // archives stay out of it.
    devProfiles->enqueue({fullRefresh({
        detectionOf(DevProfileID::yarnCache, {h + "/.yarn/berry/cache"}, 300),
        detectionOf(DevProfileID::npmCache, {h + "/.npm"}, 200),
        detectionOf(DevProfileID::xcodeArchives, {h + "/Library/Developer/Xcode/Archives"}, 50),
    })});
    DevCleanupSlice& slice = makeSlice();

    slice.refreshDevProfiles(true);
    // Checked before waiting, so the flag and the progress have to be there as soon as the call
    // returns.
    EXPECT_TRUE(slice.isDevProfilesRefreshing());
    ASSERT_TRUE(slice.devCleanupRefreshProgress());
    EXPECT_EQ(slice.devCleanupRefreshProgress()->totalCount, 27);
    ASSERT_TRUE(waitUntilRefreshEnded(slice));

    // Titles are compared without regard to case: "npm Cache" comes before "Xcode Archives", while
    // plain byte order would put the capital X first.
    EXPECT_EQ(publishedIDs(slice), (std::vector{DevProfileID::npmCache, DevProfileID::xcodeArchives,
                                                DevProfileID::yarnCache}));
    EXPECT_EQ(slice.detectedProfiles()->rowCount(), 3);
    EXPECT_EQ(slice.selectedDevProfileID(), DevProfileID::yarnCache); // the first one discovered
    EXPECT_EQ(slice.measuredDevProfileCount(), 3);
    EXPECT_FALSE(slice.isDevProfilesRefreshing());
    // The progress is hidden at the end but not removed, so its last figures can still be read.
    ASSERT_TRUE(slice.devCleanupRefreshProgress());
    const DevCleanupRefreshProgress& last = *slice.devCleanupRefreshProgress();
    EXPECT_EQ(last.stage, DevCleanupRefreshStage::finished);
    EXPECT_FALSE(last.isVisible);
    EXPECT_EQ(last.completedCount, 3);
    // This is the last profile of the stream, not the last one in the published order.
    EXPECT_EQ(last.lastCompletedProfileTitle, "Xcode Archives");
    // Only the safe profiles count.
    EXPECT_EQ(slice.devCleanupReclaimableStatus(), (DevCleanupReclaimableStatus{500, 2}));
    EXPECT_EQ(slice.devProfilesLastRefreshedAt(), now);
    // The provider is asked for the container's home, which is the user's real one in the app.
    EXPECT_EQ(devProfiles->requestedHomes, (std::vector<std::optional<std::string>>{h}));
    EXPECT_EQ(breadcrumbCategories(),
              (std::vector<std::string>{"runtime.dev_cleanup.refresh_started",
                                        "runtime.dev_cleanup.refresh_finished"}));
    const CrashReportBreadcrumb started = crashReporting.breadcrumbs().front();
    EXPECT_EQ(started.data.at("visible"), "true");
    EXPECT_EQ(started.data.at("coverage_paths_count"), "21");
    EXPECT_EQ(crashReporting.breadcrumbs().back().data.at("visible_profiles"), "3");
    // No refresh tag may be left on later crash reports once the run has ended.
    EXPECT_FALSE(crashReporting.tags().contains("kelvane.dev_cleanup.refresh"));
}

TEST_F(DevCleanupSliceRefreshTests,
       PublicationDropsProfilesWithoutPathsAndEveryEntryOfVanishedOnes) {
    DevCleanupSlice& slice = makeSlice();
    // Both profiles have entries, but only npm is in the coming list. Everything kept for Gradle
    // has to go: its paths, its message and the selection that points to it.
    slice.setDevProfileSelectedPaths({{DevProfileID::npmCache, {h + "/.npm"}},
                                      {DevProfileID::gradleCaches, {h + "/.gradle/caches"}}});
    slice.setDevProfileStatusMessages({{DevProfileID::gradleCaches, "Gone soon"}});
    slice.setSelectedDevProfileID(DevProfileID::gradleCaches);
    // The stream consists of the final list alone, so the clean-up cannot depend on earlier phase
    // events. The pnpm detection has no paths and must not be published.
    devProfiles->enqueue(
        {{{Event::Finished{{detectionOf(DevProfileID::pnpmCache, {}),
                            detectionOf(DevProfileID::npmCache, {h + "/.npm"}, 1)}}}}});

    slice.refreshDevProfiles(false);
    ASSERT_TRUE(waitUntilRefreshEnded(slice));

    EXPECT_EQ(publishedIDs(slice), std::vector{DevProfileID::npmCache});
    EXPECT_EQ(slice.devProfileSelectedPaths(),
              (DevProfilePathSets{{DevProfileID::npmCache, {h + "/.npm"}}}));
    EXPECT_TRUE(slice.devProfileStatusMessages().empty());
    // The selected profile vanished, so the selection moves to one that is still listed.
    EXPECT_EQ(slice.selectedDevProfileID(), DevProfileID::npmCache);
    // The whole map is compared, which also proves that no state is left for pnpm or Gradle.
    EXPECT_EQ(
        slice.devProfileReadinessStates(),
        (DevProfileReadinessStates{{DevProfileID::npmCache, DevProfileReadinessState::ready}}));
    // A silent refresh never shows progress.
    EXPECT_FALSE(slice.devCleanupRefreshProgress());
    EXPECT_EQ(crashReporting.breadcrumbs().front().data.at("visible"), "false");
}

// Without the final list nothing is dropped: the discovered profile stays, with no time of a last
// refresh, and the progress is removed instead of being shown as finished.
TEST_F(DevCleanupSliceRefreshTests,
       AStreamEndingWithoutItsListKeepsWhatWasFoundAndClearsTheProgress) {
    devProfiles->enqueue(
        {{{Event::PhaseStarted{Phase::discoveringRoots, 27}},
          {Event::ProfileDiscovered{detectionOf(DevProfileID::npmCache, {h + "/.npm"}), 1, 27}},
          // No paths: not added, though its state is still written.
          {Event::ProfileDiscovered{detectionOf(DevProfileID::pnpmCache, {}), 2, 27}}}});
    DevCleanupSlice& slice = makeSlice();

    slice.refreshDevProfiles(true);
    ASSERT_TRUE(waitUntilRefreshEnded(slice));

    EXPECT_EQ(publishedIDs(slice), std::vector{DevProfileID::npmCache});
    // States are written for each discovered profile, so this map can hold a profile that the list
    // does not. Only a publication clears it.
    EXPECT_EQ(slice.devProfileReadinessStates().at(DevProfileID::pnpmCache),
              DevProfileReadinessState::discovered);
    EXPECT_FALSE(slice.isDevProfilesRefreshing());
    EXPECT_FALSE(slice.devCleanupRefreshProgress());
    EXPECT_FALSE(slice.devProfilesLastRefreshedAt());
    EXPECT_EQ(breadcrumbCategories().back(),
              "runtime.dev_cleanup.refresh_finished_without_snapshot");
}

TEST_F(DevCleanupSliceRefreshTests, ANewerRefreshStopsTheOlderStreamAndTakesOverItsVisibleState) {
    // The false keeps the stream open after its scripted events, so the first refresh is still
    // running when the second one starts.
    devProfiles->enqueue({{{Event::PhaseStarted{Phase::discoveringRoots, 27}}}, false});
    devProfiles->enqueue({{}, false});
    DevCleanupSlice& slice = makeSlice();

    slice.refreshDevProfiles(true);
    // The provider must have been asked before the second refresh begins, or there would be no
    // first producer to stop.
    ASSERT_TRUE(QTest::qWaitFor([&] { return devProfiles->refreshCount() == 1; }));
    // Copied now, because the second refresh puts its own ID in this place.
    const UUID first = *slice.devProfilesRefreshRequestID();
    // A silent refresh started over a visible one runs as visible, or the flag would stay set.
    slice.refreshDevProfiles(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return devProfiles->refreshCount() == 2; }));
    // The older stream is told to stop through its token, which may take a turn of the event loop.
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return devProfiles->producer(0)->stopToken().stop_requested(); }));
    // A stopped stream refuses further events, so the npm profile cannot slip into the list of the
    // newer refresh.
    EXPECT_FALSE(devProfiles->producer(0)->send(
        {Event::ProfileDiscovered{detectionOf(DevProfileID::npmCache, {h + "/.npm"}), 1, 27}}));
    ASSERT_TRUE(slice.devCleanupRefreshProgress());
    // The progress now belongs to the newer request.
    EXPECT_NE(slice.devCleanupRefreshProgress()->requestID, first);

    devProfiles->producer(1)->send(
        {Event::Finished{{detectionOf(DevProfileID::gradleCaches, {h + "/.gradle/caches"}, 9)}}});
    // The second stream was opened without an end, so the test has to finish it or the wait would
    // time out.
    devProfiles->producer(1)->finish();
    ASSERT_TRUE(waitUntilRefreshEnded(slice));
    EXPECT_EQ(publishedIDs(slice), std::vector{DevProfileID::gradleCaches});
    EXPECT_FALSE(slice.isDevProfilesRefreshing());
    // Ending the silent refresh also ends the visible state it took over from the first one.
    EXPECT_FALSE(slice.devCleanupRefreshProgress()->isVisible);
}

TEST_F(DevCleanupSliceRefreshTests, SmallProgressStepsOfOneStageAreDroppedButCompletionIsNot) {
    DevCleanupSlice& slice = makeSlice();
    const UUID request = UUID::random();
    // Calls the handler directly, with no provider and no waiting. Every event gets the same time,
    // so only the stage and the count can decide whether a step is written.
    const auto apply = [&](Event event) {
        slice.handleDevProfileRefreshEvent(event, request, now, true);
        return slice.devCleanupRefreshProgress()->completedCount;
    };
    // Sets the written count to 0, the value the next steps are measured against.
    apply({Event::PhaseStarted{Phase::measuringSizes, 1000}});

    EXPECT_EQ(apply({Event::PhaseProgress{Phase::measuringSizes, 5, 1000}}), 0);
    EXPECT_EQ(apply({Event::PhaseProgress{Phase::measuringSizes, 9, 1000}}), 0);
    // The step is measured from the last count written, not from the last one received: 11 is only
    // 2 more than 9, but 11 more than the 0 still shown. After that, 12 is just 1 more than 11 and
    // is dropped.
    EXPECT_EQ(apply({Event::PhaseProgress{Phase::measuringSizes, 11, 1000}}), 11);
    EXPECT_EQ(apply({Event::PhaseProgress{Phase::measuringSizes, 12, 1000}}), 11);
    // The last step is written whatever its size, or the progress could stop short of its total.
    EXPECT_EQ(apply({Event::PhaseProgress{Phase::measuringSizes, 1000, 1000}}), 1000);
    // Another stage always writes.
    EXPECT_EQ(apply({Event::PhaseProgress{Phase::discoveringRoots, 1, 1000}}), 1);
}

TEST_F(DevCleanupSliceRefreshTests, ProgressCountsTheDetectionsHeldUntilPublication) {
    DevCleanupSlice& slice = makeSlice();
    // These two stand for an earlier run and stay in place until a new list is published.
    slice.setDevProfileDetections({detectionOf(DevProfileID::npmCache, {h + "/.npm"}, 1),
                                   detectionOf(DevProfileID::yarnCache, {h + "/.yarn"}, 1)});
    const UUID request = UUID::random();
    const auto discoveredAfter = [&](Event event) {
        slice.handleDevProfileRefreshEvent(event, request, now, true);
        return slice.devCleanupRefreshProgress()->discoveredCount;
    };

    // Only the two held detections are there to be counted at the start.
    EXPECT_EQ(discoveredAfter({Event::PhaseStarted{Phase::discoveringRoots, 27}}), 2);
    // A discovery reports the provider's own count, the earlier run's detections aside.
    EXPECT_EQ(discoveredAfter({Event::ProfileDiscovered{
                  detectionOf(DevProfileID::gradleCaches, {h + "/.gradle/caches"}), 1, 27}}),
              1);
    // Gradle was discovered and is now sized, yet it is one entry: 2 held + 1 = 3.
    EXPECT_EQ(discoveredAfter({Event::ProfileSized{
                  detectionOf(DevProfileID::gradleCaches, {h + "/.gradle/caches"}, 4), 1, 1}}),
              3);
    EXPECT_EQ(slice.devCleanupRefreshProgress()->lastCompletedProfileTitle, "Gradle Caches");
    // The two held detections count as measured along with Gradle.
    EXPECT_EQ(slice.devCleanupRefreshProgress()->measuredCount, 3);
}

TEST_F(DevCleanupSliceRefreshTests, SizingMarksDiscoveredAndUnmeasuredProfilesAndKeepsFinalStates) {
    DevCleanupSlice& slice = makeSlice();
    for (const DevProfileID id : {DevProfileID::npmCache, DevProfileID::yarnCache,
                                  DevProfileID::gradleCaches, DevProfileID::dockerData})
        slice.upsertDevProfileDetection(detectionOf(id, {h + "/x"}));
    // Gradle is left out on purpose: a detected profile without any state must be marked for
    // sizing just like a discovered one.
    slice.setDevProfileReadinessStates(
        {{DevProfileID::npmCache, DevProfileReadinessState::discovered},
         {DevProfileID::yarnCache, DevProfileReadinessState::ready},
         {DevProfileID::dockerData, DevProfileReadinessState::failedEstimate}});

    // The last argument makes the refresh silent, so the states change but no progress may appear.
    slice.handleDevProfileRefreshEvent({Event::PhaseStarted{Phase::measuringSizes, 4}},
                                       UUID::random(), now, false);

    EXPECT_EQ(slice.devProfileReadinessStates(),
              (DevProfileReadinessStates{
                  {DevProfileID::npmCache, DevProfileReadinessState::sizing},
                  {DevProfileID::yarnCache, DevProfileReadinessState::ready},
                  {DevProfileID::gradleCaches, DevProfileReadinessState::sizing},
                  {DevProfileID::dockerData, DevProfileReadinessState::failedEstimate}}));
    EXPECT_FALSE(slice.devCleanupRefreshProgress());
}

TEST_F(DevCleanupSliceRefreshTests, TheDockerEstimateRefinesOrFailsTheDockerProfileOnly) {
    // One row of the table: the estimate Docker gives and what the Docker profile must show
    // afterwards. The detection itself is 700 bytes, so a 700 in a row means that the estimate
    // left the size alone.
    struct Case {
        const char* name;
        DevCleanupDockerEstimate estimate;
        DevProfileReadinessState state;
        std::int64_t bytes;
        // An empty text stands for the usual "Ready.".
        std::string status;
        std::vector<std::string> errors;
        // Defaults to false, so only the rows without a tool or daemon have to name it.
        bool runtimeMissing = false;
    };
    // Zero bytes mean two things, told apart by the second number: {0, 4} is a table that was
    // read, and the size becomes 0, while {0, 0} taught nothing, and the 700 stays. Of four errors
    // the first becomes the status and the first three are kept. With the tool or daemon missing,
    // the error list stays empty and the profile is marked as having no runtime.
    const std::vector<Case> cases{
        {"a table of 2\u00a0GB",
         {2'000'000'000, 3, {}},
         DevProfileReadinessState::ready,
         2'000'000'000,
         "",
         {}},
        {"a table with nothing reclaimable",
         {0, 4, {}},
         DevProfileReadinessState::ready,
         0,
         "",
         {}},
        {"nothing learnt", {0, 0, {}}, DevProfileReadinessState::ready, 700, "", {}},
        {"a failure",
         {0, 0, {"docker not found", "b", "c", "d"}},
         DevProfileReadinessState::failedEstimate,
         700,
         "docker not found",
         {"docker not found", "b", "c"}},
        // A missing tool or daemon says so in one sentence with the next step, never in the
        // tool's own output.
        {"no Docker tool",
         {0, 0, {"docker system df failed: docker not found."}, DockerAvailability::toolMissing},
         DevProfileReadinessState::failedEstimate,
         700,
         "Docker's command-line tool was not found. Install Docker, then press Refresh.",
         {},
         true},
        {"no Docker daemon",
         {0,
          0,
          {"docker system df failed: Cannot connect to the Docker daemon."},
          DockerAvailability::daemonUnreachable},
         DevProfileReadinessState::failedEstimate,
         700,
         "The Docker daemon is not running. Start the Docker service, then press Refresh.",
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own fixture, so states, errors and sizes of one row cannot leak into
        // the next.
        DevCleanupSliceFixture fixture;
        // Captured by value, so the function owns its estimate. It answers at once and has no use
        // for the stop token.
        fixture.dockerEstimate = [estimate = c.estimate](std::stop_token) { return estimate; };
        // The npm profile is the control: whatever Docker answers, it must end up ready.
        fixture.devProfiles->enqueue({{{Event::Finished{
            {detectionOf(DevProfileID::dockerData, {fixture.home.path() + "/.docker"}, 700),
             detectionOf(DevProfileID::npmCache, {fixture.home.path() + "/.npm"}, 5)}}}}});
        DevCleanupSlice& slice = fixture.makeSlice();

        slice.refreshDevProfiles(true);
        ASSERT_TRUE(fixture.waitUntilRefreshEnded(slice));

        ASSERT_EQ(slice.devProfileDetections().size(), 2u);
        const DevProfileDetection* docker = slice.devProfileDetection(DevProfileID::dockerData);
        ASSERT_TRUE(docker);
        EXPECT_EQ(docker->estimatedBytes, c.bytes);
        EXPECT_EQ(slice.devProfileReadinessStates().at(DevProfileID::dockerData), c.state);
        EXPECT_EQ(slice.devProfileStatusText(DevProfileID::dockerData),
                  c.status.empty() ? "Ready." : c.status);
        // The iterator is compared with the end of a second call, which is valid only while the
        // getter returns a reference to the same map. A profile without an entry is read as having
        // no errors.
        const auto errors = slice.devProfileErrorMessages().find(DevProfileID::dockerData);
        EXPECT_EQ(errors == slice.devProfileErrorMessages().end() ? std::vector<std::string>{}
                                                                  : errors->second,
                  c.errors);
        EXPECT_EQ(slice.devProfilesWithoutRuntime().contains(DevProfileID::dockerData),
                  c.runtimeMissing);
        EXPECT_EQ(slice.devProfileReadinessStates().at(DevProfileID::npmCache),
                  DevProfileReadinessState::ready);
    }
}

TEST_F(DevCleanupSliceRefreshTests, TheApplicationAsksDockerOnItsPathForTheEstimate) {
    FakeContainerTools tools;
    tools.respond("docker", {"system", "df"},
                  {"TYPE            TOTAL   ACTIVE   SIZE     RECLAIMABLE\n"
                   "Images          10      2        900MB    500MB (55%)\n"
                   "Build Cache     20      0        100MB    100MB\n"});
    // With no estimate function from the fixture, the application's own query runs.
    dockerEstimate = nullptr;
    // The capture copies the earlier function before the assignment replaces it. Calling the
    // member from inside the lambda instead would make it call itself without end.
    adjustEnvironment = [this, inner = adjustEnvironment,
                         bin = tools.binFolder()](ShellViewModel::Environment& environment) {
        inner(environment);
        // PATH holds nothing but the fake tools' folder, so a Docker installed on the machine is
        // not picked up.
        environment.environmentVariables = fakeEnvironment({{"PATH", bin}});
    };
    devProfiles->enqueue(
        {{{Event::Finished{{detectionOf(DevProfileID::dockerData, {h + "/.docker"}, 7)}}}}});
    DevCleanupSlice& slice = makeSlice();

    slice.refreshDevProfiles(true);
    ASSERT_TRUE(waitUntilRefreshEnded(slice));

    // Has to come before the next statement, which runs docker once more and would add a second
    // call to the record.
    EXPECT_EQ(tools.calls(),
              (std::vector<FakeContainerTools::Arguments>{{"docker", "system", "df"}}));
    const std::int64_t expected = dockerSystemDFReclaimable(tools.cli()).reclaimableBytes;
    // Guards against both sides being equally wrong, for example both 0. In decimal units the
    // Images row alone gives 500,000,000, so going above it takes the Build Cache row as well:
    // 500MB + 100MB.
    EXPECT_GT(expected, 500'000'000);
    EXPECT_EQ(slice.devProfileDetection(DevProfileID::dockerData)->estimatedBytes, expected);
}

// Nothing is scripted here: the application's provider searches a temporary home that holds real
// folders and files.
TEST(DevCleanupSliceRefreshOnAHome, TheApplicationsProviderFindsAndSizesTheFixtureHomesCaches) {
    ViewModelFixture fixture;
    const std::string h = fixture.home.path();
    // The Cargo git folder holds only a folder: nothing to measure, but something to clean.
    for (const std::string folder :
         {"/.npm/_cacache", "/.gradle/caches/modules", "/.cargo/git/db/serde-1a2b"})
        std::filesystem::create_directories(h + folder);
    // Two of the three caches get 10,000 bytes each.
    for (const std::string file : {"/.npm/_cacache/index", "/.gradle/caches/modules/a.jar"}) {
        std::ofstream stream(h + file);
        stream << std::string(10'000, 'x');
    }
    std::unique_ptr<ShellViewModel> viewModel = fixture.makeViewModel();
    DevCleanupSlice& slice = *viewModel->devCleanup();

    slice.refreshDevProfiles(true);
    // Real disk work is waited for, with a limit of ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice.hasRunningDevProfilesRefresh(); }, 10000));

    std::vector<std::string> titles;
    for (const DevProfileDetection& detection : slice.devProfileDetections())
        titles.push_back(detection.profile.title);
    // Case is ignored again: byte order would put "npm Cache" last.
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Gradle Caches", "npm Cache", "Rust Cargo Git Cache"}));
    // A lower bound, as sizes on disk are whole blocks: with 4096 bytes each, 10,000 bytes take 3
    // blocks, or 12,288.
    EXPECT_GE(slice.devProfileDetection(DevProfileID::npmCache)->estimatedBytes, 10'000);
    // The path reported is the db folder inside .cargo/git, not the git folder itself.
    EXPECT_EQ(slice.devProfileDetection(DevProfileID::rustCargoGit)->existingPaths,
              std::vector<std::string>{h + "/.cargo/git/db"});
    ASSERT_TRUE(slice.devCleanupReclaimableStatus());
    EXPECT_EQ(slice.devCleanupReclaimableStatus()->safeProfileCount, 2);
    // The Cargo profile counts as measured although it holds no files, but it is not among the two
    // safe ones.
    EXPECT_EQ(slice.measuredDevProfileCount(), 3);
}

TEST_F(DevCleanupSliceRefreshTests, TheStartUpRefreshWaitsForDiskWorkAndSkipsWhenProfilesAreKnown) {
    DevCleanupSlice& slice = makeSlice();
    viewModel->bootstrap();
    // Start-up only schedules the refresh; the test then triggers it by calling the run method
    // directly.
    EXPECT_TRUE(slice.hasPendingBootstrapDevProfilesRefresh());

    // A running scan postpones the refresh: the provider is not asked, the refresh stays pending,
    // and a breadcrumb names the work that was in the way.
    viewModel->scan()->setScanState({ScanState::Scanning{}});
    slice.runBootstrapDevProfilesRefresh();
    EXPECT_EQ(devProfiles->refreshCount(), 0u);
    EXPECT_TRUE(slice.hasPendingBootstrapDevProfilesRefresh());
    // An assertion, because the next check reads the first breadcrumb and needs one to be there.
    ASSERT_EQ(breadcrumbCategories(),
              std::vector<std::string>{"runtime.dev_cleanup.bootstrap_refresh_postponed"});
    EXPECT_EQ(crashReporting.breadcrumbs().front().data,
              (std::map<std::string, std::string>{{"scan_running", "true"},
                                                  {"duplicate_files_running", "false"},
                                                  {"duplicate_folders_running", "false"}}));

    // The default state means that no scan is running, so the same call now goes through.
    viewModel->scan()->setScanState({});
    slice.runBootstrapDevProfilesRefresh();
    ASSERT_TRUE(waitUntilRefreshEnded(slice));
    EXPECT_EQ(devProfiles->refreshCount(), 1u);
    EXPECT_FALSE(slice.isDevProfilesRefreshing());

    // One known profile is enough to make the start-up refresh needless, so the provider's count
    // stays at 1.
    slice.upsertDevProfileDetection(detectionOf(DevProfileID::npmCache, {h + "/.npm"}));
    slice.runBootstrapDevProfilesRefresh();
    EXPECT_EQ(devProfiles->refreshCount(), 1u);
}

TEST_F(DevCleanupSliceRefreshTests, AUserRefreshCancelsThePendingStartUpRefresh) {
    DevCleanupSlice& slice = makeSlice();
    slice.scheduleBootstrapDevProfilesRefresh();
    slice.refreshDevProfiles(true);
    // The pending refresh must be gone as soon as the user's refresh starts, not only when it
    // ends; otherwise it could start a second run over it.
    EXPECT_FALSE(slice.hasPendingBootstrapDevProfilesRefresh());
    // Lets the refresh end before the fixture is torn down.
    ASSERT_TRUE(waitUntilRefreshEnded(slice));
}

} // namespace
} // namespace kelvane::testing
