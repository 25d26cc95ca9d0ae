#pragma once

#include "DevProfiles/DevProfileID.h"
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "Support/Date.h"

#include <string>
#include <vector>

namespace kelvane {

/// The last guided preflight of a caution or dangerous profile.
struct DevProfileGuidedPreflight {
    DevProfileID profileID = DevProfileID::xcodeDerivedData;
    Date checkedAt;
    std::vector<std::string> summaryLines;
    std::vector<std::string> warnings;
    /// Any blocker forbids the cleanup.
    std::vector<std::string> blockers;
    /// Commands shown to the user.
    std::vector<std::string> suggestedCommands;
    std::vector<DevProfileGuidedReviewItem> reviewItems;

    friend bool operator==(const DevProfileGuidedPreflight&,
                           const DevProfileGuidedPreflight&) = default;
};

} // namespace kelvane
