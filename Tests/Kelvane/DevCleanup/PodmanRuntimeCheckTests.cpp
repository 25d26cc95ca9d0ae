/*
 * Checks that container ids printed by podman block the cleanup, while blank output or a failing
 * command does not.
 */
#include "ContainerRuntimeCLIFakeTools.h"
#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/PodmanRuntimeCheck.h"
#include "Kelvane/NoLocalizationTable.h"

#include <gtest/gtest.h>

namespace kelvane {
namespace {

using testing::FakeContainerTools;

TEST(PodmanRuntimeCheckTests, RunningContainersBlockAndNothingElseDoes) {
    LocalizationLookup lookup{"en_US", testing::noLocalizationTable};
    FakeContainerTools tools;
    const std::optional<std::string> blocker =
        "Runtime appears active. Stop containers/machine before cleanup.";

    EXPECT_EQ(podmanRunningContainersBlocker(tools.cli(), lookup), std::nullopt);

    // The answers are used in order: an id between line breaks, blanks alone, then exit code 125
    // with an error text.
    tools.respondInTurn("podman", {"ps", "-q"},
                        {{"\n0f3a9c\n"}, {" \n"}, {"", 125, "cannot connect to podman"}});
    EXPECT_EQ(podmanRunningContainersBlocker(tools.cli(), lookup), blocker);
    EXPECT_EQ(podmanRunningContainersBlocker(tools.cli(), lookup), std::nullopt);
    EXPECT_EQ(podmanRunningContainersBlocker(tools.cli(), lookup), std::nullopt);
    // Four checks leave three recorded calls: the first, made before podman had any answers,
    // recorded none.
    EXPECT_EQ(tools.calls(), (std::vector<FakeContainerTools::Arguments>(
                                 3, FakeContainerTools::Arguments{"podman", "ps", "-q"})));
}

} // namespace
} // namespace kelvane
