/*
 * Pins the exact docker commands suggested to the user and the command-line profiles of three
 * container runtimes. The suggestions are built from buildx availability, whether containers are
 * running, and the cleanup settings, then worded through a lookup: first what automatic cleanup
 * runs, then what is left to do by hand. The Docker profile reuses that same builder with default
 * settings, so a change to the commands reaches it as well.
 */
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/DevContainerCLIProfileSpec.h"
#include "Kelvane/DevCleanupSlice/DockerSuggestedCommands.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using Lines = std::vector<std::string>;
using enum DockerCleanupPreset;

class DockerSuggestedCommandsTests : public ::testing::Test {
protected:
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
};

TEST_F(DockerSuggestedCommandsTests, ListTheAutomaticPlanThenTheManualCommands) {
    // The options hold the preset, the stopped container prune flag and the volume prune flag, in
    // that order.
    struct Case {
        bool buildx;
        bool running;
        DockerCleanupPlanSignature options;
        Lines expected;
    };
    // Running containers add the list and stop commands only in the Balanced row, where container
    // prune is part of the automatic plan; Conservative and the Aggressive row without container
    // prune skip them. Volume prune moves to the manual part when its flag is off. Aggressive
    // drops the 240h filter from images, build cache and networks but keeps it for containers. The
    // flag for clearing the whole build cache also differs: "-a" for builder, "--all" for buildx.
    const Case cases[] = {
        {false,
         true,
         {conservative, true, false},
         {"Auto-apply mode (Conservative):", "docker system df",
          R"(docker builder prune -f --filter "until=240h")",
          R"(docker network prune -f --filter "until=240h")",
          "Optional manual cleanup:", R"(docker container prune -f --filter "until=240h")",
          "docker image prune -f", "docker volume prune -f", "docker system prune -a --volumes"}},
        {true,
         true,
         {balanced, true, true},
         {"Auto-apply mode (Balanced):",
          R"(docker ps --format "table {{.ID}}\t{{.Names}}\t{{.Status}}")",
          "docker stop $(docker ps -q)", "docker system df",
          R"(docker container prune -f --filter "until=240h")", "docker image prune -f",
          R"(docker buildx prune -f --filter "until=240h")",
          R"(docker network prune -f --filter "until=240h")", "docker volume prune -f",
          "Optional manual cleanup:", R"(docker image prune -a -f --filter "until=240h")",
          "docker system prune -a --volumes"}},
        {false,
         false,
         {aggressive, true, false},
         {"Auto-apply mode (Aggressive):", "docker system df",
          R"(docker container prune -f --filter "until=240h")", "docker image prune -a -f",
          "docker builder prune -f -a", "docker network prune -f", "Optional manual cleanup:",
          "docker volume prune -f", "docker system prune -a --volumes"}},
        {true,
         true,
         {aggressive, false, true},
         {"Auto-apply mode (Aggressive):", "docker system df", "docker image prune -a -f",
          "docker buildx prune -f --all", "docker network prune -f", "docker volume prune -f",
          "Optional manual cleanup:", "docker system prune -a --volumes"}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(
            wordedLines(dockerSuggestedCommands(test.buildx, test.running, test.options), lookup),
            test.expected)
            << rawValue(test.options.preset);
    // The escapes are the two characters a user types, not tabs.
    EXPECT_EQ(
        wordedLines(dockerSuggestedCommands(false, true, {balanced, true, false}), lookup)[1].find(
            '\t'),
        std::string::npos);
}

TEST_F(DockerSuggestedCommandsTests, ProfileSpecsOfTheThreeRuntimesOnly) {
    const auto docker = containerCLIProfileSpec(DevProfileID::dockerData);
    ASSERT_TRUE(docker);
    EXPECT_EQ(docker->cli, "docker");
    EXPECT_EQ(docker->statusArguments, Lines{"info"});
    EXPECT_EQ(docker->dryRunArguments, (Lines{"system", "df"}));
    // The profile is fixed data that knows nothing of the machine, so it assumes no buildx, no
    // running containers and default options.
    EXPECT_EQ(docker->suggestedCommands, dockerSuggestedCommands(false, false, {}));
    EXPECT_TRUE(docker->runningMarkers.empty());
    EXPECT_TRUE(docker->inactiveMarkers.empty());

    const auto podman = containerCLIProfileSpec(DevProfileID::podmanData);
    ASSERT_TRUE(podman);
    EXPECT_EQ(podman->statusArguments, (Lines{"machine", "list", "--format", "json"}));
    // The JSON marker is listed with and without a space after the colon, so either formatting of
    // the status output can match as plain text.
    EXPECT_EQ(podman->runningMarkers,
              (Lines{R"("running":true)", R"("running": true)", "currently running"}));
    EXPECT_EQ(containerCLIProfileSpec(DevProfileID::colimaData)->inactiveMarkers,
              (Lines{"status: stopped", "not running"}));

    // Walks all the enum's cases, so a newly added profile is expected to have no runtime spec
    // until it is named here.
    for (const auto& [id, name] : RawEnumTraits<DevProfileID>::cases) {
        const bool isRuntime = id == DevProfileID::dockerData || id == DevProfileID::colimaData ||
                               id == DevProfileID::podmanData;
        EXPECT_EQ(containerCLIProfileSpec(id).has_value(), isRuntime) << name;
    }
}

} // namespace
} // namespace kelvane
