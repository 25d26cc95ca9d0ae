/*
 * Sorts the candidates of an uninstall plan into three groups and derives lists, byte totals and a
 * count from them. One function decides the group from access status and risk, and the rest go
 * through it, so each candidate falls into exactly one group and the lists and totals agree.
 */
#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"

#include <algorithm>
#include <iterator>

namespace kelvane {

AppUninstallCandidateGroup appUninstallCandidateGroup(const UninstallCandidate& candidate) {
    // Access is decided before risk: a candidate of safe risk that is missing is unavailable, not
    // removable.
    if (candidate.accessStatus != PermissionAccessStatus::accessible)
        return AppUninstallCandidateGroup::unavailable;
    switch (candidate.risk) {
    case RiskLevel::safe:
        return AppUninstallCandidateGroup::removable;
    case RiskLevel::caution:
        return AppUninstallCandidateGroup::review;
    // Dangerous candidates leave the switch and share the final return with inaccessible ones, so
    // unavailable does not always mean that access failed.
    case RiskLevel::dangerous:
        break;
    }
    return AppUninstallCandidateGroup::unavailable;
}

std::vector<UninstallCandidate> candidatesInGroup(const AppUninstallPlan& plan,
                                                  AppUninstallCandidateGroup group) {
    // Holds copies in the plan's order; the plan itself is left unchanged.
    std::vector<UninstallCandidate> result;
    std::ranges::copy_if(plan.candidates, std::back_inserter(result),
                         [group](const UninstallCandidate& candidate) {
                             return appUninstallCandidateGroup(candidate) == group;
                         });
    return result;
}

std::vector<UninstallCandidate> removableCandidates(const AppUninstallPlan& plan) {
    return candidatesInGroup(plan, AppUninstallCandidateGroup::removable);
}

std::vector<UninstallCandidate> reviewCandidates(const AppUninstallPlan& plan) {
    return candidatesInGroup(plan, AppUninstallCandidateGroup::review);
}

std::vector<UninstallCandidate> unavailableCandidates(const AppUninstallPlan& plan) {
    return candidatesInGroup(plan, AppUninstallCandidateGroup::unavailable);
}

std::int64_t removableBytes(const AppUninstallPlan& plan) {
    return totalEstimatedBytes(removableCandidates(plan));
}

std::int64_t reviewBytes(const AppUninstallPlan& plan) {
    return totalEstimatedBytes(reviewCandidates(plan));
}

std::int64_t unavailableBytes(const AppUninstallPlan& plan) {
    return totalEstimatedBytes(unavailableCandidates(plan));
}

// Missing candidates belong to the unavailable group but are left out here. With one missing
// candidate and one accessible but dangerous, unavailableCandidates returns two and this returns
// 1.
int stillPresentUnavailableCount(const AppUninstallPlan& plan) {
    return static_cast<int>(
        std::ranges::count_if(plan.candidates, [](const UninstallCandidate& candidate) {
            return appUninstallCandidateGroup(candidate) ==
                       AppUninstallCandidateGroup::unavailable &&
                   candidate.accessStatus != PermissionAccessStatus::missing;
        }));
}

} // namespace kelvane
