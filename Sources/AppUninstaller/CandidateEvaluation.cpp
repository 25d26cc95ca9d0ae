/*
 * Turns a proposed leftover path into a candidate with an access status, size, risk and
 * confidence. Access is settled first, because a missing path ends the evaluation there and an
 * unreadable one is not measured; then a size source is picked, and risk is judged from the
 * category or the confidence. The evaluator keeps no results itself: sizes carry over between
 * calls through the cache the caller passes in.
 */
#include "AppUninstaller/CandidateEvaluation.h"

#include "AppUninstaller/NameKeys.h"
#include "Support/Date.h"
#include "Support/Paths.h"
#include "Support/Unicode.h"

#include <algorithm>
#include <cmath>

namespace kelvane {

namespace {

using Category = UninstallCandidateCategory;

// Both limits are inclusive: 0.9 is safe, 0.6 is caution, 0.59 is dangerous. NaN fails both
// comparisons and so ends up dangerous.
RiskLevel riskByConfidence(double confidence) {
    if (confidence >= 0.9)
        return RiskLevel::safe;
    if (confidence >= 0.6)
        return RiskLevel::caution;
    return RiskLevel::dangerous;
}

RiskLevel riskOf(const CandidateSeed& seed, const InstalledAppDescriptor& app,
                 const AppInventoryContext* context) {
    switch (seed.category) {
    case Category::appBundle:
        return isSIPProtectedPath(seed.path) ? RiskLevel::dangerous : RiskLevel::safe;
    case Category::containers:
        return RiskLevel::caution;
    case Category::groupContainers:
        return isSharedGroupContainer(seed.path, app.bundleID, context) ? RiskLevel::caution
                                                                        : RiskLevel::safe;
    default:
        return riskByConfidence(seed.confidence);
    }
}

double clampedConfidence(double confidence) {
    // NaN needs its own test, since it fails `< 0` and std::min would hand it back. 1.3 becomes 1,
    // and -0.2 becomes 0.
    if (std::isnan(confidence) || confidence < 0)
        return 0;
    return std::min(confidence, 1.0);
}

double millisecondsSince(Date start) {
    return (Date::now().secondsSinceReferenceDate() - start.secondsSinceReferenceDate()) * 1000;
}

} // namespace

PlanCandidateEvaluationResult
CandidateEvaluator::evaluate(const CandidateSeed& seed, std::int64_t knownBundleSize,
                             InventoryPathSizeCache* cache, const InstalledAppDescriptor& app,
                             const AppInventoryContext* context) const {
    const Date start = Date::now();
    PlanCandidateEvaluationResult result;
    result.path = standardizedFilePath(seed.path);
    result.category = seed.category;
    PathAccessEvaluation access = accessEvaluator(result.path);
    const bool isBundle = seed.category == Category::appBundle;
    // This test precedes the one for missing paths, so a protected bundle goes on to become a
    // blocked candidate even when the access check reports it missing.
    if (isBundle && isSIPProtectedPath(result.path)) {
        access.status = PermissionAccessStatus::blocked;
        access.reason = std::string(AccessReason::systemProtected);
    } else if (isBundle && access.status == PermissionAccessStatus::blocked && access.isReadable) {
        // Clearing the reason also keeps it out of the match reason built below.
        access.status = PermissionAccessStatus::accessible;
        access.reason.reset();
    } else if (access.status == PermissionAccessStatus::missing) {
        result.accessStatus = PermissionAccessStatus::missing;
        result.sizeSourceDescription = "missing";
        result.matchReason = seed.matchReason;
        result.elapsedMs = millisecondsSince(start);
        return result;
    }

    // A known size is taken even when the bundle is unreadable; 0 means unknown and falls through
    // to the other sources.
    if (isBundle && knownBundleSize > 0) {
        result.bytes = knownBundleSize;
        result.sizeSourceDescription = "knownBundleSize";
    } else if (!access.isReadable) {
        result.sizeSourceDescription = "unreadable";
    } else if (cache != nullptr) {
        const InventoryPathSizeResult size = sizeReading == PathSizeReading::afresh
                                                 ? cache->remeasure(result.path, pathSizeStrategy)
                                                 : cache->size(result.path, pathSizeStrategy);
        result.bytes = size.bytes;
        result.sizeSourceDescription = std::string(caseName(size.source));
    } else {
        result.bytes = pathSizeStrategy(result.path);
        result.sizeSourceDescription = "computed";
    }

    result.accessStatus = access.status;
    result.matchReason = access.reason ? seed.matchReason + " " + *access.reason : seed.matchReason;
    // Risk is judged from the unclamped confidence, which gives the same level as the clamped one:
    // 1.3 is safe either way, and -0.2 dangerous.
    result.candidate = UninstallCandidate{result.path,
                                          seed.category,
                                          riskOf(seed, app, context),
                                          clampedConfidence(seed.confidence),
                                          result.bytes,
                                          result.accessStatus,
                                          result.matchReason};
    result.elapsedMs = millisecondsSince(start);
    return result;
}

bool isSharedGroupContainer(const std::string& path, const std::optional<std::string>& bundleID,
                            const AppInventoryContext* context) {
    const auto team = groupContainerTeamIdentifier(lastPathComponent(path));
    if (!team || context == nullptr)
        return true;
    const auto found = context->groupContainerPathsByTeamID.find(*team);
    if (found == context->groupContainerPathsByTeamID.end() || found->second.empty())
        return false;
    const std::vector<std::string>& teamContainers = found->second;
    // Without an identifier no container can be matched to the application, so a second one in the
    // team is enough to call the group shared.
    if (!bundleID || bundleID->empty())
        return teamContainers.size() > 1;
    const std::string ownIdentifier = unicode::lowercased(*bundleID);
    const std::vector<std::string> pieces = NameKeys::pieceList(*bundleID);
    const std::string ownToken =
        pieces.empty() ? std::string() : unicode::lowercased(pieces.back());
    return std::any_of(teamContainers.begin(), teamContainers.end(), [&](const std::string& other) {
        const std::string name = unicode::lowercased(lastPathComponent(other));
        // Both sides are lowercase. With the own token "notes", a name holding "notes" belongs,
        // and one with neither it nor the identifier makes the group shared. An empty token is
        // left out because find would match it in every name.
        const bool belongs = name.find(ownIdentifier) != std::string::npos ||
                             (!ownToken.empty() && name.find(ownToken) != std::string::npos);
        return !belongs;
    });
}

} // namespace kelvane
