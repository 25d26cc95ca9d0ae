#pragma once

#include "Kelvane/Core/Records/DevProfileGuidedReviewItem.h"
#include "Kelvane/Onboarding/OnboardingCoachMark.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kelvane {

class LocalizationLookup;

/// Skip, then Next when another tip follows or Done for the last one, then Close.
OnboardingCoachMarkActionSet makeCoachMarkActionSet(bool anotherTipFollows,
                                                    LocalizationLookup& lookup);

/// The Home scanning line; an estimate below 1 counts as none. Counts are grouped and the
/// size written by the shared byte-count formatter, in the interface locale.
std::string scanningStatusMessage(std::int64_t scannedItems,
                                  std::optional<std::int64_t> estimatedItems,
                                  std::int64_t discoveredBytes, LocalizationLookup& lookup);

/// The scan radar's label: a whole percent for a finite fraction (capped at 100, negatives as
/// 0, halves away from zero), else "LIVE" while active or "READY".
std::string progressLabel(bool isActive, std::optional<double> progressFraction,
                          LocalizationLookup& lookup);

/// The items of one simulator runtime in the guided review.
struct CoreSimulatorReviewGroup {
    std::string id;
    std::string title;
    std::vector<DevProfileGuidedReviewItem> items;
};

/// One group per runtime, its items in review order; the groups in no defined order.
std::vector<CoreSimulatorReviewGroup> runtimeReviewGroups(
    const std::map<std::string, std::vector<DevProfileGuidedReviewItem>>& itemsByRuntime,
    std::string_view localeIdentifier);

} // namespace kelvane
