#pragma once

#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/UninstallCandidate.h"
#include "Support/Date.h"

#include <cstdint>
#include <vector>

namespace kelvane {

/// What removing one application would take. It only proposes paths.
struct AppUninstallPlan {
    /// For an application that is gone, a descriptor made up by the plan builder.
    InstalledAppDescriptor app;
    /// In the order the plan builder leaves them.
    std::vector<UninstallCandidate> candidates;
    Date generatedAt;

    /// Negative estimates count as 0; a sum beyond the 64-bit range stops at its largest value.
    std::int64_t totalEstimatedBytes() const;
    int safeCandidateCount() const;
    int cautionCandidateCount() const;
    int dangerousCandidateCount() const;

    friend bool operator==(const AppUninstallPlan&, const AppUninstallPlan&) = default;

private:
    int countOfRisk(RiskLevel risk) const;
};

/// The candidates' estimates summed as `AppUninstallPlan::totalEstimatedBytes` sums them.
std::int64_t totalEstimatedBytes(const std::vector<UninstallCandidate>& candidates);

} // namespace kelvane
