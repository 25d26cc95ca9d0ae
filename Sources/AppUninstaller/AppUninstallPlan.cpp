/*
 * Sums and counts the candidates of an uninstall plan, computing each figure afresh from the list
 * on every call.
 */
#include "AppUninstaller/AppUninstallPlan.h"

#include <algorithm>
#include <limits>

namespace kelvane {

std::int64_t AppUninstallPlan::totalEstimatedBytes() const {
    // The qualification is needed because the member's own name hides the free function.
    return kelvane::totalEstimatedBytes(candidates);
}

std::int64_t totalEstimatedBytes(const std::vector<UninstallCandidate>& candidates) {
    constexpr std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    std::int64_t total = 0;
    for (const UninstallCandidate& candidate : candidates) {
        const std::int64_t bytes = std::max<std::int64_t>(candidate.estimatedBytes, 0);
        // Comparing with the room left avoids signed overflow: at `largest - 5`, a candidate of 10
        // bytes sets the total to `largest`, where it then stays.
        total = bytes > largest - total ? largest : total + bytes;
    }
    return total;
}

int AppUninstallPlan::countOfRisk(RiskLevel risk) const {
    return static_cast<int>(std::count_if(
        candidates.begin(), candidates.end(),
        [risk](const UninstallCandidate& candidate) { return candidate.risk == risk; }));
}

int AppUninstallPlan::safeCandidateCount() const {
    return countOfRisk(RiskLevel::safe);
}

int AppUninstallPlan::cautionCandidateCount() const {
    return countOfRisk(RiskLevel::caution);
}

int AppUninstallPlan::dangerousCandidateCount() const {
    return countOfRisk(RiskLevel::dangerous);
}

} // namespace kelvane
