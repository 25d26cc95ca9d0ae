/*
 * Maps a profile ID to the fixed command data for its container runtime: a status query, a dry-run
 * query, the commands to show and the texts that tell running from stopped. The switch builds a
 * fresh value on each call and keeps no state. Docker's command list comes from
 * dockerSuggestedCommands, while the other two are spelled out here.
 */
#include "Kelvane/DevCleanupSlice/DevContainerCLIProfileSpec.h"

#include "Kelvane/DevCleanupSlice/DockerSuggestedCommands.h"

namespace kelvane {

std::optional<DevContainerCLIProfileSpec> containerCLIProfileSpec(DevProfileID profile) {
    switch (profile) {
    case DevProfileID::dockerData:
        // Both marker lists are empty, so no text in Docker's status output can mark it as running
        // or stopped.
        return DevContainerCLIProfileSpec{
            .cli = "docker",
            .statusArguments = {"info"},
            .dryRunArguments = {"system", "df"},
            .suggestedCommands = dockerSuggestedCommands(false, false, {}),
            .runningMarkers = {},
            .inactiveMarkers = {},
        };
    case DevProfileID::colimaData:
        return DevContainerCLIProfileSpec{
            .cli = "colima",
            .statusArguments = {"status"},
            .dryRunArguments = {"list"},
            .suggestedCommands = {"colima list", "colima stop", "colima delete --force"},
            .runningMarkers = {"status: running", "is running"},
            .inactiveMarkers = {"status: stopped", "not running"},
        };
    case DevProfileID::podmanData:
        // The JSON markers come with and without a space after the colon because they are matched
        // as plain text, not parsed.
        return DevContainerCLIProfileSpec{
            .cli = "podman",
            .statusArguments = {"machine", "list", "--format", "json"},
            .dryRunArguments = {"system", "df"},
            .suggestedCommands = {"podman system df", "podman machine stop",
                                  "podman system prune -a --volumes"},
            .runningMarkers = {R"("running":true)", R"("running": true)", "currently running"},
            .inactiveMarkers = {R"("running":false)", R"("running": false)", "currently stopped"},
        };
    default:
        return std::nullopt;
    }
}

} // namespace kelvane
