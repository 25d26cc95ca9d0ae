#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kelvane {

/// The identity of the running application, so its own data is never taken for a leftover.
struct HostApplicationIdentity {
    std::optional<std::string> bundleID;
    std::optional<std::string> displayName;
    /// Distinct, non-empty, in ascending byte order.
    std::vector<std::string> names;

    friend bool operator==(const HostApplicationIdentity&,
                           const HostApplicationIdentity&) = default;

    /// From the raw values (each trimmed here): the display name wins over the bundle name,
    /// which wins over a non-empty process name. None when there is neither an identifier nor
    /// a name.
    static std::optional<HostApplicationIdentity>
    make(const std::optional<std::string>& bundleID, const std::optional<std::string>& displayName,
         const std::optional<std::string>& bundleName,
         const std::optional<std::string>& bundleFileName, const std::string& processName);

    /// This program's: its identifier and name are compiled in; the process name is the
    /// kernel's ("/proc/self/comm").
    static std::optional<HostApplicationIdentity> current();
};

} // namespace kelvane
