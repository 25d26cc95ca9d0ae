#pragma once

#include "DevProfiles/DevProfileDetection.h"
#include "DevProfiles/DevProfileRefreshPhase.h"

#include <variant>
#include <vector>

namespace kelvane {

/// One event of a profile refresh. Read the case with std::get_if on `value`.
struct DevProfileRefreshEvent {
    struct PhaseStarted {
        DevProfileRefreshPhase phase = DevProfileRefreshPhase::discoveringRoots;
        int totalCount = 0;
        friend bool operator==(const PhaseStarted&, const PhaseStarted&) = default;
    };
    struct PhaseProgress {
        DevProfileRefreshPhase phase = DevProfileRefreshPhase::discoveringRoots;
        int completedCount = 0;
        int totalCount = 0;
        friend bool operator==(const PhaseProgress&, const PhaseProgress&) = default;
    };
    /// A profile with at least one existing path; its bytes are still 0.
    struct ProfileDiscovered {
        DevProfileDetection detection;
        int discoveredCount = 0;
        /// The catalogue count.
        int totalCount = 0;
        friend bool operator==(const ProfileDiscovered&, const ProfileDiscovered&) = default;
    };
    struct ProfileSized {
        DevProfileDetection detection;
        int completedCount = 0;
        /// The number of discovered profiles.
        int totalCount = 0;
        friend bool operator==(const ProfileSized&, const ProfileSized&) = default;
    };
    struct PhaseFinished {
        DevProfileRefreshPhase phase = DevProfileRefreshPhase::discoveringRoots;
        int completedCount = 0;
        int totalCount = 0;
        friend bool operator==(const PhaseFinished&, const PhaseFinished&) = default;
    };
    /// Every catalogue profile, in catalogue order.
    struct Finished {
        std::vector<DevProfileDetection> detections;
        friend bool operator==(const Finished&, const Finished&) = default;
    };

    std::variant<PhaseStarted, PhaseProgress, ProfileDiscovered, ProfileSized, PhaseFinished,
                 Finished>
        value;

    friend bool operator==(const DevProfileRefreshEvent&, const DevProfileRefreshEvent&) = default;
};

} // namespace kelvane
