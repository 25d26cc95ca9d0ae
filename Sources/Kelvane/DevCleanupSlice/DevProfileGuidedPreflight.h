#pragma once

#include "DevProfiles/DevProfileID.h"
#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "Kelvane/DevCleanupSlice/PreflightLine.h"
#include "Support/Date.h"

#include <string>
#include <vector>

namespace kelvane {

/// The last guided preflight of a caution or dangerous profile. Its lines are kept as recipes and
/// worded where they are shown.
struct DevProfileGuidedPreflight {
    DevProfileID profileID = DevProfileID::xcodeDerivedData;
    Date checkedAt;
    PreflightLines summaryLines;
    PreflightLines warnings;
    /// Any blocker forbids the cleanup.
    PreflightLines blockers;
    /// Commands shown to the user, with their headings.
    PreflightLines suggestedCommands;
    std::vector<DevProfileGuidedReviewItem> reviewItems;

    friend bool operator==(const DevProfileGuidedPreflight&,
                           const DevProfileGuidedPreflight&) = default;
};

} // namespace kelvane
