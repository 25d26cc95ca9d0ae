#pragma once

#include <string>
#include <vector>

namespace kelvane {

/// The granted folders an uninstaller task opened for its paths, each list sorted ascending:
/// those configured in the registry, those covering the task's paths, and those whose access
/// started.
struct AppUninstallScopedAccessRoots {
    std::vector<std::string> configured;
    std::vector<std::string> requested;
    std::vector<std::string> started;

    friend bool operator==(const AppUninstallScopedAccessRoots&,
                           const AppUninstallScopedAccessRoots&) = default;
};

} // namespace kelvane
