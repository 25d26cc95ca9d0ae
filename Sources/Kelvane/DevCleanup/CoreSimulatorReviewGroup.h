#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The simulator devices of one runtime, or the additional CoreSimulator data.
struct CoreSimulatorReviewGroup {
    /// "runtime-<runtime name>" or "support".
    std::string id;
    std::string title;
    /// Larger first, equal sizes by title.
    std::vector<DevProfileGuidedReviewItem> items;

    friend bool operator==(const CoreSimulatorReviewGroup&,
                           const CoreSimulatorReviewGroup&) = default;
};

/// One group per runtime of the device bundles (a blank runtime name groups under "Simulator
/// devices"), the larger total first, then the support folders' group "Additional CoreSimulator
/// data" when there are any. Items of other kinds are in no group.
std::vector<CoreSimulatorReviewGroup>
coreSimulatorReviewGroups(const std::vector<DevProfileGuidedReviewItem>& items,
                          LocalizationLookup& lookup);

} // namespace kelvane
