#pragma once

#include "DevProfiles/DevProfile.h"

#include <string>
#include <vector>

namespace kelvane {

/// Root discovery of one profile: which of its paths exist.
struct ResolvedProfileSeed {
    /// The profile's position in the catalogue.
    int orderIndex = 0;
    DevProfile profile;
    /// Absolute, in the profile's path order.
    std::vector<std::string> existingPaths;

    friend bool operator==(const ResolvedProfileSeed&, const ResolvedProfileSeed&) = default;
};

} // namespace kelvane
