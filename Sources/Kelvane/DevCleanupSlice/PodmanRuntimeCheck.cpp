/*
 * Runs one podman listing through the given tool runner and turns its non-empty output lines into
 * a yes or no answer.
 */
#include "Kelvane/DevCleanupSlice/PodmanRuntimeCheck.h"

#include "Kelvane/Core/LocalizationLookup.h"
#include "Kelvane/DevCleanupSlice/ContainerRuntimeCLI.h"

namespace kelvane {

namespace {

constexpr double podmanListingTimeLimit = 6;

} // namespace

std::optional<std::string> podmanRunningContainersBlocker(const ContainerRuntimeCLI& cli,
                                                          LocalizationLookup& lookup) {
    const auto listing = cli.runCLI("podman", {"ps", "-q"}, podmanListingTimeLimit);
    // With -q each running container is one ID line, so blank output means that nothing runs.
    if (listing.exitCode != 0 || nonEmptyLineCount(listing.stdout) == 0)
        return std::nullopt;
    return lookup.localizedString(
        "dev_cleanup.preflight.blocker.runtime_active",
        "Runtime appears active. Stop containers/machine before cleanup.");
}

} // namespace kelvane
