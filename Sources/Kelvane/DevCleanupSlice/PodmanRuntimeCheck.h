#pragma once

#include <optional>
#include <string>

namespace kelvane {

class ContainerRuntimeCLI;
class LocalizationLookup;

/// Podman runs on the host here, so its store under the home folder is live while containers
/// run, whatever its machine status says. Lists the running containers with "podman ps -q"
/// (6 seconds at most) and answers the preflight blocker "Runtime appears active. …" when any
/// is listed; none when none is, or when the listing fails. Blocks until the tool ends.
std::optional<std::string> podmanRunningContainersBlocker(const ContainerRuntimeCLI& cli,
                                                          LocalizationLookup& lookup);

} // namespace kelvane
