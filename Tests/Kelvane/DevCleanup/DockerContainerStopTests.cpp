/*
 * Stops all running Docker containers against a fake docker and checks the outcome shown to the
 * user. stopRunningDockerContainers lists the ids with docker ps -q and issues one docker stop per
 * id; dockerContainerStopOutcome turns that result into a status message, error lines and a flag
 * for rerunning the preflight. Answers must be scripted before stop() is called, since the
 * commands run inside it.
 */
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DockerContainerStop.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::FakeContainerTools;
using Calls = std::vector<FakeContainerTools::Arguments>;

class DockerContainerStopTests : public ::testing::Test {
protected:
    DockerContainerStopOutcome stop() {
        return dockerContainerStopOutcome(stopRunningDockerContainers(tools.cli()), lookup);
    }

    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    FakeContainerTools tools;
};

TEST_F(DockerContainerStopTests, StopsEachContainerInOrderAndNamesTheFailures) {
    // Ids are trimmed and the blank line is skipped, so this listing holds three containers.
    tools.respond("docker", {"ps", "-q"}, {" a1 \n\nb2\nc3\n"});
    tools.respond("docker", {"stop", "b2"}, {"", 1});

    const auto outcome = stop();

    EXPECT_EQ(tools.calls(), (Calls{{"docker", "ps", "-q"},
                                    {"docker", "stop", "a1"},
                                    {"docker", "stop", "b2"},
                                    {"docker", "stop", "c3"}}));
    // b2 fails, yet c3 is still stopped after it, which gives 2 / 3. The failure came without
    // text, so the exit code stands in for it.
    EXPECT_EQ(outcome, (DockerContainerStopOutcome{
                           .statusMessage = "Stopped 2 / 3 containers. Re-running preflight...",
                           .errorMessages = {"Failed to stop b2: docker stop failed (1)."},
                           .rerunsPreflight = true}));
}

TEST_F(DockerContainerStopTests, AllStoppedNoneRunningOrTwelveFailures) {
    // One listing for each of the three stop() calls below, in this order: two containers, none,
    // then the twelve ids f0 to f11.
    tools.respondInTurn(
        "docker", {"ps", "-q"},
        std::vector<testing::FakeToolOutcome>{{"a1\nb2\n"}, {""}, {[] {
                                                  std::string ids;
                                                  for (int i = 0; i < 12; ++i)
                                                      ids += "f" + std::to_string(i) + "\n";
                                                  return ids;
                                              }()}});
    for (int i = 0; i < 12; ++i)
        tools.respond("docker", {"stop", "f" + std::to_string(i)},
                      {"", 1, "Error response from daemon: f" + std::to_string(i) + "\nstack"});

    EXPECT_EQ(stop(), (DockerContainerStopOutcome{
                          "Stopped 2 containers. Re-running preflight...", {}, true}));
    EXPECT_EQ(stop(), (DockerContainerStopOutcome{"No running Docker containers.", {}, true}));

    const auto failed = stop();
    EXPECT_EQ(failed.statusMessage, "Stopped 0 / 12 containers. Re-running preflight...");
    // All twelve stops failed, but only the first eight error lines are kept, f0 to f7, while the
    // status still counts 12. The tool's second line, stack, is dropped.
    ASSERT_EQ(failed.errorMessages.size(), 8U);
    EXPECT_EQ(failed.errorMessages.front(), "Failed to stop f0: Error response from daemon: f0");
    EXPECT_EQ(failed.errorMessages.back(), "Failed to stop f7: Error response from daemon: f7");
}

TEST_F(DockerContainerStopTests, AFailedListingEndsWithoutAPreflight) {
    EXPECT_EQ(stop(),
              (DockerContainerStopOutcome{
                  "Failed to stop containers: docker not found", {"docker not found"}, false}));

    tools.respond("docker", {"ps", "-q"}, {"", 1});
    EXPECT_EQ(stop(), (DockerContainerStopOutcome{
                          "Failed to stop containers: Unable to list running Docker containers.",
                          {"Unable to list running Docker containers."},
                          false}));
    // Two stops were tried, but only the second reached docker: a missing tool leaves no recorded
    // call, and a failed listing is followed by no docker stop.
    EXPECT_EQ(tools.calls().size(), 1U);
    EXPECT_EQ(dockerContainerStopInProgressStatus(lookup), "Stopping running Docker containers...");
}

} // namespace
} // namespace kelvane
