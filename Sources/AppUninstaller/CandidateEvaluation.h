#pragma once

#include "AppUninstaller/AppInventoryContext.h"
#include "AppUninstaller/CandidateSeed.h"
#include "AppUninstaller/InstalledAppDescriptor.h"
#include "AppUninstaller/InventoryPathSizeCache.h"
#include "AppUninstaller/PathAccess.h"
#include "AppUninstaller/UninstallCandidate.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kelvane {

/// One evaluated seed, with what the plan's timing lines report.
struct PlanCandidateEvaluationResult {
    /// None when the path does not exist.
    std::optional<UninstallCandidate> candidate;
    /// Standardised.
    std::string path;
    UninstallCandidateCategory category = UninstallCandidateCategory::appBundle;
    double elapsedMs = 0;
    /// 0 when the path is missing or unreadable.
    std::int64_t bytes = 0;
    PermissionAccessStatus accessStatus = PermissionAccessStatus::missing;
    /// "knownBundleSize", "missing", "unreadable", or the case name of the cache's source.
    std::string sizeSourceDescription;
    std::string matchReason;
};

/// How an evaluation sizes a path through the cache.
enum class PathSizeReading {
    /// What the cache or its store knows, else measured: for lists of many applications.
    cached,
    /// Measured now, the cache learning the result: for the plan the user reviews and removes.
    afresh,
};

/// What an evaluation needs of the engine.
struct CandidateEvaluator {
    PathSizeStrategy pathSizeStrategy;
    PathAccessEvaluator accessEvaluator = evaluateAccessStatus;
    PathSizeReading sizeReading = PathSizeReading::cached;

    /// Standardises the seed's path, judges its access (a protected bundle is blocked, never
    /// missing; a readable bundle is accessible whatever else the check says), sizes it through
    /// `cache` when there is one, as `sizeReading` says (a bundle with a known size above 0 takes
    /// that size; an unreadable path is 0), gives it a risk and clamps its confidence to 0…1. Reads
    /// only the bundle identifier of `app`; the context matters only for group containers. Never
    /// throws.
    PlanCandidateEvaluationResult evaluate(const CandidateSeed& seed, std::int64_t knownBundleSize,
                                           InventoryPathSizeCache* cache,
                                           const InstalledAppDescriptor& app,
                                           const AppInventoryContext* context) const;
};

/// Whether a group container may hold other applications' data: true without a team identifier
/// or without a context; false when the context knows no other container of its team; otherwise
/// true when a container of the team belongs to neither the identifier nor its last piece.
bool isSharedGroupContainer(const std::string& path, const std::optional<std::string>& bundleID,
                            const AppInventoryContext* context);

} // namespace kelvane
