/*
 * Starts dry runs on the dev cleanup slice and checks what they leave behind: status text, error
 * lines, stored paths, the Docker plan and analytics events. Ordinary profiles go to an engine
 * that returns a preset result and logs its calls, while Docker is answered by fake command-line
 * tools. The test constructor puts both into the hooks the view model is built with, so a test
 * calls makeSlice() before it touches slice(). A run ends asynchronously, so tests wait until the
 * in-progress set is empty before reading its outcome.
 */
#include "ActionsEngine/ActionsEngineType.h"
#include "Analytics/AnalyticsFallbackStore.h"
#include "Analytics/AnalyticsRecords.h"
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"

#include <gtest/gtest.h>

#include <mutex>

namespace kelvane::testing {
namespace {

using State = DevProfileReadinessState;

/// Answers every dry run with `result` and records the paths it was asked about.
class CannedActionsEngine : public ActionsEngineType {
public:
    // The lock covers the log and the copy of `result` in case the call comes from another thread.
    // Tests touch `result` and `calls` without it, so they must do so while no dry run is in
    // progress.
    CleanupResult perform(CleanupActionKind, const std::vector<std::string>& paths,
                          bool dryRun) const override {
        const std::lock_guard lock(mutex);
        calls.push_back({paths, dryRun});
        return result;
    }
    CleanupUndoResult undo(const std::vector<TrashUndoRecord>&) const override { return {}; }
    // There is no remover to return a reference to, so a dry run that asked for one would end the
    // test process at once.
    const ElevatedRemoving& elevatedRemover() const override { std::abort(); }

    // Set this before the run starts; it is returned whatever the paths or the dry-run flag are.
    CleanupResult result;
    mutable std::mutex mutex;
    mutable std::vector<std::pair<std::vector<std::string>, bool>> calls;
};

// `failed` must not exceed `attempted`, since the successes are the difference. resultOf(10, 2,
// bytes) gives 8 successes and two errors, for /p0 and /p1.
CleanupResult resultOf(std::int64_t attempted, std::int64_t failed, std::int64_t bytes) {
    CleanupResult result;
    result.attemptedItemsCount = attempted;
    result.successfulItemsCount = attempted - failed;
    result.estimatedFreedBytes = bytes;
    for (std::int64_t index = 0; index < failed; ++index)
        result.itemErrors.push_back({"/p" + std::to_string(index),
                                     CleanupErrorReason::permissionDenied,
                                     "cannot " + std::to_string(index), std::nullopt});
    return result;
}

class DevCleanupSliceDryRunTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    DevCleanupSliceDryRunTests() : DevCleanupSliceFixture(installedLocalizationCatalogue) {
        // The lambda reads `engine` when the hook is called, so the container shares the object
        // the test holds.
        adjustContainer = [this](AppContainer& container) { container.actions = engine; };
        // The fixture's hook is copied before it is replaced. Without the copy its profiles,
        // permissions and crash reporting would be lost, and calling `adjustEnvironment` from
        // inside the new lambda would recurse.
        const auto base = adjustEnvironment;
        adjustEnvironment = [this, base](ShellViewModel::Environment& environment) {
            // The base hook has to run first: it also sets `containerCLI`, to one with an empty
            // PATH, and would overwrite the fake tools if it ran last.
            base(environment);
            environment.containerCLI = std::make_shared<const ContainerRuntimeCLI>(tools.cli());
        };
    }

    // Pumps the event loop until no profile is in the dry-run set. It does not wait for a
    // preflight that the dry run starts. ASSERT_TRUE returns from the function it is in, which is
    // why this one returns void.
    void dryRunAndWait(DevProfileID id) {
        slice().runDevProfileDryRun(id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slice().devProfileDryRunInProgress().empty(); }));
    }
    // `viewModel` is null until makeSlice() has run.
    DevCleanupSlice& slice() { return *viewModel->devCleanup(); }
    std::string status(DevProfileID id) { return slice().devProfileStatusMessages().at(id); }
    // Reads the stored records afresh on every call and keeps their order, so tests take front()
    // as the first run and back() as the latest. Both need at least one match.
    std::vector<AnalyticsRecord> events(std::string_view name) const {
        std::vector<AnalyticsRecord> found;
        for (AnalyticsRecord& record : AnalyticsFallbackStore(settings).load())
            if (record.event == name)
                found.push_back(std::move(record));
        return found;
    }

    std::shared_ptr<CannedActionsEngine> engine = std::make_shared<CannedActionsEngine>();
    FakeContainerTools tools;
};

TEST_F(DevCleanupSliceDryRunTests, ARegularDryRunReportsCountsErrorsAndAnalytics) {
    struct Case {
        std::int64_t attempted;
        std::int64_t failed;
        std::string status;
        std::size_t errorLines;
        std::string result;
    };
    // Some failures give "partial", failures throughout give "failed", and nothing attempted gives
    // "empty" rather than "success". With 12 failures just 8 error lines are kept. The noun is
    // singular for 1 and plural for 0. The order matters: checks after the loop read the first
    // case through front() and the last one as the stored result.
    const std::vector<Case> cases{
        {10, 2, "Dry Run: 8 / 10 items checked · 3\u00a0MB reclaimable.", 2, "partial"},
        {12, 12, "Dry Run: 0 / 12 items checked · 3\u00a0MB reclaimable.", 8, "failed"},
        {3, 0, "Dry Run: 3 / 3 items checked · 3\u00a0MB reclaimable.", 0, "success"},
        {1, 0, "Dry Run: 1 / 1 item checked · 3\u00a0MB reclaimable.", 0, "success"},
        {0, 0, "Dry Run: 0 / 0 items checked · 3\u00a0MB reclaimable.", 0, "empty"},
    };
    makeSlice();
    // The first path is left unnormalized on purpose, so the checks below can tell the paths
    // handed to the engine from the paths remembered.
    slice().setDevProfileDetections({detectionOf(DevProfileID::npmCache, {"/n/a/../b/", "/m"})});
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.status);
        engine->result = resultOf(testCase.attempted, testCase.failed, 3'000'000);
        dryRunAndWait(DevProfileID::npmCache);
        EXPECT_EQ(status(DevProfileID::npmCache), testCase.status);
        EXPECT_EQ(slice().devProfileErrorMessages().at(DevProfileID::npmCache).size(),
                  testCase.errorLines);
        EXPECT_EQ(events("dev_cleanup_dry_run_completed").back().properties.at("result"),
                  AnalyticsPropertyValue(testCase.result));
    }
    // The engine gets the detected paths as they were written, whereas the remembered set holds
    // them normalized: "/n/a/../b/" becomes "/n/b".
    EXPECT_EQ(engine->calls.back(),
              (std::pair<std::vector<std::string>, bool>{{"/n/a/../b/", "/m"}, true}));
    EXPECT_EQ(slice().devProfileLastDryRunPaths().at(DevProfileID::npmCache),
              (std::set<std::string>{"/n/b", "/m"}));
    // Each run replaces the stored result, so this is the last case, with 0 attempted.
    EXPECT_EQ(slice().devProfileDryRunResult(DevProfileID::npmCache)->attemptedItemsCount, 0);
    // All five runs count, the failed and the empty one included.
    EXPECT_EQ(viewModel->onboarding()->localUsageMetrics().dryRunCount, 5);
    const AnalyticsProperties first = events("dev_cleanup_dry_run_completed").front().properties;
    EXPECT_EQ(first.at("profile_id"), AnalyticsPropertyValue("npm_cache"));
    EXPECT_EQ(first.at("risk_level"), AnalyticsPropertyValue("safe"));
    // Two paths were detected, so the bucket comes from the item counts of the first run (10
    // attempted, 8 successful) and not from the number of paths.
    EXPECT_EQ(first.at("target_count_bucket"), AnalyticsPropertyValue("6_to_10"));
    // A regular dry run never starts a preflight.
    EXPECT_TRUE(slice().devProfileGuidedPreflight().empty());
}

// Makes one successful dry run first, so that each refusal has an earlier result it can either
// keep or drop.
TEST_F(DevCleanupSliceDryRunTests, RefusalsSayWhyAndDropOnlyWhatTheyMust) {
    constexpr DevProfileID avd = DevProfileID::androidEmulatorArtifacts;
    makeSlice();
    localization.applyInterfaceLanguage("ru");
    slice().setDevProfileDetections({detectionOf(avd, {"/avd"})});
    engine->result = resultOf(1, 0, 5);
    dryRunAndWait(avd);
    ASSERT_TRUE(slice().devProfileDryRunResult(avd));

    // Not measured yet: only the status changes.
    slice().setDevProfileReadinessStates({{avd, State::sizing}});
    // A refusal is decided within the call, so the status can be read straight away without
    // waiting.
    slice().runDevProfileDryRun(avd);
    EXPECT_EQ(status(avd), "Дождитесь готовности профиля, прежде чем выполнять пробный прогон.");
    EXPECT_TRUE(slice().devProfileDryRunResult(avd));

    // Review items, none of them ticked: the refusal, and the earlier dry run goes.
    slice().setDevProfileReadinessStates({{avd, State::ready}});
    DevProfileGuidedPreflight preflight;
    preflight.profileID = avd;
    preflight.reviewItems = {{"a",
                              "a",
                              "/avd/a",
                              {},
                              1,
                              DevProfileGuidedReviewItem::Kind::deviceBundle,
                              {"/avd/a"},
                              std::nullopt}};
    slice().setDevProfileGuidedPreflight({{avd, preflight}});
    // An entry with an empty set means that nothing is ticked. Having no entry is different: then
    // the items count as selected.
    slice().setDevProfileSelectedPaths({{avd, {}}});
    // Stored by hand, although this is not the Docker profile, so that its removal by the refusal
    // can be seen.
    slice().setDevProfileLastDryRunDockerPlan({{avd, {}}});
    slice().runDevProfileDryRun(avd);
    EXPECT_EQ(status(avd), "Выберите хотя бы один объект для проверки и удаления.");
    EXPECT_FALSE(slice().devProfileDryRunResult(avd));
    EXPECT_FALSE(slice().devProfileLastDryRunPaths().contains(avd));
    EXPECT_FALSE(slice().devProfileLastDryRunDockerPlan().contains(avd));
    // The one call is the successful run at the start; both refusals stopped before the engine.
    EXPECT_EQ(engine->calls.size(), 1U);
}

TEST_F(DevCleanupSliceDryRunTests, ADockerDryRunRecordsItsPlanRaisesTheEstimateAndRerunsPreflight) {
    constexpr DevProfileID docker = DevProfileID::dockerData;
    // The smallest reclaimable figure, 30MB, is already far above the 1024 bytes detected below,
    // so counting any row raises the estimate. The same table is queued twice because the
    // preflight that follows the dry run asks for it again.
    const FakeToolOutcome table{"TYPE            TOTAL   ACTIVE   SIZE     RECLAIMABLE\n"
                                "Images          10      2        900MB    500MB (55%)\n"
                                "Containers      4       1        40MB     30MB (75%)\n"
                                "Build Cache     20      0        100MB    100MB\n"};
    // The dry run, the preflight's own summary, then a table that cannot be read.
    tools.respondInTurn("docker", {"system", "df"}, {table, table, {"", 1, "daemon down"}});
    makeSlice();
    slice().setDevProfileDetections({detectionOf(docker, {"/d"}, 1024)});
    // The preset and the container option are set before the run because the run records them as
    // its plan; the volume option is left off, hence the final false in the signature.
    slice().setDockerCleanupPreset(DockerCleanupPreset::balanced);
    slice().setDockerIncludeStoppedContainerPrune(true);

    dryRunAndWait(docker);
    // Docker is measured through its own tool, so the canned engine must not have been asked.
    EXPECT_TRUE(engine->calls.empty());
    EXPECT_EQ(slice().devProfileLastDryRunDockerPlan().at(docker),
              (DockerCleanupPlanSignature{DockerCleanupPreset::balanced, true, false}));
    EXPECT_GT(slice().devProfileDetection(docker)->estimatedBytes, 1024);
    // The preflight goes on after the dry run has left its in-progress set, so it needs a wait of
    // its own.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return slice().devProfileGuidedPreflight().contains(docker); }));
    // The settings still equal the recorded plan here. Moving the preset from balanced to
    // aggressive breaks that match, with no change to the paths.
    EXPECT_FALSE(slice().requiresFreshDryRun(docker));
    slice().setDockerCleanupPreset(DockerCleanupPreset::aggressive);
    EXPECT_TRUE(slice().requiresFreshDryRun(docker));

    // An unreadable disk-usage table: its one error, zero bytes, the estimate kept.
    const std::int64_t before = slice().devProfileDetection(docker)->estimatedBytes;
    // This run takes the third queued answer, which holds no table.
    dryRunAndWait(docker);
    EXPECT_EQ(slice().devProfileErrorMessages().at(docker).size(), 1U);
    EXPECT_EQ(slice().devProfileDetection(docker)->estimatedBytes, before);
    EXPECT_EQ(events("dev_cleanup_dry_run_completed").back().properties.at("result"),
              AnalyticsPropertyValue("failed"));
}

} // namespace
} // namespace kelvane::testing
