/*
 * Puts the cleanup slice into a chosen state and checks the hint text, the tint and the next
 * action that follow from it. The state goes in through the slice's setters, and the answer is
 * read from free functions that take the slice and a localization, so the order of the setter
 * calls is the scenario. State builds up within a test: a flag or message set for one check still
 * holds for the next until it is overwritten. The Docker tests go from a missing preflight through
 * blockers and a dry run to a plan that is ready to apply, and the later ones cover hints for
 * single profiles and the general rule.
 */
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanup/DockerNextStepAction.h"
#include "Kelvane/DevCleanup/GuidedHints.h"

#include <gtest/gtest.h>

namespace kelvane::testing {
namespace {
// Its own names: the unity build compiles the tests of this folder together.
namespace nextsteps {

using Item = DevProfileGuidedReviewItem;
using Lines = std::vector<std::string>;
using Action = DockerNextStepAction;
using Kind = DockerNextStepAction::Kind;
using P = DockerCleanupPreset;

constexpr DevProfileID docker = DevProfileID::dockerData;

// The count must agree with the "Running containers: 3" summary line, which the tests pass along
// with this blocker, because the expected stop action carries the same 3.
const std::string runningBlocker =
    "Detected 3 running container(s). Stop them before guided cleanup.";

// GoogleTest builds a new fixture for each TEST_F, so slice state and interface language do not
// leak from one test into another.
class GuidedNextStepsTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    GuidedNextStepsTests() : DevCleanupSliceFixture(installedLocalizationCatalogue) {}

    // Replaces the profile's record in a copy of the map and stores the copy, so the records of
    // other profiles stay. All four fields are overwritten: a call without blockers clears the
    // ones set by an earlier call, which is how the Docker test moves past its blocked states.
    void preflight(DevProfileID id, Lines summary, Lines blockers = {},
                   std::vector<Item> items = {}) {
        DevProfileGuidedPreflights preflights = slice.devProfileGuidedPreflight();
        DevProfileGuidedPreflight& record = preflights[id];
        record.profileID = id;
        record.summaryLines.assign(summary.begin(), summary.end());
        record.blockers.assign(blockers.begin(), blockers.end());
        record.reviewItems = std::move(items);
        slice.setDevProfileGuidedPreflight(preflights);
    }
    /// A dry run of the profile's current selection, for Docker under its current settings.
    void currentDryRun(DevProfileID id, std::set<std::string> paths) {
        DevProfilePathSets dryRuns = slice.devProfileLastDryRunPaths();
        dryRuns[id] = std::move(paths);
        slice.setDevProfileLastDryRunPaths(dryRuns);
        // The Docker plan is built from the preset and the two prune flags as they are at this
        // moment, so a test has to change the settings before it calls this helper. A later change
        // leaves the stored plan describing the old settings.
        slice.setDevProfileLastDryRunDockerPlan(
            {{docker,
              {slice.dockerCleanupPreset(), slice.dockerIncludeStoppedContainerPrune(),
               slice.dockerIncludeVolumePrune()}}});
        auto results = slice.devProfileDryRunResults();
        results[id] = CleanupResult{};
        slice.setDevProfileDryRunResults(results);
    }
    // Sets the mode and the stopped-container prune that balancedPlan describes, so that a
    // preflight with those lines counts as made for the current settings. Volume prune is not
    // touched and keeps its initial value.
    void balancedPruning() {
        slice.setDockerCleanupPreset(P::balanced);
        slice.setDockerIncludeStoppedContainerPrune(true);
    }
    std::string dockerHint() { return dockerGuidedHint(slice, localization); }
    std::optional<Action> dockerAction() { return dockerNextStepAction(slice, localization); }

    // The base class is constructed before the members are initialized, so makeSlice() can be
    // called here. The member is a reference and owns nothing.
    DevCleanupSlice& slice = makeSlice();
};

// The wording matters: the plan mode is expected back as "Balanced" from the first line, and a
// setting that differs from these lines makes the preflight outdated. The 240h stand for the 10
// days named in the danger note (240 / 24).
const Lines balancedPlan{"Plan mode: Balanced",
                         "Stopped container prune in plan: enabled (until=240h)",
                         "Volume prune in plan: disabled", "Running containers: 3"};

// Running work comes before blockers. The stored preflight has the running-container blocker,
// which would otherwise offer stopRunningContainers, yet no action is given while a stop, a
// preflight or a dry run is in progress. The stop and preflight flags are cleared before the next
// state is set, so a single one is active at a time.
TEST_F(GuidedNextStepsTests, DockerWaitsWhileItsWorkRuns) {
    slice.setDevProfileDetections({detectionOf(docker, {"/d"}, 10)});
    balancedPruning();
    preflight(docker, balancedPlan, {runningBlocker});
    slice.setIsDockerStopInProgress(true);
    EXPECT_EQ(dockerHint(), "Stopping running Docker containers...");
    EXPECT_EQ(dockerAction(), std::nullopt);
    EXPECT_EQ(dockerGuidedHintTint(slice), SystemColor::orange);
    slice.setIsDockerStopInProgress(false);

    slice.setDevProfilePreflightInProgress({docker});
    EXPECT_EQ(dockerHint(), "Guided preflight is running...");
    EXPECT_EQ(dockerAction(), std::nullopt);
    EXPECT_EQ(dockerGuidedHintTint(slice), SystemColor::orange);
    slice.setDevProfilePreflightInProgress({});

    // While a dry run is in progress the hint repeats the profile's status message instead of a
    // fixed text.
    slice.setDevProfileStatusMessages({{docker, "Running dry run..."}});
    slice.setDevProfileDryRunInProgress({docker});
    EXPECT_EQ(dockerHint(), "Running dry run...");
    EXPECT_EQ(dockerAction(), std::nullopt);
}

// Each block removes the obstacle of the one before, on the same slice: no preflight, running
// containers, another blocker, no dry run, everything matching, then changed settings. Moving a
// block changes the state that the following ones start from.
TEST_F(GuidedNextStepsTests, DockerAsksForTheStepThatUnblocksIt) {
    slice.setDevProfileDetections({detectionOf(docker, {"/d"}, 10)});
    balancedPruning();
    EXPECT_EQ(dockerHint(), "Apply blocked: click Re-run Preflight.");
    EXPECT_EQ(dockerAction(), (Action{Kind::rerunPreflight}));
    EXPECT_EQ(dockerGuidedHintTint(slice), SystemColor::orange);
    // With no preflight stored there is nothing to compare the settings with, so the insights are
    // empty and the settings do not count as changed.
    EXPECT_EQ(dockerPreflightInsights(slice, localization), std::nullopt);
    EXPECT_FALSE(dockerPreflightSettingsChanged(slice, localization));

    preflight(docker, balancedPlan, {runningBlocker});
    EXPECT_EQ(dockerHint(), "Apply blocked: stop running containers, then click Re-run Preflight.");
    EXPECT_EQ(dockerAction(), (Action{Kind::stopRunningContainers, 3}));
    EXPECT_EQ(dockerGuidedHintTint(slice), SystemColor::red);
    EXPECT_EQ(dockerPreflightInsights(slice, localization)->preflightPlanMode, "Balanced");

    // Without the plan's lines the conservative preset does not count as changed settings.
    preflight(docker, {"Running containers: 3"}, {runningBlocker});
    // The same blocker leads to different actions by preset: under conservative the answer is a
    // new preflight, and back under balanced the stop action returns with its count of 3.
    slice.setDockerCleanupPreset(P::conservative);
    EXPECT_EQ(dockerAction(), (Action{Kind::rerunPreflight}));
    slice.setDockerCleanupPreset(P::balanced);
    EXPECT_EQ(dockerAction(), (Action{Kind::stopRunningContainers, 3}));
    preflight(docker, {"Running containers: 0"}, {"Docker daemon unreachable."});
    EXPECT_EQ(dockerAction(), (Action{Kind::rerunPreflight}));
    EXPECT_EQ(dockerHint(), "Apply blocked: resolve preflight blockers in Technical Details, then "
                            "click Re-run Preflight.");

    // The omitted argument clears the daemon blocker, so the missing dry run becomes the next
    // obstacle.
    preflight(docker, balancedPlan);
    EXPECT_EQ(dockerHint(), "Apply blocked: click Run Dry Run for current Docker mode/settings.");
    EXPECT_EQ(dockerAction(), (Action{Kind::runDryRun}));

    // The paths equal those of the detection and the plan equals the current settings, so the dry
    // run counts as current. What remains is the acknowledgement and the apply itself, hence no
    // next action.
    currentDryRun(docker, {"/d"});
    EXPECT_EQ(dockerHint(), "Preflight and Dry Run match the current Docker mode. If the plan "
                            "looks right, enable the risk acknowledgement and apply cleanup.");
    EXPECT_EQ(dockerAction(), std::nullopt);
    EXPECT_EQ(dockerGuidedHintTint(slice), SystemColor::green);

    // A change of the plan outdates the preflight even with a dry run for the new settings.
    slice.setDockerIncludeStoppedContainerPrune(false);
    currentDryRun(docker, {"/d"});
    EXPECT_EQ(dockerHint(), "Click Re-run Preflight (required: settings changed).");
    EXPECT_EQ(dockerAction(), (Action{Kind::rerunPreflight}));

    // The preset comes before currentDryRun, which copies it into the plan. The mode line alone is
    // enough for the preflight to match here, and the conservative text asks for no risk
    // acknowledgement.
    slice.setDockerCleanupPreset(P::conservative);
    preflight(docker, {"Plan mode: Conservative"});
    currentDryRun(docker, {"/d"});
    EXPECT_EQ(dockerHint(), "Preflight and Dry Run match the current conservative Docker mode. If "
                            "the plan looks right, you can apply cleanup without additional risk "
                            "acknowledgement.");
    EXPECT_EQ(dockerGuidedHintTint(slice), SystemColor::green);
}

// Before anything is detected the note falls back to advice that depends on the preset. Once
// Docker data is detected there are consequences to quote, and the first two are joined by a
// space.
TEST_F(GuidedNextStepsTests, TheDangerNoteIsTheFirstTwoConsequencesElseThePresetsAdvice) {
    EXPECT_EQ(dockerDangerNoteMessage(slice, localization),
              "Conservative mode clears only build cache and unused networks. Images and stopped "
              "containers stay in place.");
    slice.setDockerCleanupPreset(P::aggressive);
    EXPECT_EQ(dockerDangerNoteMessage(slice, localization),
              "Before Apply: 1) Run Dry Run  2) Re-run Preflight  3) Enable risk checkbox. "
              "Stopped-container prune removes only items older than 10 days.");
    slice.setDevProfileDetections({detectionOf(docker, {"/d"}, 10)});
    const Lines consequences = slice.guidedApplyConsequences(docker);
    // More than two shows that the note really leaves some out. ASSERT ends the test on failure,
    // which also keeps the indexing below within range.
    ASSERT_GT(consequences.size(), 2U);
    EXPECT_EQ(dockerDangerNoteMessage(slice, localization),
              consequences[0] + " " + consequences[1]);
}

// Sets several situations at once and removes them one by one, to show which wins: a running
// preflight, a list not yet there, an empty selection, a running dry run, a dry run that does not
// fit, one that fits.
TEST_F(GuidedNextStepsTests, KindHintsTakeTheFirstSituationThatHolds) {
    constexpr DevProfileID archives = DevProfileID::xcodeArchives;
    slice.setDevProfileDetections({detectionOf(archives, {"/a"}, 10)});
    const auto hint = [&] { return sheetGuidedHint(slice, localization, archives); };

    slice.setDevProfilePreflightInProgress({archives});
    slice.setDevProfileDryRunInProgress({archives});
    EXPECT_EQ(hint(), "Guided preflight is running...");
    slice.setDevProfilePreflightInProgress({});
    EXPECT_EQ(hint(), "Preflight is building the list of Xcode archives. Wait until the archive "
                      "list below is populated.");

    // The dry run flag is still set, yet the empty selection decides the hint. With one path
    // selected the running dry run takes over and its status message shows.
    preflight(archives, {}, {}, {reviewItem("a1", {"/a/1"}), reviewItem("a2", {"/a/2"})});
    slice.setDevProfileSelectedPaths({{archives, {}}});
    EXPECT_EQ(hint(), "Untick the archives you want to keep and leave at least one archive "
                      "selected for Dry Run.");
    slice.setDevProfileSelectedPaths({{archives, {"/a/1"}}});
    slice.setDevProfileStatusMessages({{archives, "Measuring the selection..."}});
    EXPECT_EQ(hint(), "Measuring the selection...");
    slice.setDevProfileDryRunInProgress({});

    // The view model's own hint: the dry run is of another selection.
    currentDryRun(archives, {"/a/1", "/a/2"});
    EXPECT_EQ(hint(), *slice.guidedApplyHint(archives));
    // The dry run now covers the one selected path instead of both, so it matches. The old status
    // message is still stored but no longer shown, because no dry run is in progress.
    currentDryRun(archives, {"/a/1"});
    EXPECT_EQ(hint(), "Dry Run matches the current selection. Cleanup will remove only the "
                      "selected .xcarchive bundles.");
    slice.setDevProfileApplyInProgress({archives});
    EXPECT_EQ(hint(), "Review the archive list below and run Dry Run for the current selection.");
}

TEST_F(GuidedNextStepsTests, KindHintsAreInTheInterfaceLanguage) {
    constexpr DevProfileID cargo = DevProfileID::rustCargoRegistry;
    slice.setDevProfileDetections({detectionOf(cargo, {"/c"}, 10)});
    const std::pair<const char*, const char*> cases[] = {
        {"en", "Preflight is scanning Cargo registry folders. Wait until the list below is "
               "populated."},
        {"ru", "Предварительная проверка просматривает папки реестра Cargo. Дождитесь, пока "
               "список ниже заполнится."},
        {"pt-BR", "A verificação prévia está analisando as pastas do registro do Cargo. Aguarde "
                  "até a lista abaixo ser preenchida."},
        {"zh-Hans", "预检正在扫描 Cargo 注册表文件夹。请等待下方列表填充完成。"},
    };
    for (const auto& [code, text] : cases) {
        localization.applyInterfaceLanguage(code);
        EXPECT_EQ(sheetGuidedHint(slice, localization, cargo), text) << code;
    }
    // Plain "zh" gets the Simplified Chinese text, while "zh-Hant" and "sv" must not. For those
    // two a missing text and a text in another language both pass, since value_or turns the former
    // into an empty string.
    for (const char* code : {"zh", "zh-Hant", "sv"}) {
        localization.applyInterfaceLanguage(code);
        const std::optional<std::string> text = guidedKindHint(slice, localization, cargo);
        EXPECT_EQ(text.value_or("").starts_with("预检"), std::string_view(code) == "zh") << code;
    }
    EXPECT_EQ(guidedKindHint(slice, localization, docker), std::nullopt);
}

// Without a preflight this profile is asked for a dry run, where Docker is asked for a preflight
// first. The last line shows that the sheet's hint for Docker is the Docker hint itself.
TEST_F(GuidedNextStepsTests, OtherProfilesFollowTheGeneralRule) {
    constexpr DevProfileID colima = DevProfileID::colimaData;
    slice.setDevProfileDetections({detectionOf(colima, {"/c"}, 10)});
    const auto hint = [&] { return sheetGuidedHint(slice, localization, colima); };
    EXPECT_EQ(hint(), "Apply blocked: run Dry Run for current profile paths.");
    slice.setDevProfilePreflightInProgress({colima});
    EXPECT_EQ(hint(), "Guided preflight is running...");
    slice.setDevProfilePreflightInProgress({});
    preflight(colima, {"Status: stopped"});
    currentDryRun(colima, {"/c"});
    EXPECT_EQ(hint(), "Preflight is ready. Review the summary and confirm apply.");
    slice.setDevProfileStatusMessages({{colima, "Applying..."}});
    slice.setDevProfileApplyInProgress({colima});
    EXPECT_EQ(hint(), "Applying...");
    slice.setDevProfileApplyInProgress({});
    EXPECT_EQ(sheetGuidedHint(slice, localization, docker), dockerHint());
}

} // namespace nextsteps
} // namespace
} // namespace kelvane::testing
