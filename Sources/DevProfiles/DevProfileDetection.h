#pragma once

#include "DevProfiles/DevProfile.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane {

/// What a refresh found of one profile.
struct DevProfileDetection {
    DevProfile profile;
    /// The profile's paths with "~" replaced by the home path, those that exist, in the
    /// profile's order.
    std::vector<std::string> existingPaths;
    /// Allocated bytes of the existing paths; 0 until measured.
    std::int64_t estimatedBytes = 0;

    friend bool operator==(const DevProfileDetection&, const DevProfileDetection&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"profile", &DevProfileDetection::profile},
            Field{"existingPaths", &DevProfileDetection::existingPaths},
            Field{"estimatedBytes", &DevProfileDetection::estimatedBytes},
        };
    }
};

} // namespace kelvane
