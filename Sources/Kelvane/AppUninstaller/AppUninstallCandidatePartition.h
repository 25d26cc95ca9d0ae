#pragma once

#include <cstdint>
#include <vector>

#ifndef Q_MOC_RUN
#include "AppUninstaller/AppUninstallPlan.h"
#endif

namespace kelvane {

/// The three groups every view of a plan speaks of. Only access and risk decide: the category,
/// the user's exclusions and the caution switch do not move a candidate out of its group.
enum class AppUninstallCandidateGroup { removable, review, unavailable };

/// Accessible and safe is removable, accessible and caution needs review, everything else
/// (dangerous, blocked or missing) is unavailable.
AppUninstallCandidateGroup appUninstallCandidateGroup(const UninstallCandidate& candidate);

/// The plan's candidates of one group, in plan order.
std::vector<UninstallCandidate> candidatesInGroup(const AppUninstallPlan& plan,
                                                  AppUninstallCandidateGroup group);
std::vector<UninstallCandidate> removableCandidates(const AppUninstallPlan& plan);
std::vector<UninstallCandidate> reviewCandidates(const AppUninstallPlan& plan);
std::vector<UninstallCandidate> unavailableCandidates(const AppUninstallPlan& plan);

/// A group's estimates with negative ones counted as 0.
std::int64_t removableBytes(const AppUninstallPlan& plan);
std::int64_t reviewBytes(const AppUninstallPlan& plan);
std::int64_t unavailableBytes(const AppUninstallPlan& plan);

/// The unavailable candidates still on the disk (blocked or dangerous). One found missing is
/// gone: it has no size left to be unknown and no access to ask for.
int stillPresentUnavailableCount(const AppUninstallPlan& plan);

} // namespace kelvane
