#pragma once

#include "Support/Date.h"
#include "Support/UUID.h"

#include <optional>
#include <string>

namespace kelvane {

enum class DevCleanupRefreshStage {
    discoveringRoots,
    measuringSizes,
    refiningContainerEstimates,
    finished
};

/// Where a visible profile refresh stands.
struct DevCleanupRefreshProgress {
    UUID requestID;
    DevCleanupRefreshStage stage = DevCleanupRefreshStage::discoveringRoots;
    /// The same in every value of one refresh.
    Date startedAt;
    Date updatedAt;
    /// Units of the current stage: profiles, or 0 or 1 of 1 while refining.
    int completedCount = 0;
    int totalCount = 0;
    int discoveredCount = 0;
    int measuredCount = 0;
    /// The localised title of the profile measured or refined last.
    std::optional<std::string> lastCompletedProfileTitle;
    /// False only in the last value of a finished refresh.
    bool isVisible = true;

    friend bool operator==(const DevCleanupRefreshProgress&,
                           const DevCleanupRefreshProgress&) = default;
};

} // namespace kelvane
