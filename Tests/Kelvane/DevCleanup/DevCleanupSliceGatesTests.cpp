/*
 * Checks the conditions under which a profile may be cleaned in one step or through the guided
 * flow, and the status, hint and consequence texts that go with them. Tests mostly write state
 * straight into the slice through its setters and read the answer back at once; the Docker
 * refinement test runs a real preflight and waits for it. Several gates combine, so a test usually
 * satisfies all but one and then changes that one. Expected texts are English except where a test
 * switches the language.
 */
#include "DevProfiles/DevProfileExplanation.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanupSlice/DevCleanupInlineTexts.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {

using Item = DevProfileGuidedReviewItem;
using State = DevProfileReadinessState;

// The blockers are localizable texts and not plain strings, so assign() converts them one by one
// where the vector could not simply be moved.
DevProfileGuidedPreflight preflightOf(DevProfileID id, std::vector<Item> items,
                                      std::vector<std::string> blockers = {}) {
    DevProfileGuidedPreflight preflight;
    preflight.profileID = id;
    preflight.reviewItems = std::move(items);
    preflight.blockers.assign(blockers.begin(), blockers.end());
    return preflight;
}

class DevCleanupSliceGatesTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    DevCleanupSliceGatesTests() : DevCleanupSliceFixture(installedLocalizationCatalogue) {}

    // Replaces the whole list: a profile left out of the call is no longer detected.
    void detect(std::vector<DevProfileDetection> detections) {
        slice.setDevProfileDetections(std::move(detections));
    }
    // Copies the stored map, replaces this profile's entry and writes the map back, so the
    // preflights of other profiles stay. A second call for the same profile discards its earlier
    // items and blockers.
    void preflight(DevProfileID id, std::vector<Item> items,
                   std::vector<std::string> blockers = {}) {
        DevProfileGuidedPreflights preflights = slice.devProfileGuidedPreflight();
        preflights[id] = preflightOf(id, std::move(items), std::move(blockers));
        slice.setDevProfileGuidedPreflight(preflights);
    }
    // Pretends that a dry run covered exactly `paths`, which is what staleness is measured
    // against. Other profiles keep theirs.
    void dryRunOf(DevProfileID id, std::set<std::string> paths) {
        DevProfilePathSets dryRuns = slice.devProfileLastDryRunPaths();
        dryRuns[id] = std::move(paths);
        slice.setDevProfileLastDryRunPaths(dryRuns);
    }
    std::string hint(DevProfileID id) { return slice.guidedApplyHint(id).value_or("<none>"); }

    // Member initializers run after the base constructors, so the fixture's environment hook is
    // already in place when the slice is made.
    DevCleanupSlice& slice = makeSlice();
};

TEST_F(DevCleanupSliceGatesTests, OneStepCleanupNeedsAReadySafeProfileThatIsNotBeingCleaned) {
    constexpr DevProfileID npm = DevProfileID::npmCache;
    detect({detectionOf(npm, {"/n"}, 5)});
    // No readiness has been stored yet, and that counts as ready.
    EXPECT_TRUE(slice.canApplySafe(npm));
    // A one-step profile is not offered the guided flow as well.
    EXPECT_FALSE(slice.canStartGuidedApply(npm));
    for (const State state :
         {State::discovered, State::sizing, State::refining, State::failedEstimate}) {
        slice.setDevProfileReadinessStates({{npm, state}});
        EXPECT_FALSE(slice.canApplySafe(npm)) << static_cast<int>(state);
    }
    // Readiness is put back first, so the refusal that follows can come from the running cleanup
    // alone.
    slice.setDevProfileReadinessStates({{npm, State::ready}});
    slice.setDevProfileApplyInProgress({npm});
    EXPECT_FALSE(slice.canApplySafe(npm));
    // No dry run was ever made, yet none is asked for: staleness does not apply to this one-step
    // profile.
    EXPECT_FALSE(slice.requiresFreshDryRun(npm));
    // This profile was never detected, so there is nothing to apply.
    EXPECT_FALSE(slice.canApplySafe(DevProfileID::yarnCache));
}

TEST_F(DevCleanupSliceGatesTests, AFailedDockerRefinementStillLetsTheGuidedWorkStart) {
    constexpr DevProfileID docker = DevProfileID::dockerData;
    detect({detectionOf(docker, {home.path() + "/.docker"}, 5)});
    slice.setDevProfileReadinessStates({{docker, State::failedEstimate}});
    // The same state refuses one-step cleanup for the npm cache, but Docker's guided flow may
    // still begin.
    EXPECT_TRUE(slice.canStartGuidedApply(docker));
    slice.runGuidedPreflight(docker);
    // The profile joins the in-progress set before runGuidedPreflight() returns, so this holds
    // without running the event loop.
    EXPECT_TRUE(slice.devProfilePreflightInProgress().contains(docker));
    ASSERT_TRUE(QTest::qWaitFor([&] { return slice.devProfilePreflightInProgress().empty(); }));
    // The fixture finds no container tool: the preflight says so.
    ASSERT_EQ(slice.devProfileGuidedPreflight().at(docker).blockers.size(), 1U);
    // rfind(text, 0) == 0 tests for a prefix, which leaves the rest of the message free to change.
    EXPECT_EQ(slice.devProfileGuidedPreflight()
                  .at(docker)
                  .blockers[0]
                  .in(localization)
                  .rfind("docker CLI not found in app environment", 0),
              0U);
    // Still nothing a failed estimate may apply in one step, nor count as reclaimable.
    slice.setDevProfileReadinessStates({{DevProfileID::npmCache, State::failedEstimate}});
    detect({detectionOf(DevProfileID::npmCache, {"/n"}, 5)});
    EXPECT_FALSE(slice.canApplySafe(DevProfileID::npmCache));
}

TEST_F(DevCleanupSliceGatesTests, ADisabledCautionProfileOffersNoCleanupAndShowsItsGuidance) {
    // The detection carries its own copy of the profile, so disabling cleanup here leaves the
    // catalogue as it is.
    DevProfileDetection avd = detectionOf(DevProfileID::androidEmulatorArtifacts, {"/avd"}, 5);
    avd.profile.cleanupEnabled = false;
    detect({avd});
    EXPECT_FALSE(slice.canApplySafe(DevProfileID::androidEmulatorArtifacts));
    EXPECT_FALSE(slice.canStartGuidedApply(DevProfileID::androidEmulatorArtifacts));
    // No status message was stored, so the line falls back to the profile's guidance, which must
    // be present for the dereference.
    EXPECT_EQ(slice.devProfileStatusText(DevProfileID::androidEmulatorArtifacts),
              *avd.profile.guidance);
}

TEST_F(DevCleanupSliceGatesTests, TheStatusLineShowsAStoredMessageThenTheReadiness) {
    constexpr DevProfileID npm = DevProfileID::npmCache;
    // Asked before any detection exists, so even an unknown profile gets a text.
    EXPECT_EQ(slice.devProfileStatusText(npm), "Profile not available.");
    detect({detectionOf(npm, {"/n"}, 5)});
    // `nullopt` stands for no stored readiness and must read the same as `ready`.
    const std::vector<std::pair<std::optional<State>, std::string>> cases{
        {State::discovered, "Paths found. Size estimate starts next."},
        {State::sizing, "Estimating reclaimable size..."},
        {State::refining, "Refining runtime estimate..."},
        {State::failedEstimate, "The latest estimate could not be refreshed."},
        {State::ready, "Ready."},
        {std::nullopt, "Ready."},
    };
    for (const auto& [state, text] : cases) {
        // The whole map is rebuilt for each case, so the `nullopt` case really clears the state
        // left by the one before.
        slice.setDevProfileReadinessStates(state ? DevProfileReadinessStates{{npm, *state}}
                                                 : DevProfileReadinessStates{});
        EXPECT_EQ(slice.devProfileStatusText(npm), text);
    }
    // An empty stored message counts as none, so the readiness text shows through.
    slice.setDevProfileStatusMessages({{npm, ""}});
    EXPECT_EQ(slice.devProfileStatusText(npm), "Ready.");
    // On its own this state would give "Estimating reclaimable size...", so the next check shows
    // that the stored message wins.
    slice.setDevProfileReadinessStates({{npm, State::sizing}});
    slice.setDevProfileStatusMessages({{npm, "Dry run finished."}});
    EXPECT_EQ(slice.devProfileStatusText(npm), "Dry run finished.");
}

TEST_F(DevCleanupSliceGatesTests, AChangedSelectionMakesTheDryRunStaleUntilItIsTheSameAgain) {
    constexpr DevProfileID archives = DevProfileID::xcodeArchives;
    detect({detectionOf(archives, {"/Archives"}, 10)});
    const Item one = reviewItem("one", {"/Archives/one.xcarchive"}, 4);
    // The negative size is there to test the total further down.
    const Item two = reviewItem("two", {"/Archives/two.xcarchive"}, -3);
    preflight(archives, {one, two});
    // Equal to the removal paths of both items together, so the dry run starts out up to date.
    dryRunOf(archives, {"/Archives/one.xcarchive", "/Archives/two.xcarchive"});
    EXPECT_FALSE(slice.requiresFreshDryRun(archives));
    EXPECT_TRUE(slice.canConfirmGuidedApply(archives));
    // No selection has been stored yet, and both items count as selected.
    EXPECT_EQ(slice.selectedGuidedReviewItemCount(archives), 2);
    // The size of -3 is counted as 0, giving 4 + 0 = 4 and not 4 - 3 = 1.
    EXPECT_EQ(slice.selectedGuidedReviewBytes(archives), 4);

    // The selection now covers just one.xcarchive while the dry run covered both, so the two sets
    // differ and the dry run is stale.
    slice.setGuidedReviewItemSelected(false, two, archives);
    EXPECT_TRUE(slice.requiresFreshDryRun(archives));
    EXPECT_FALSE(slice.canConfirmGuidedApply(archives));
    EXPECT_EQ(slice.devProfileStatusText(archives),
              "Selection changed. Run Dry Run again for the current items.");
    EXPECT_EQ(hint(archives), guidedReviewKindTexts(archives)->dryRunNeeded.english);

    // Staleness compares the sets and does not remember that something changed, so ticking the
    // item again makes the old dry run valid without a new one.
    slice.setGuidedReviewItemSelected(true, two, archives);
    EXPECT_FALSE(slice.requiresFreshDryRun(archives));
    // Ticking an item already ticked stores the same set and still says so.
    slice.setDevProfileStatusMessages({});
    slice.setGuidedReviewItemSelected(true, two, archives);
    EXPECT_EQ(slice.devProfileSelectedPaths().at(archives),
              (std::set<std::string>{"/Archives/one.xcarchive", "/Archives/two.xcarchive"}));
    EXPECT_EQ(slice.devProfileStatusText(archives),
              "Selection changed. Run Dry Run again for the current items.");

    slice.setGuidedReviewItemSelected(false, one, archives);
    slice.setGuidedReviewItemSelected(false, two, archives);
    // Unticking the last item leaves an empty set in the map. If the entry were erased instead,
    // both items would count as selected again.
    EXPECT_EQ(slice.devProfileSelectedPaths().at(archives), std::set<std::string>{});
    EXPECT_FALSE(slice.isGuidedReviewItemSelected(one, archives));
    EXPECT_EQ(slice.devProfileStatusText(archives),
              "Select at least one item to review and remove.");
    // An explicitly empty selection asks for a tick before any blocker or dry run.
    EXPECT_EQ(hint(archives), guidedReviewKindTexts(archives)->nothingSelected.english);
    EXPECT_FALSE(slice.canConfirmGuidedApply(archives));

    slice.selectAllGuidedReviewItems(archives);
    EXPECT_EQ(slice.selectedGuidedReviewItemCount(archives), 2);
    slice.deselectAllGuidedReviewItems(archives);
    EXPECT_EQ(slice.selectedGuidedReviewItemCount(archives), 0);
}

TEST_F(DevCleanupSliceGatesTests, ConfirmationNeedsAFinishedUnblockedPreflight) {
    constexpr DevProfileID cargo = DevProfileID::rustCargoGit;
    detect({detectionOf(cargo, {"/c/db", "/c/checkouts"}, 10)});
    // Covers exactly the detected paths, so the dry run is no obstacle and the preflight alone
    // decides in this test.
    dryRunOf(cargo, {"/c/db", "/c/checkouts"});
    EXPECT_FALSE(slice.canConfirmGuidedApply(cargo)); // no preflight
    // A preflight with neither items nor blockers is enough; there need not be anything to tick.
    preflight(cargo, {});
    EXPECT_TRUE(slice.canConfirmGuidedApply(cargo));
    // A preflight that is running again overrides the finished one that is still stored.
    slice.setDevProfilePreflightInProgress({cargo});
    EXPECT_FALSE(slice.canConfirmGuidedApply(cargo));
    EXPECT_EQ(hint(cargo), "Guided preflight is running...");
    slice.setDevProfilePreflightInProgress({});
    preflight(cargo, {}, {"Cargo is running."});
    EXPECT_FALSE(slice.canConfirmGuidedApply(cargo));
    EXPECT_EQ(hint(cargo), "Apply blocked by preflight checks. Resolve blockers and retry.");
}

TEST_F(DevCleanupSliceGatesTests, AProfileWithoutItemsAsksForTheDryRunThenThePreflight) {
    constexpr DevProfileID registry = DevProfileID::rustCargoRegistry;
    // The npm cache is detected too, so its missing hint below is not due to an unknown profile.
    detect(
        {detectionOf(registry, {"/r/cache"}, 10), detectionOf(DevProfileID::npmCache, {"/n"}, 1)});
    EXPECT_EQ(hint(registry), "Apply blocked: run Dry Run for current profile paths.");
    // With the dry run in place the hint moves on to the preflight, so the user is told one next
    // step at a time.
    dryRunOf(registry, {"/r/cache"});
    EXPECT_EQ(hint(registry), "Run guided preflight before apply.");
    preflight(registry, {});
    EXPECT_EQ(hint(registry), "<none>");
    // It has neither a dry run nor a preflight, but a one-step profile needs no guided hint.
    EXPECT_EQ(hint(DevProfileID::npmCache), "<none>");
}

TEST_F(DevCleanupSliceGatesTests, DockerHintsAndStalenessFollowItsModeAndBlockers) {
    constexpr DevProfileID docker = DevProfileID::dockerData;
    detect({detectionOf(docker, {"/d"}, 10)});
    EXPECT_EQ(hint(docker), "Apply blocked: click Run Dry Run for current Docker mode/settings.");
    dryRunOf(docker, {"/d"});
    slice.setDockerCleanupPreset(DockerCleanupPreset::balanced);
    // Docker's dry run is tied to its settings as well as its paths, so the plan must be recorded
    // beside the paths before the run counts as current. The two flags are stopped containers and
    // volumes, both off.
    slice.setDevProfileLastDryRunDockerPlan(
        {{docker, {DockerCleanupPreset::balanced, false, false}}});
    EXPECT_FALSE(slice.requiresFreshDryRun(docker));
    EXPECT_EQ(hint(docker), "Apply blocked: click Re-run Preflight.");
    // The paths are untouched; the preset alone no longer matches the recorded plan.
    slice.setDockerCleanupPreset(DockerCleanupPreset::aggressive);
    EXPECT_TRUE(slice.requiresFreshDryRun(docker));
    slice.setDockerCleanupPreset(DockerCleanupPreset::balanced);
    slice.setDockerIncludeVolumePrune(true);
    EXPECT_TRUE(slice.requiresFreshDryRun(docker));
    // Put back so that the plan matches again and the hints below come from the blockers and not
    // from a stale dry run.
    slice.setDockerIncludeVolumePrune(false);

    // The capitals must not keep the blocker from being recognized as the running-containers case.
    preflight(docker, {}, {"Stop 2 RUNNING CONTAINERS first."});
    EXPECT_EQ(hint(docker), "Apply blocked: stop running containers, then click Re-run Preflight.");
    // Any blocker without a hint of its own, such as this one, gets the general text that points
    // to the details.
    preflight(docker, {}, {"Docker daemon unreachable."});
    EXPECT_EQ(hint(docker), "Apply blocked: resolve preflight blockers in Technical Details, then "
                            "click Re-run Preflight.");
}

TEST_F(DevCleanupSliceGatesTests, ConsequencesFollowTheKindTheDockerSettingsAndTheRisk) {
    detect({detectionOf(DevProfileID::dockerData, {"/d"}, 1),
            detectionOf(DevProfileID::npmCache, {"/n"}, 1),
            detectionOf(DevProfileID::xcodeArchives, {"/a"}, 1)});
    // Switched on while the preset is still Conservative. The plan ignores the option under that
    // preset, so the text must say disabled.
    slice.setDockerIncludeStoppedContainerPrune(true);
    std::vector<std::string> docker = slice.guidedApplyConsequences(DevProfileID::dockerData);
    ASSERT_EQ(docker.size(), 6u);
    EXPECT_EQ(docker[0], "Guided Docker apply (Conservative) follows the selected cleanup mode.");
    EXPECT_EQ(docker[3], "Stopped container prune is disabled in the current plan.");
    EXPECT_EQ(docker[4], "Unused volume prune is disabled in the current plan.");
    // The profile's guidance comes last, after the lines that depend on the settings.
    EXPECT_EQ(docker[5], *catalogueProfile(DevProfileID::dockerData).guidance);

    // Under this preset the container option set earlier takes effect without being set again. The
    // text gives the age twice: 10 days of 24 hours are the 240h of the filter.
    slice.setDockerCleanupPreset(DockerCleanupPreset::balanced);
    slice.setDockerIncludeVolumePrune(true);
    docker = slice.guidedApplyConsequences(DevProfileID::dockerData);
    EXPECT_EQ(docker[3], "Stopped container prune is enabled and targets containers older than 10 "
                         "days (until=240h).");
    EXPECT_EQ(docker[4], "Unused volume prune is enabled. Removed volume data may require restore "
                         "from backup.");

    // A safe cache gets a single reassuring line instead of the longer guided list.
    EXPECT_EQ(slice.guidedApplyConsequences(DevProfileID::npmCache),
              std::vector<std::string>{"Cache data will be cleaned. Working source files and "
                                       "project files should remain unaffected."});
    const std::vector<std::string> archives =
        slice.guidedApplyConsequences(DevProfileID::xcodeArchives);
    ASSERT_EQ(archives.size(), 4u);
    EXPECT_EQ(archives[1], explanation(DevProfileID::xcodeArchives).ifRemoved.english);
    // Not among the detected profiles, so there are no consequences to list.
    EXPECT_TRUE(slice.guidedApplyConsequences(DevProfileID::gradleCaches).empty());
}

TEST_F(DevCleanupSliceGatesTests, KindTextsFollowTheInterfaceLanguage) {
    detect({detectionOf(DevProfileID::androidEmulatorArtifacts, {"/avd"}, 1)});
    const GuidedReviewKindTexts& texts =
        *guidedReviewKindTexts(DevProfileID::androidEmulatorArtifacts);
    // Pins the lookup key, so that the translations checked below belong to this same text.
    EXPECT_EQ(texts.noPreflight.key, "dev_cleanup.guided_hint.run_preflight_for_avd");
    // English comes last, which also shows that the texts switch back from a translation.
    for (const auto& [code, expected] : std::vector<std::pair<std::string, std::string>>{
             {"pt-BR", "Abra a lista de AVDs, revise os dispositivos detectados e execute a "
                       "pré-verificação."},
             {"ru", "Откройте список AVD, проверьте найденные устройства и запустите проверку."},
             {"en", std::string(texts.noPreflight.english)}}) {
        localization.applyInterfaceLanguage(code);
        // With a dry run stored, the missing preflight is the next thing to ask for, so the hint
        // is the text under test.
        dryRunOf(DevProfileID::androidEmulatorArtifacts, {"/avd"});
        EXPECT_EQ(hint(DevProfileID::androidEmulatorArtifacts), expected) << code;
    }
}

} // namespace
} // namespace kelvane::testing
