/*
 * Drives the apply step of the developer cleanup through real folders under the fixture's home and
 * through a scripted container command line. A test seeds detections, and for risky profiles also
 * the preflight and dry-run state, by setters or by running those steps, then applies and lets the
 * Qt event loop turn until the work reports back. What is checked afterwards is the outcome a user
 * would meet: status lines, files on disk, the undo offer, cleanup history, the profile list and
 * the analytics record. Order matters throughout: makeSlice() comes before the first use of
 * slice(), and a guided apply is accepted only after a preflight and a dry run of the current
 * paths.
 */
#include "ActionsEngine/CleanupPaths.h"
#include "Analytics/AnalyticsFallbackStore.h"
#include "Analytics/AnalyticsRecords.h"
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanupSlice/PathByteSize.h"
#include "Support/ByteCountFormatter.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace kelvane::testing {
namespace {

using Calls = std::vector<FakeContainerTools::Arguments>;
using State = DevProfileReadinessState;

class DevCleanupSliceApplyTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // The previous hook is copied into the lambda before the member is replaced. Calling
    // adjustEnvironment from inside instead would call the new hook again without end. The base
    // adjustment runs first, so the fake container command line is what remains in the
    // environment.
    DevCleanupSliceApplyTests() {
        const auto base = adjustEnvironment;
        adjustEnvironment = [this, base](ShellViewModel::Environment& environment) {
            base(environment);
            environment.containerCLI = std::make_shared<const ContainerRuntimeCLI>(tools.cli());
        };
    }

    // Applies through the waiting form and waits until the waiter has run.
    void applyAndWait(DevProfileID id, bool allowRisky) {
        // A counter rather than a flag lets the last check tell a single resume from a double one.
        // If the wait times out, ASSERT_TRUE leaves only this helper, and the calling test carries
        // on with its own checks.
        int resumed = 0;
        slice().applyDevProfileWithCompletionWaiter([&] { ++resumed; }, id, allowRisky);
        ASSERT_TRUE(QTest::qWaitFor([&] { return resumed > 0; }));
        EXPECT_EQ(resumed, 1);
    }
    // at() throws when the profile has no status line, so a missing message fails the test rather
    // than comparing as an empty string.
    std::string status(DevProfileID id) { return slice().devProfileStatusMessages().at(id); }
    // Creates the folder with its missing parents and puts one file named "file" in it, so that
    // there is something to measure and to move. Returns the full path, in the form the detections
    // and the disk checks use.
    std::string folder(const std::string& relative, const std::string& content = "12345") {
        const std::string path = home.path() + "/" + relative;
        std::filesystem::create_directories(path);
        writeRawFile(path + "/file", content);
        return path;
    }
    // Each matching record overwrites the one before, so the last in load order wins. With no such
    // record, value() throws and the test fails.
    AnalyticsProperties lastApplied() const {
        std::optional<AnalyticsProperties> found;
        for (AnalyticsRecord& record : AnalyticsFallbackStore(settings).load())
            if (record.event == "dev_cleanup_applied")
                found = std::move(record.properties);
        return found.value();
    }
    // Looked up on every call instead of being kept, so a test that calls makeSlice() again
    // reaches the slice that viewModel holds at that moment.
    DevCleanupSlice& slice() { return *viewModel->devCleanup(); }

    // Scripts the replies with respond() and lists in calls() what was run, which is how the
    // Docker tests check commands without a real Docker.
    FakeContainerTools tools;
};

// The cases build on each other: each one satisfies the guard that stopped the case before or sets
// up two obstacles at once, so the expected message shows which guard is asked first. A refused
// apply must still resume its waiter, or applyAndWait would time out.
TEST_F(DevCleanupSliceApplyTests, GuardsRefuseInOrderAndResumeTheWaiterAtOnce) {
    constexpr DevProfileID avd = DevProfileID::androidEmulatorArtifacts;
    makeSlice();
    DevProfileDetection readOnly = detectionOf(DevProfileID::goBuildCache, {"/g"});
    // The flag is cleared on the detection's own copy of the profile, so the refusal has to come
    // from the detection handed to the slice.
    readOnly.profile.cleanupEnabled = false;
    DevProfileGuidedPreflight blocked;
    blocked.blockers = {"no"};
    struct Case {
        std::function<void()> arrange;
        DevProfileID profile;
        bool allowRisky;
        std::string status;
    };
    const std::vector<Case> cases{
        {[&] {
             slice().setDevProfileReadinessStates({{avd, State::sizing}});
         },
         avd, true, "Wait until the profile is ready before applying cleanup."},
        {[&] { slice().setDevProfileDetections({readOnly}); }, DevProfileID::goBuildCache, false,
         "This profile is read-only in MVP."},
        {[] {}, avd, false, "Review & Apply is required for Caution and Dangerous profiles."},
        {[] {}, avd, true, "Run guided preflight before risky apply."},
        {[&] {
             // Blockers and a running preflight are set together; the blocker message is the one
             // expected, so blockers outrank the running state.
             slice().setDevProfileGuidedPreflight({{avd, blocked}});
             slice().setDevProfilePreflightInProgress({avd});
         },
         avd, true, "Preflight blocked apply. Resolve blockers first."},
        {[&] {
             // An empty preflight has no blockers, which lets the apply reach the dry-run guard.
             // The dry run covered "/elsewhere" while the detected path is "/avd", so it does not
             // count as current.
             slice().setDevProfileGuidedPreflight({{avd, {}}});
             slice().setDevProfileLastDryRunPaths({{avd, {"/elsewhere"}}});
         },
         avd, true, "Run Dry Run for the current paths before risky apply."},
        {[&] {
             // Now the dry run matches "/avd", and the running mark left by the blocked case
             // finally decides the answer.
             slice().setDevProfileLastDryRunPaths({{avd, {"/avd"}}});
         },
         avd, true, "Preflight is still running."},
        {[&] {
             // The running mark is not cleared here either, so the selection message has to win
             // over it. The earlier empty preflights had no review items and so did not trip this
             // guard; one item with an empty selection does.
             DevProfileGuidedPreflight withItems;
             withItems.reviewItems = {{"a",
                                       "a",
                                       "/avd/a",
                                       {},
                                       1,
                                       DevProfileGuidedReviewItem::Kind::deviceBundle,
                                       {"/avd/a"},
                                       std::nullopt}};
             slice().setDevProfileGuidedPreflight({{avd, withItems}});
             slice().setDevProfileSelectedPaths({{avd, {}}});
         },
         avd, true, "Select at least one item before applying cleanup."},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.status);
        // Only detections and readiness are reset between cases. Preflight, dry-run paths and the
        // running mark carry over, and the later cases depend on that, so reordering the list
        // changes what they test.
        slice().setDevProfileDetections({detectionOf(avd, {"/avd"})});
        slice().setDevProfileReadinessStates({});
        testCase.arrange();
        applyAndWait(testCase.profile, testCase.allowRisky);
        EXPECT_EQ(status(testCase.profile), testCase.status);
        EXPECT_TRUE(slice().devProfileApplyInProgress().empty());
    }
}

TEST_F(DevCleanupSliceApplyTests, ASafeApplyMovesToTheTrashOffersUndoAndDropsTheEmptiedProfile) {
    constexpr DevProfileID npm = DevProfileID::npmCache;
    const std::string first = folder(".npm");
    const std::string second = folder(".cache/npm-extra");
    makeSlice();
    // The sizes 10 and 1 are arbitrary: the final status must show the measured size of the
    // folders, not the seeded one. Yarn is there so that the selection has somewhere to go once
    // npm leaves.
    slice().setDevProfileDetections(
        {detectionOf(npm, {first, second}, 10), detectionOf(DevProfileID::yarnCache, {"/y"}, 1)});
    slice().setSelectedDevProfileID(npm);
    // An empty selection must not hold back a safe profile: both detected folders are still moved.
    slice().setDevProfileSelectedPaths({{npm, {}}});
    // Measured before the apply, because afterwards the folders are no longer at these paths.
    const std::string movedBytes = fileByteCountFormatter(
        estimatedItemSize(first) + estimatedItemSize(second), InterfaceLocale("en_US"));

    // The call returns while the work is still running, so the interim status can be read before
    // the event loop turns.
    slice().applyDevProfile(npm, false);
    EXPECT_EQ(status(npm), "Applying safe cleanup...");
    // Two callers wait for the running apply; each resumes once, after the finish.
    std::vector<bool> resumed;
    // Each waiter records whether the npm detection is already gone when it runs. A true therefore
    // proves that the waiter came after the list was updated, not merely after the files moved.
    for (int caller = 0; caller < 2; ++caller)
        slice().addDevProfileApplyCompletionWaiter(
            [&] { resumed.push_back(!slice().devProfileDetection(npm)); }, npm);
    ASSERT_TRUE(QTest::qWaitFor([&] { return resumed.size() == 2; }));
    // Keeps the loop turning a little longer, so that a surplus resume would show up as a third
    // element.
    QTest::qWait(20);
    EXPECT_EQ(resumed, (std::vector<bool>{true, true}));

    EXPECT_FALSE(std::filesystem::exists(first));
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_TRUE(std::filesystem::exists(home.path() + "/.local/share/Trash/files/.npm/file"));
    EXPECT_EQ(status(npm), "Applied cleanup: moved 2 / 2 items · " + movedBytes + " reclaimed.");
    EXPECT_TRUE(viewModel->cleanup()->hasUndoMoveToast());
    EXPECT_EQ(viewModel->cleanup()->undoMovedItemsCount(), 2);
    EXPECT_EQ(viewModel->cleanup()->cleanupHistory()->entries().size(), 1U);
    // Every path went, so the profile went too, and the selection moved on.
    EXPECT_FALSE(slice().devProfileDetection(npm));
    EXPECT_EQ(slice().selectedDevProfileID(), DevProfileID::yarnCache);
    EXPECT_EQ(slice().detectedProfiles()->texts(), std::vector<QString>{"Yarn Cache"});
    // A safe profile keeps its selection entry.
    EXPECT_TRUE(slice().devProfileSelectedPaths().contains(npm));
    EXPECT_EQ(lastApplied().at("result"), AnalyticsPropertyValue("success"));
    EXPECT_EQ(lastApplied().at("risk_level"), AnalyticsPropertyValue("safe"));
}

// The detected path is the parent folder, while the review items are the folders "a" and "b"
// inside it. Unticking "a" must therefore leave the root and "a" in place and move only "b".
TEST_F(DevCleanupSliceApplyTests, AGuidedApplyNeedsPreflightAndDryRunAndMovesOnlyTheSelection) {
    constexpr DevProfileID cargo = DevProfileID::rustCargoRegistry;
    const std::string root = home.path() + "/.cargo/registry/cache";
    const std::string kept = folder(".cargo/registry/cache/a", "123");
    const std::string removed = folder(".cargo/registry/cache/b", "1234567");
    makeSlice();
    slice().setDevProfileDetections({detectionOf(cargo, {root}, 10)});

    slice().runGuidedPreflight(cargo);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice().devProfileGuidedPreflight().contains(cargo); }));
    // Relies on "a" being the first review item. With another order the wrong folder would be
    // kept, and the disk checks below would fail.
    slice().setGuidedReviewItemSelected(false, slice().guidedReviewItems(cargo)[0], cargo);
    EXPECT_FALSE(slice().canConfirmGuidedApply(cargo));
    // The dry run comes after the untick, so it covers the selection that will be applied. It only
    // estimates: the folder must still exist afterwards.
    slice().runDevProfileDryRun(cargo);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileDryRunInProgress().empty(); }));
    ASSERT_TRUE(slice().canConfirmGuidedApply(cargo));
    EXPECT_TRUE(std::filesystem::exists(removed));
    const std::string movedBytes =
        fileByteCountFormatter(estimatedItemSize(removed), InterfaceLocale("en_US"));

    applyAndWait(cargo, true);
    EXPECT_TRUE(std::filesystem::exists(kept));
    EXPECT_FALSE(std::filesystem::exists(removed));
    EXPECT_EQ(status(cargo), "Applied cleanup: moved 1 / 1 item · " + movedBytes + " reclaimed.");
    ASSERT_TRUE(slice().devProfileDetection(cargo));
    // The size is measured anew from what stayed, the 3-byte file in "a", and replaces the seeded
    // 10.
    EXPECT_EQ(slice().devProfileDetection(cargo)->estimatedBytes, estimatedItemSize(kept));
    EXPECT_EQ(slice().devProfileReadinessStates().at(cargo), State::ready);
    // The next risky apply starts over.
    EXPECT_FALSE(slice().devProfileGuidedPreflight().contains(cargo));
    EXPECT_FALSE(slice().devProfileSelectedPaths().contains(cargo));
    EXPECT_FALSE(slice().devProfileDryRunResult(cargo));
    EXPECT_TRUE(viewModel->cleanup()->hasUndoMoveToast());
    EXPECT_EQ(lastApplied().at("risk_level"), AnalyticsPropertyValue("caution"));
}

// Whether a cleanup moves a profile's folder itself or only the items inside it, a profile with
// nothing left leaves the list, and one with something left keeps it with the size it holds.
TEST_F(DevCleanupSliceApplyTests, AProfileWithNothingLeftLeavesTheListWhateverItsKind) {
    struct Case {
        DevProfileID profile;
        std::string root;
        std::vector<std::string> items;
        // The items left unticked, which stay in the root.
        std::vector<std::string> kept;
    };
    // The last two rows use the same profile and root and differ only in whether "Tablet.avd" is
    // unticked, which decides between leaving the list and staying in it.
    const std::vector<Case> cases{
        {DevProfileID::goModuleDownloadCache, "go/pkg/mod/cache/download", {"golang.org"}, {}},
        {DevProfileID::rustCargoRegistry, ".cargo/registry/cache", {"a", "b"}, {}},
        {DevProfileID::androidEmulatorArtifacts, ".android/avd", {"Pixel.avd", "Tablet.avd"}, {}},
        {DevProfileID::androidEmulatorArtifacts, ".android/avd", {"Pixel.avd"}, {"Tablet.avd"}},
    };
    for (const Case& testCase : cases) {
        SCOPED_TRACE(std::string(rawValue(testCase.profile)) + " keeping " +
                     std::to_string(testCase.kept.size()));
        const std::string root = home.path() + "/" + testCase.root;
        // Rows share a root, so leftovers of an earlier row would count as remaining content and
        // keep the profile in the list.
        std::filesystem::remove_all(root);
        for (const std::string& item : testCase.items)
            folder(testCase.root + "/" + item);
        for (const std::string& item : testCase.kept)
            folder(testCase.root + "/" + item);
        makeSlice();
        const DevProfileID id = testCase.profile;
        slice().setDevProfileDetections(
            {detectionOf(id, {root}, 10), detectionOf(DevProfileID::npmCache, {"/n"}, 1)});
        // Safe profiles are applied directly; the others need the preflight and dry run to pass
        // the guards. Passing allowRisky as true further down suits both kinds.
        if (catalogueProfile(id).risk != RiskLevel::safe) {
            slice().runGuidedPreflight(id);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return slice().devProfileGuidedPreflight().contains(id); }));
            // Review items are matched by full path, for example the root plus "/Tablet.avd", so
            // the order of the items does not matter here.
            for (const DevProfileGuidedReviewItem& item : slice().guidedReviewItems(id))
                for (const std::string& kept : testCase.kept)
                    if (item.primaryPath == root + "/" + kept)
                        slice().setGuidedReviewItemSelected(false, item, id);
            slice().runDevProfileDryRun(id);
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return slice().devProfileDryRunInProgress().empty(); }));
        }

        applyAndWait(id, true);
        for (const std::string& item : testCase.items)
            EXPECT_FALSE(std::filesystem::exists(root + "/" + item));
        if (testCase.kept.empty()) {
            EXPECT_FALSE(slice().devProfileDetection(id));
            EXPECT_FALSE(slice().devProfileReadinessStates().contains(id));
            EXPECT_EQ(slice().detectedProfiles()->texts(), std::vector<QString>{"npm Cache"});
        } else {
            ASSERT_TRUE(slice().devProfileDetection(id));
            EXPECT_EQ(slice().devProfileDetection(id)->estimatedBytes, pathByteSize(root));
            // Rules out that the equality above holds merely because both sizes are zero.
            EXPECT_GT(pathByteSize(root), 0);
            EXPECT_EQ(slice().devProfileReadinessStates().at(id), State::ready);
        }
    }
}

// The disk changes between the estimate and the dry run: the dry run's figure is the newer one,
// so the profile's size (and with it every total), the review rows and the sheet's estimate
// take it.
TEST_F(DevCleanupSliceApplyTests, ADryRunOfAChangedDiskReplacesTheOlderFigures) {
    constexpr DevProfileID npm = DevProfileID::npmCache;
    constexpr DevProfileID avd = DevProfileID::androidEmulatorArtifacts;
    const std::string npmRoot = folder(".npm");
    const std::string avdRoot = home.path() + "/.android/avd";
    const std::string grown = folder(".android/avd/Pixel.avd");
    folder(".android/avd/Tablet.avd");
    makeSlice();
    // npm starts with a wrong size of 1 and the emulator profile with its true one, so both a bad
    // estimate and an outdated one have to be replaced.
    slice().setDevProfileDetections(
        {detectionOf(npm, {npmRoot}, 1), detectionOf(avd, {avdRoot}, pathByteSize(avdRoot))});
    slice().runGuidedPreflight(avd);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileGuidedPreflight().contains(avd); }));
    const std::int64_t before = slice().devProfileDetection(avd)->estimatedBytes;

    // Written after the preflight, so the review rows still hold the smaller sizes until the dry
    // run updates them.
    writeRawFile(npmRoot + "/more", std::string(20000, 'x'));
    writeRawFile(grown + "/snapshot", std::string(50000, 'x'));
    slice().runDevProfileDryRun(npm);
    // Started without waiting for the npm run; the wait below ends only when neither profile is
    // marked as running.
    slice().runDevProfileDryRun(avd);
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileDryRunInProgress().empty(); }));

    const std::int64_t npmBytes = slice().devProfileDryRunResult(npm)->estimatedFreedBytes;
    EXPECT_EQ(npmBytes, pathByteSize(npmRoot));
    EXPECT_EQ(slice().devProfileDetection(npm)->estimatedBytes, npmBytes);
    const std::int64_t avdBytes = slice().devProfileDryRunResult(avd)->estimatedFreedBytes;
    EXPECT_EQ(slice().selectedGuidedReviewBytes(avd), avdBytes);
    for (const DevProfileGuidedReviewItem& item : slice().guidedReviewItems(avd))
        if (item.primaryPath == grown) {
            EXPECT_EQ(item.bytes, pathByteSize(grown));
        }
    EXPECT_EQ(slice().devProfileDetection(avd)->estimatedBytes, pathByteSize(avdRoot));
    EXPECT_GT(pathByteSize(avdRoot), before);
    // The safe total of the title bar too.
    ASSERT_TRUE(slice().devCleanupReclaimableStatus());
    // Equal to the npm figure alone: the emulator profile is not safe, so its growth must not
    // enter this total.
    EXPECT_EQ(slice().devCleanupReclaimableStatus()->reclaimableBytes, npmBytes);
    // Still current: the figures changed, the paths did not.
    EXPECT_FALSE(slice().requiresFreshDryRun(avd));
}

// The disk changes between the estimate and the apply: a profile whose folders are all gone
// moves nothing and leaves the list, and with its card its status and error lines; the screen
// names it instead, and a batch names every profile it dropped.
TEST_F(DevCleanupSliceApplyTests, AProfileFoundGoneAtApplyIsNamedAfterItsCardLeft) {
    constexpr DevProfileID npm = DevProfileID::npmCache;
    constexpr DevProfileID yarn = DevProfileID::yarnCache;
    constexpr DevProfileID pip = DevProfileID::pythonPipCache;
    const std::string npmRoot = folder(".npm");
    const std::string yarnRoot = folder(".yarn/berry/cache");
    const std::string pipRoot = folder(".cache/pip");
    makeSlice();
    slice().setDevProfileDetections({detectionOf(npm, {npmRoot}, 10),
                                     detectionOf(yarn, {yarnRoot}, 10),
                                     detectionOf(pip, {pipRoot}, 10)});
    const auto notice = [&] { return slice().devProfilesGoneNotice().toStdString(); };
    EXPECT_EQ(notice(), "");

    std::filesystem::remove_all(npmRoot);
    applyAndWait(npm, false);
    EXPECT_FALSE(slice().devProfileDetection(npm));
    EXPECT_FALSE(viewModel->cleanup()->hasUndoMoveToast());
    EXPECT_EQ(notice(), "Nothing was moved from npm Cache: its folders were no longer on disk when "
                        "the cleanup started, so it left the list.");

    std::filesystem::remove_all(yarnRoot);
    std::filesystem::remove_all(pipRoot);
    // Both applies run within one joined offer, so their names are gathered into one sentence in
    // the order applied. The npm name from the earlier single apply must not reappear in it.
    slice().beginJoinedUndoOffer();
    applyAndWait(yarn, false);
    applyAndWait(pip, false);
    slice().endJoinedUndoOffer();
    EXPECT_EQ(notice(),
              "Nothing was moved from Yarn Cache and Python pip Cache: their folders were "
              "no longer on disk when the cleanup started, so they left the list.");

    // An apply that moves something says so itself; the older notice goes.
    const std::string again = folder(".npm");
    slice().setDevProfileDetections({detectionOf(npm, {again}, 10)});
    applyAndWait(npm, false);
    EXPECT_TRUE(viewModel->cleanup()->hasUndoMoveToast());
    EXPECT_EQ(notice(), "");
}

// The guard state is seeded directly: a preflight without blockers, a dry run of the detected path
// "/d" and a default Docker plan. The apply then goes straight to the commands.
TEST_F(DevCleanupSliceApplyTests, ADockerApplyRunsThePrunePlanAndRecordsNoOperationWithoutBytes) {
    constexpr DevProfileID docker = DevProfileID::dockerData;
    // Makes buildx available, and the cache is then expected to be pruned through "docker buildx
    // prune".
    tools.respond("docker", {"buildx", "version"}, {"buildx v0.12"});
    makeSlice();
    slice().setDevProfileDetections({detectionOf(docker, {"/d"}, 1)});
    slice().setDevProfileGuidedPreflight({{docker, {}}});
    slice().setDevProfileLastDryRunPaths({{docker, {"/d"}}});
    slice().setDevProfileLastDryRunDockerPlan({{docker, {}}});
    // "/x" is not a detected path; it is there to show that a Docker apply keeps the selection
    // entry, whereas the guided file apply drops it.
    slice().setDevProfileSelectedPaths({{docker, {"/x"}}});

    applyAndWait(docker, true);
    EXPECT_EQ(status(docker),
              "Applied Docker cleanup (Conservative): 2 / 2 commands completed · Zero\u00a0KB "
              "reclaimed.");
    const Calls calls = tools.calls();
    EXPECT_NE(std::find(calls.begin(), calls.end(),
                        FakeContainerTools::Arguments{"docker", "buildx", "prune", "-f", "--filter",
                                                      "until=240h"}),
              calls.end());
    // The usage query has to be the last command, after the prunes have run.
    EXPECT_EQ(calls.back(), (FakeContainerTools::Arguments{"docker", "system", "df"}));
    // The commands succeeded but freed nothing, so there is no history entry, though the analytics
    // record still says success.
    EXPECT_TRUE(viewModel->cleanup()->cleanupHistory()->entries().empty());
    EXPECT_FALSE(viewModel->cleanup()->hasUndoMoveToast());
    EXPECT_FALSE(slice().devProfileGuidedPreflight().contains(docker));
    EXPECT_TRUE(slice().devProfileSelectedPaths().contains(docker));
    EXPECT_FALSE(slice().devProfileLastDryRunDockerPlan().contains(docker));
    EXPECT_EQ(lastApplied().at("result"), AnalyticsPropertyValue("success"));
}

TEST_F(DevCleanupSliceApplyTests, StoppingContainersReportsFailuresAndRerunsThePreflight) {
    constexpr DevProfileID docker = DevProfileID::dockerData;
    tools.respond("docker", {"ps", "-q"}, {"a\nb\nc\n"});
    // Only "b" fails, with exit code 1 and no output, so the error line has to be built from the
    // exit code. The other containers must not add errors.
    tools.respond("docker", {"stop", "b"}, {"", 1, ""});
    makeSlice();
    slice().setDevProfileDetections({detectionOf(docker, {"/d"}, 1)});

    slice().stopRunningDockerContainers();
    EXPECT_TRUE(slice().isDockerStopInProgress());
    EXPECT_EQ(status(docker), "Stopping running Docker containers...");
    // A second request during a running stop must be ignored; the single "docker ps -q" counted at
    // the end proves it.
    slice().stopRunningDockerContainers();
    // The preflight result appears although one container could not be stopped, so a partial
    // failure does not hold back the rerun.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice().devProfileGuidedPreflight().contains(docker); }));
    EXPECT_FALSE(slice().isDockerStopInProgress());
    EXPECT_EQ(slice().devProfileErrorMessages().at(docker),
              std::vector<std::string>{"Failed to stop b: docker stop failed (1)."});
    const Calls calls = tools.calls();
    EXPECT_EQ(
        std::count(calls.begin(), calls.end(), FakeContainerTools::Arguments{"docker", "ps", "-q"}),
        1);
}

// No Docker reply is scripted, which the slice sees as Docker not being installed. Unlike a single
// container that fails to stop, this ends the run before the preflight.
TEST_F(DevCleanupSliceApplyTests, StoppingContainersWithoutDockerSaysSoAndRunsNoPreflight) {
    makeSlice();
    slice().setDevProfileDetections({detectionOf(DevProfileID::dockerData, {"/d"}, 1)});
    slice().stopRunningDockerContainers();
    // Waits on the progress mark, since no preflight result will arrive to wait for.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !slice().isDockerStopInProgress(); }));
    EXPECT_EQ(status(DevProfileID::dockerData), "Failed to stop containers: docker not found");
    EXPECT_EQ(slice().devProfileErrorMessages().at(DevProfileID::dockerData),
              std::vector<std::string>{"docker not found"});
    EXPECT_TRUE(slice().devProfilePreflightInProgress().empty());
    EXPECT_TRUE(slice().devProfileGuidedPreflight().empty());
}

} // namespace
} // namespace kelvane::testing
