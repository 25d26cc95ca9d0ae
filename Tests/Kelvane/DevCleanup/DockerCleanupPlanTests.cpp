/*
 * Checks which docker prune commands follow from a mode, two flags and the presence of Buildx,
 * then applies such plans against a fake docker that answers from a script and records its calls.
 * A test scripts the answers first, applies, and then reads both the CleanupResult and the
 * recorded calls, since the order of commands matters too. Balanced and aggressive runs first ask
 * docker ps -q and end there if containers are running or the listing fails. Freed space is the
 * drop in reclaimable bytes between a docker system df before the prunes and one after them.
 */
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DockerCleanupPlan.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::FakeContainerTools;
using testing::FakeToolOutcome;
using testing::MiB;
using Calls = std::vector<FakeContainerTools::Arguments>;
using enum DockerCleanupPreset;

// Yields a header and a single Build Cache row, so the reclaimable total is exactly the number
// passed in. The tests expect MB to be read as binary: 300MB counts as 300 * MiB.
std::string buildCacheSystemDF(int buildCacheMiB) {
    return "TYPE TOTAL ACTIVE SIZE RECLAIMABLE\nBuild Cache 3 0 " + std::to_string(buildCacheMiB) +
           "MB " + std::to_string(buildCacheMiB) + "MB\n";
}

std::vector<std::string> labels(const std::vector<DockerCleanupCommand>& commands) {
    std::vector<std::string> result;
    for (const auto& command : commands)
        result.push_back(command.label);
    return result;
}

// The calls that prune, in order.
Calls prunes(const Calls& calls) {
    Calls result;
    // A recorded call starts with the tool name, so the verb sits at index 2, as in docker, image,
    // prune. The size check comes first because a shorter call has no such element.
    for (const auto& call : calls)
        if (call.size() > 2 && call[2] == "prune")
            result.push_back(call);
    return result;
}

// The first argument tells whether Buildx is present; the options are the mode, the
// stopped-container flag and the volume flag. Comparing whole commands pins labels, arguments and
// order together.
TEST(DockerCleanupPlanTests, PlanFollowsTheModeTheFlagsAndBuildx) {
    EXPECT_EQ(dockerCleanupCommands(true, {conservative, false, false}),
              (std::vector<DockerCleanupCommand>{
                  {"Prune Buildx cache (conservative)",
                   {"buildx", "prune", "-f", "--filter", "until=240h"}},
                  {"Prune unused networks (conservative)",
                   {"network", "prune", "-f", "--filter", "until=240h"}},
              }));
    // Conservative never prunes stopped containers.
    EXPECT_EQ(dockerCleanupCommands(true, {conservative, true, false}),
              dockerCleanupCommands(true, {conservative, false, false}));
    // Even in aggressive mode the stopped-container prune keeps its 240h limit (10 days of 24
    // hours), whereas the network prune loses its filter. Without Buildx the cache is pruned
    // through docker builder.
    EXPECT_EQ(dockerCleanupCommands(false, {aggressive, true, true}),
              (std::vector<DockerCleanupCommand>{
                  {"Prune stopped containers older than 10 days",
                   {"container", "prune", "-f", "--filter", "until=240h"}},
                  {"Prune all unused images (aggressive)", {"image", "prune", "-f", "-a"}},
                  {"Prune builder cache (aggressive)", {"builder", "prune", "-f", "-a"}},
                  {"Prune unused volumes", {"volume", "prune", "-f"}},
                  {"Prune unused networks", {"network", "prune", "-f"}},
              }));
    EXPECT_EQ(labels(dockerCleanupCommands(false, {balanced, false, false})),
              (std::vector<std::string>{"Prune dangling images (balanced)",
                                        "Prune builder cache (balanced)",
                                        "Prune unused networks (balanced)"}));
    // Index 1 is the cache step, as the image prune comes first when no containers are pruned.
    // Buildx gets the long --all where docker builder gets -a.
    EXPECT_EQ(dockerCleanupCommands(true, {aggressive, false, false})[1].arguments,
              (std::vector<std::string>{"buildx", "prune", "-f", "--all"}));
}

class DockerApplyTests : public ::testing::Test {
protected:
    CleanupResult apply(const DockerCleanupPlanSignature& options) {
        return applyDockerCleanup(tools.cli(), options);
    }

    // GoogleTest builds a new fixture for each test, so scripts and recorded calls start out
    // empty. With nothing scripted, the fake behaves as if docker were not installed.
    FakeContainerTools tools;
};

TEST_F(DockerApplyTests, RunningContainersBlockBeforeAnythingIsPruned) {
    tools.respond("docker", {"ps", "-q"}, {"a1\nb2\n"});

    const auto result = apply({balanced, true, false});

    // The gate itself counts as the one attempted item. No estimate is made before it, so the byte
    // count stays 0.
    EXPECT_EQ(result.attemptedItemsCount, 1);
    EXPECT_EQ(result.successfulItemsCount, 0);
    EXPECT_EQ(result.estimatedFreedBytes, 0);
    EXPECT_EQ(result.itemErrors,
              (std::vector<CleanupItemError>{
                  {"docker ps", CleanupErrorReason::resourceBusy,
                   "Detected 2 running containers. Stop them before apply.", std::nullopt}}));
    EXPECT_EQ(tools.calls(), (Calls{{"docker", "ps", "-q"}}));
}

// The refusal is kept in English, and each screen words it in its language with the count's
// plural form and grouping.
TEST(DockerApplyRefusalTests, TheRunningContainerRefusalReadsInTheInterfaceLanguage) {
    // Each case holds the language, the number of containers, the English message kept in the
    // result and the line shown. 1234 exercises grouping (1,234 in English, 1.234 in German),
    // while 22 and 25 take different Russian plural forms.
    const struct {
        std::string language;
        int running;
        std::string english;
        std::string shown;
    } cases[] = {
        {"de", 1, "Detected 1 running container. Stop it before apply.",
         "1 laufender Container erkannt. Stoppen Sie ihn vor dem Ausführen."},
        {"de", 1234, "Detected 1,234 running containers. Stop them before apply.",
         "1.234 laufende Container erkannt. Stoppen Sie sie vor dem Ausführen."},
        {"ru", 22, "Detected 22 running containers. Stop them before apply.",
         "Найдено 22 запущенных контейнера. Остановите их перед применением."},
        {"ru", 25, "Detected 25 running containers. Stop them before apply.",
         "Найдено 25 запущенных контейнеров. Остановите их перед применением."},
        {"ja", 3, "Detected 3 running containers. Stop them before apply.",
         "実行中のコンテナが 3 個あります。適用する前に停止してください。"},
    };
    // itemErrorLine can reword only messages that match one of the sentences handed to it.
    constexpr ItemErrorSentence sentences[] = {dockerRunningCheckFailedSentence,
                                               dockerContainersRunningSentence};
    for (const auto& example : cases) {
        std::string listing;
        for (int index = 0; index < example.running; ++index)
            listing += "c" + std::to_string(index) + "\n";
        FakeContainerTools running;
        running.respond("docker", {"ps", "-q"}, {listing});
        LocalizationLookup lookup("en_US");
        lookup.applyInterfaceLanguage(example.language);

        // The apply gets no lookup, so its message cannot depend on the interface language. at(0)
        // throws if no refusal was recorded.
        const std::string message =
            applyDockerCleanup(running.cli(), {balanced, true, false}).itemErrors.at(0).message;

        EXPECT_EQ(message, example.english);
        EXPECT_EQ(itemErrorLine(message, lookup, sentences), example.shown) << example.language;
    }
    LocalizationLookup german("en_US");
    german.applyInterfaceLanguage("de");
    // The beginning fits a known sentence but the ending does not. A message has to match as a
    // whole, otherwise it is shown unchanged.
    EXPECT_EQ(itemErrorLine("Detected 2 running containers. Stop them later.", german, sentences),
              "Detected 2 running containers. Stop them later.");
    EXPECT_EQ(itemErrorLine(dockerRunningCheckFailedSentence.english, german, sentences),
              "Laufende Container konnten vor dem Ausführen nicht geprüft werden.");
}

TEST_F(DockerApplyTests, AFailedGateListingBlocksToo) {
    // An empty listing with exit code 1 must not be read as zero running containers.
    tools.respond("docker", {"ps", "-q"}, {"", 1, "daemon down"});

    const auto result = apply({aggressive, true, true});

    EXPECT_EQ(result.itemErrors,
              (std::vector<CleanupItemError>{{"docker ps", CleanupErrorReason::unknown,
                                              "Failed to verify running containers before apply.",
                                              std::nullopt}}));
    EXPECT_EQ(tools.calls().size(), 1U);
}

TEST_F(DockerApplyTests, ConservativeRunsThePlanEvenWithContainersRunning) {
    // This answer would block a balanced run; here it is not even asked for, as the call list
    // below shows.
    tools.respond("docker", {"ps", "-q"}, {"a1\n"});
    tools.respondInTurn("docker", {"system", "df"},
                        std::vector<testing::FakeToolOutcome>{{buildCacheSystemDF(300)},
                                                              {buildCacheSystemDF(100)}});

    const auto result = apply({conservative, true, false});

    // Buildx is probed after the first measurement. The probe has no script and passes with the
    // fake's default exit code, which selects docker buildx over docker builder.
    EXPECT_EQ(tools.calls(), (Calls{
                                 {"docker", "system", "df"},
                                 {"docker", "buildx", "version"},
                                 {"docker", "buildx", "prune", "-f", "--filter", "until=240h"},
                                 {"docker", "network", "prune", "-f", "--filter", "until=240h"},
                                 {"docker", "system", "df"},
                             }));
    EXPECT_EQ(result.attemptedItemsCount, 2);
    EXPECT_EQ(result.successfulItemsCount, 2);
    EXPECT_EQ(result.successfulPaths,
              (std::vector<std::string>{"docker buildx prune -f --filter until=240h",
                                        "docker network prune -f --filter until=240h"}));
    // The estimate is the first measurement, 300 MiB; the freed amount is the drop to the second,
    // 300 - 100 = 200 MiB.
    EXPECT_EQ(result.estimatedFreedBytes, 300 * MiB);
    EXPECT_EQ(result.successfulFreedBytes, 200 * MiB);
    EXPECT_TRUE(result.itemErrors.empty());
    EXPECT_TRUE(result.undoRecords.empty());
}

TEST_F(DockerApplyTests, AFailingPruneIsReportedAndTheRestStillRuns) {
    tools.respond("docker", {"ps", "-q"}, {""});
    tools.respond("docker", {"buildx", "version"}, {"", 1});
    // This prune fails without any text, so it is reported by its label and exit code. The image
    // prune below fails with text, of which only the first line is kept.
    tools.respond("docker", {"volume", "prune", "-f"}, {"", 1});
    tools.respond("docker", {"image", "prune", "-f"}, {"", 1, "Error: image is in use\nmore"});
    // More reclaimable afterwards than before: nothing counts as freed, never less.
    tools.respondInTurn("docker", {"system", "df"},
                        std::vector<testing::FakeToolOutcome>{{buildCacheSystemDF(100)},
                                                              {buildCacheSystemDF(150)}});

    const auto result = apply({balanced, true, true});

    EXPECT_EQ(prunes(tools.calls()),
              (Calls{{"docker", "container", "prune", "-f", "--filter", "until=240h"},
                     {"docker", "image", "prune", "-f"},
                     {"docker", "builder", "prune", "-f", "--filter", "until=240h"},
                     {"docker", "volume", "prune", "-f"},
                     {"docker", "network", "prune", "-f", "--filter", "until=240h"}}));
    EXPECT_EQ(result.attemptedItemsCount, 5);
    EXPECT_EQ(result.successfulItemsCount, 3);
    EXPECT_EQ(result.itemErrors,
              (std::vector<CleanupItemError>{{"docker image prune -f", CleanupErrorReason::unknown,
                                              "Error: image is in use", std::nullopt},
                                             {"docker volume prune -f", CleanupErrorReason::unknown,
                                              "Prune unused volumes failed (1).", std::nullopt}}));
    EXPECT_EQ(result.estimatedFreedBytes, 100 * MiB);
    // The plain difference would be 100 - 150 = -50 MiB; it is held at 0.
    EXPECT_EQ(result.successfulFreedBytes, 0);
}

TEST_F(DockerApplyTests, WithoutDockerEveryPruneFailsWithTheNotFoundText) {
    // Nothing is scripted, so docker is missing. Conservative mode has no gate to end the run
    // early, and both steps are reported one by one.
    const auto result = apply({conservative, false, false});

    EXPECT_EQ(result.attemptedItemsCount, 2);
    EXPECT_EQ(result.successfulItemsCount, 0);
    EXPECT_EQ(messagesOf(result.itemErrors),
              (std::vector<std::string>{"docker not found", "docker not found"}));
    // Without docker the Buildx probe cannot succeed either, so the path names docker builder.
    EXPECT_EQ(result.itemErrors[0].path, "docker builder prune -f --filter until=240h");
}

} // namespace
} // namespace kelvane
