#pragma once

#include "AppUninstaller/AppUninstallPlan.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kelvane::testing {

/// The home folder of the user whose applications the uninstall tests look at.
inline const std::string uninstallUserHome = "/home/ada";

/// A candidate in the user's Library folder, by its name there.
inline UninstallCandidate
libraryCandidate(const std::string& name, RiskLevel risk, std::int64_t bytes = 1000,
                 PermissionAccessStatus access = PermissionAccessStatus::accessible,
                 UninstallCandidateCategory category = UninstallCandidateCategory::caches) {
    UninstallCandidate c;
    c.path = uninstallUserHome + "/Library/" + name;
    c.category = category;
    c.risk = risk;
    c.estimatedBytes = bytes;
    c.accessStatus = access;
    return c;
}

/// Tool's plan holding `candidates`, its bundle sized at `bundleSize`.
inline AppUninstallPlan toolPlanOf(std::vector<UninstallCandidate> candidates,
                                   std::int64_t bundleSize = 0) {
    AppUninstallPlan plan;
    plan.app.displayName = "Tool";
    plan.app.bundlePath = uninstallUserHome + "/Applications/Tool.app";
    plan.app.bundleSizeBytes = bundleSize;
    plan.candidates = std::move(candidates);
    return plan;
}

} // namespace kelvane::testing
