#pragma once

#include "AppUninstaller/UninstallCandidateCategory.h"
#include "DevProfiles/PermissionAccessStatus.h"
#include "DomainModels/RiskLevel.h"
#include "Support/RecordFields.h"

#include <cstdint>
#include <string>

namespace kelvane {

/// One path proposed for removal; its identity is its path.
struct UninstallCandidate {
    std::string path;
    UninstallCandidateCategory category = UninstallCandidateCategory::appBundle;
    RiskLevel risk = RiskLevel::safe;
    /// How sure the match is, from 0 to 1.
    double confidence = 0;
    std::int64_t estimatedBytes = 0;
    PermissionAccessStatus accessStatus = PermissionAccessStatus::accessible;
    /// Shown to the user as the reason the path was matched.
    std::string matchReason;

    const std::string& id() const { return path; }

    friend bool operator==(const UninstallCandidate&, const UninstallCandidate&) = default;

    static constexpr auto fields() {
        return std::tuple{
            Field{"path", &UninstallCandidate::path},
            Field{"category", &UninstallCandidate::category},
            Field{"risk", &UninstallCandidate::risk},
            Field{"confidence", &UninstallCandidate::confidence},
            Field{"estimatedBytes", &UninstallCandidate::estimatedBytes},
            Field{"accessStatus", &UninstallCandidate::accessStatus},
            Field{"matchReason", &UninstallCandidate::matchReason},
        };
    }
};

} // namespace kelvane
