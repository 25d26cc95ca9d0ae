/*
 * Runs the guided preflight for Docker data in a DevCleanupSlice whose container tools are fakes,
 * and checks the lines, blockers and next step that result. A test scripts docker, sets detections
 * and options on the slice, then waits, because the preflight finishes asynchronously. The stored
 * preflight is put into words when it is read, and readDockerPreflightInsights recovers counts and
 * usage from those worded lines. A derived fixture adds the installed translations to follow one
 * preflight through a change of language.
 */
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/DevCleanup/DevCleanupSliceFixture.h"
#include "Kelvane/DevCleanup/DockerNextStepAction.h"
#include "Kelvane/DevCleanup/DockerPreflightInsights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>

namespace kelvane::testing {
namespace {
// Its own names: the unity build compiles the tests of this folder together.
namespace preflightflow {

using Lines = std::vector<std::string>;
using Action = DockerNextStepAction;
using Kind = DockerNextStepAction::Kind;

constexpr DevProfileID docker = DevProfileID::dockerData;
// Tabs separate the fields of each container. Stopping uses the plain ps -q instead, so the two
// listings need separate scripts.
const FakeContainerTools::Arguments runningListing{"ps", "--format",
                                                   "{{.ID}}\t{{.Names}}\t{{.Status}}"};

// type_identity_t keeps the second parameter out of template deduction. Element comes from the
// vector alone, and a string literal can then convert to std::string.
template <typename Element>
bool contains(const std::vector<Element>& elements, const std::type_identity_t<Element>& element) {
    return std::ranges::find(elements, element) != elements.end();
}

/// The Docker guided preflight through fake "docker" tools on the slice's PATH.
class DockerGuidedPreflightFlowTests : public ::testing::Test, public DevCleanupSliceFixture {
protected:
    // Without an argument the texts stay in English; the derived fixture passes a catalogue with
    // translations.
    explicit DockerGuidedPreflightFlowTests(
        LocalizationLookup::CatalogueSource catalogues = noLocalizationTable)
        : DevCleanupSliceFixture(std::move(catalogues)) {}

    // qWaitFor keeps the event loop running until no profile has a preflight in progress. A failed
    // ASSERT_TRUE leaves only this helper, so the calling test goes on after it.
    void preflightAndWait() {
        slice.runGuidedPreflight(docker);
        ASSERT_TRUE(QTest::qWaitFor([&] { return slice.devProfilePreflightInProgress().empty(); }));
    }
    // at() throws if no preflight is stored for Docker, so preflightAndWait has to come first.
    // Looking it up on each call lets a later read see the result of a rerun.
    const DevProfileGuidedPreflight& preflight() const {
        return slice.devProfileGuidedPreflight().at(docker);
    }
    // The wording is done on each call in the current language of localization, so one stored
    // preflight can be read in several languages.
    Lines summary() { return wordedLines(preflight().summaryLines, localization); }
    Lines warnings() { return wordedLines(preflight().warnings, localization); }
    Lines blockers() { return wordedLines(preflight().blockers, localization); }
    Lines commands() { return wordedLines(preflight().suggestedCommands, localization); }
    // The listing of running containers is left to the test, as the blockers and the next step
    // depend on it.
    void respondAsARunningDaemon() {
        tools.respond("docker", {"--version"}, {"Docker version 27.0.3, build 7d4bcd8\n"});
        tools.respond("docker", {"info"}, {"Server Version: 27.0.3\n"});
        tools.respond("docker", {"system", "df"},
                      {"TYPE TOTAL ACTIVE SIZE RECLAIMABLE\nImages 4 1 2.5GB 1.5GB (60%)\n"
                       "Build Cache 9 0 512MB 512MB\n"});
        tools.respond("docker", {"buildx", "version"}, {"github.com/docker/buildx v0.12.1\n"});
    }

    FakeContainerTools tools;
    // This flag exists for the side effect of its initialiser. Members are initialised in
    // declaration order: tools first, then the wrapped adjustEnvironment, and only then slice
    // through makeSlice(), so the three must not be reordered. base is a copy of the earlier
    // adjustment, which keeps it running and stops the new one from calling itself.
    bool usesFakeTools = [this] {
        adjustEnvironment = [this, base = adjustEnvironment](ShellViewModel::Environment& env) {
            base(env);
            env.containerCLI = std::make_shared<const ContainerRuntimeCLI>(tools.cli());
        };
        return true;
    }();
    DevCleanupSlice& slice = makeSlice();
};

TEST_F(DockerGuidedPreflightFlowTests, RunningContainersAreStoppedAndThePreflightRunsAgain) {
    respondAsARunningDaemon();
    // One container for the first preflight and none for the second, as if the stop in between had
    // worked.
    tools.respondInTurn("docker", runningListing, {{"c1\tweb\tUp 2 hours\n"}, {""}});
    tools.respond("docker", {"ps", "-q"}, {"c1\n"});
    slice.setDevProfileDetections({detectionOf(docker, {"/var/lib/docker"}, 10)});
    slice.setDockerCleanupPreset(DockerCleanupPreset::balanced);
    slice.setDockerIncludeStoppedContainerPrune(true);

    preflightAndWait();
    EXPECT_EQ(blockers(), Lines{"Detected 1 running container. Stop it before guided cleanup."});
    EXPECT_TRUE(
        contains(summary(), "Usage Images: 2.5GB total · reclaimable 1.5GB (60%) · active 1/4."));
    EXPECT_EQ(dockerNextStepAction(slice, localization), (Action{Kind::stopRunningContainers, 1}));
    EXPECT_EQ(dockerGuidedHint(slice, localization),
              "Apply blocked: stop running containers, then click Re-run Preflight.");
    // Has to equal the options set on the slice above, since the insights are compared with it to
    // tell whether the settings have changed since the preflight.
    const DockerCleanupPlanSignature current{DockerCleanupPreset::balanced, true, false};
    const DockerPreflightInsights insights =
        readDockerPreflightInsights(summary(), current, localization);
    EXPECT_EQ(insights.runningContainers, 1);
    EXPECT_FALSE(dockerPreflightSettingsChanged(insights, current, localization));
    // Index 1 is the Build Cache row, whose 512MB comes back from the worded summary line as 512 *
    // MiB.
    ASSERT_EQ(insights.usageEntries.size(), 2U);
    EXPECT_EQ(insights.usageEntries[1].reclaimableBytes, 512 * MiB);

    // Stopping leads to a second preflight without a further call. The old result still holds its
    // blocker, so the wait cannot end on it: empty blockers show that the new result has arrived.
    slice.stopRunningDockerContainers();
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return !slice.isDockerStopInProgress() && slice.devProfilePreflightInProgress().empty() &&
               preflight().blockers.empty();
    }));
    EXPECT_TRUE(contains(tools.calls(), FakeContainerTools::Arguments{"docker", "stop", "c1"}));
    EXPECT_TRUE(contains(summary(), "Running containers: 0"));
    EXPECT_EQ(dockerNextStepAction(slice, localization), (Action{Kind::runDryRun}));
    EXPECT_EQ(dockerGuidedHint(slice, localization),
              "Apply blocked: click Run Dry Run for current Docker mode/settings.");
}

// Every prune goes through the daemon, so a preflight that cannot reach it blocks the apply and
// says how to unblock it, instead of reading as ready to confirm.
TEST_F(DockerGuidedPreflightFlowTests, AnUnreachableDaemonBlocksAndIsReportedInTheSummary) {
    // Commands without a script now fail with code 1 instead of passing. The container listing is
    // one of them, hence its warning below.
    tools.unexpectedCallExitCode = 1;
    tools.respond("docker", {"--version"}, {"Docker version 27.0.3, build 7d4bcd8\n"});
    tools.respond("docker", {"info"},
                  {"", 1,
                   "Cannot connect to the Docker daemon at unix:///var/run/docker.sock. Is the "
                   "docker daemon running?\n"});
    tools.respond("docker", {"system", "df"},
                  {"", 1, "Cannot connect to the Docker daemon at unix:///var/run/docker.sock.\n"});
    slice.setDevProfileDetections({detectionOf(docker, {"/var/lib/docker"}, 10)});

    preflightAndWait();
    const Lines lines = summary();
    EXPECT_TRUE(contains(lines, "Status: Cannot connect to the Docker daemon at "
                                "unix:///var/run/docker.sock. Is the docker daemon running?"));
    EXPECT_TRUE(contains(lines, "Status check returned code 1; runtime likely inactive."));
    EXPECT_TRUE(contains(warnings(), "Dry-run summary command failed (1)."));
    EXPECT_TRUE(contains(warnings(), "Failed to query running containers (1)."));
    // With docker system df failing there are no usage lines to read back, so no entries result.
    EXPECT_EQ(readDockerPreflightInsights(lines, {}, localization).usageEntries.size(), 0U);
    EXPECT_EQ(blockers(), (Lines{"The Docker daemon is not running. Start the Docker service, "
                                 "then click Re-run Preflight."}));
    EXPECT_EQ(slice.devProfileStatusMessages().at(docker),
              "Preflight blocked apply. Resolve blockers and retry.");
    EXPECT_FALSE(slice.canConfirmGuidedApply(docker));
}

TEST_F(DockerGuidedPreflightFlowTests, AMissingCLIBlocksWithItsSuggestedCommands) {
    slice.setDevProfileDetections({detectionOf(docker, {"/home/u/.docker"}, 10)});
    // Nothing is scripted, so docker is not found and, as checked below, no call is recorded.
    preflightAndWait();
    EXPECT_EQ(blockers(),
              Lines{"docker CLI not found in app environment. Install runtime CLI and ensure "
                    "standard path symlink is available (for Docker Desktop: "
                    "/usr/local/bin/docker)."});
    EXPECT_FALSE(preflight().suggestedCommands.empty());
    EXPECT_TRUE(tools.calls().empty());
    EXPECT_FALSE(slice.canConfirmGuidedApply(docker));
    EXPECT_EQ(dockerNextStepAction(slice, localization), (Action{Kind::rerunPreflight}));
    EXPECT_EQ(dockerGuidedHintTint(slice), SystemColor::red);
}

class TranslatedDockerPreflightTests : public DockerGuidedPreflightFlowTests {
protected:
    TranslatedDockerPreflightTests()
        : DockerGuidedPreflightFlowTests(installedLocalizationCatalogue) {}
};

// A preflight run in one language reads in the one chosen after it, and its counts and plan are
// still read from its lines, so the next step stays the one the preflight found.
TEST_F(TranslatedDockerPreflightTests, APreflightReadsInTheLanguageChosenAfterIt) {
    respondAsARunningDaemon();
    tools.respond("docker", runningListing, {"c1\tweb\tUp 2 hours\n"});
    slice.setDevProfileDetections({detectionOf(docker, {"/var/lib/docker"}, 10)});
    slice.setDockerCleanupPreset(DockerCleanupPreset::balanced);
    slice.setDockerIncludeStoppedContainerPrune(true);
    // Set before the run, so the preflight is made while Russian is active. The switch to English
    // further down rewords that same result without a second run.
    localization.applyInterfaceLanguage("ru");
    preflightAndWait();
    EXPECT_EQ(blockers(), Lines{"Найден 1 запущенный контейнер. Остановите его перед пошаговой "
                                "очисткой."});
    EXPECT_TRUE(contains(summary(), "Запущенные контейнеры: 1"));
    EXPECT_EQ(commands().front(), "Режим автоматического применения (Сбалансированный):");
    EXPECT_TRUE(contains(commands(), "Дополнительная ручная очистка:"));
    EXPECT_TRUE(contains(commands(), "docker image prune -f"));

    localization.applyInterfaceLanguage("en");
    EXPECT_EQ(blockers(), Lines{"Detected 1 running container. Stop it before guided cleanup."});
    EXPECT_TRUE(contains(summary(), "Running containers: 1"));
    EXPECT_TRUE(contains(summary(), "Plan mode: Balanced"));
    EXPECT_EQ(commands().front(), "Auto-apply mode (Balanced):");
    EXPECT_TRUE(contains(commands(), "Optional manual cleanup:"));
    // The count of 1 is the one found during the Russian run, now worked out from the English
    // wording.
    EXPECT_EQ(dockerNextStepAction(slice, localization), (Action{Kind::stopRunningContainers, 1}));
}

} // namespace preflightflow
} // namespace
} // namespace kelvane::testing
