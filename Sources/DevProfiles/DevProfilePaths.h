#pragma once

#include "Support/Environment.h"

#include <string>
#include <string_view>

namespace kelvane {

/// Where the catalogue's path templates lie for one home. A leading "~" is the home; "~/.cache/…"
/// and "~/.local/share/…" are the XDG cache and data folders, which follow XDG_CACHE_HOME and
/// XDG_DATA_HOME when those are set, since the tools keep their caches there.
class DevProfilePaths {
public:
    DevProfilePaths(std::string homePath, const EnvironmentLookup& environment);

    std::string expanded(std::string_view pathTemplate) const;

private:
    std::string homePath_;
    std::string cacheHome_;
    std::string dataHome_;
};

} // namespace kelvane
