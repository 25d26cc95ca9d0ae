#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"

#include <string>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// The status of a review group's header: "3 archives · 1.2 GB", counting the group's items of
/// its main kind and summing the bytes of all of them; "2 items · 5 KB" when it holds none of that
/// kind. In the interface language.
std::string archiveGroupSummary(const std::vector<DevProfileGuidedReviewItem>& items,
                                LocalizationLookup& lookup);
std::string coreSimulatorGroupSummary(const std::vector<DevProfileGuidedReviewItem>& items,
                                      LocalizationLookup& lookup);
std::string deviceSupportGroupSummary(const std::vector<DevProfileGuidedReviewItem>& items,
                                      LocalizationLookup& lookup);

} // namespace kelvane
