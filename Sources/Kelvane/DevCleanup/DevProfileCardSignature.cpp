#include "Kelvane/DevCleanup/DevProfileCardSignature.h"

#include "Kelvane/DevCleanupSlice/DevCleanupSlice.h"

#include <algorithm>

namespace kelvane {

namespace {

constexpr std::size_t previewedErrorCount = 3;

DevProfileCardSignature::DryRunDigest dryRunDigest(const std::optional<CleanupResult>& result) {
    if (!result)
        return {};
    return {true, result->attemptedItemsCount, result->successfulItemsCount,
            result->estimatedFreedBytes, static_cast<std::int64_t>(result->itemErrors.size())};
}

DevProfileCardSignature::PreflightDigest preflightDigest(const DevCleanupSlice& slice,
                                                         DevProfileID id) {
    const auto found = slice.devProfileGuidedPreflight().find(id);
    if (found == slice.devProfileGuidedPreflight().end())
        return {};
    const DevProfileGuidedPreflight& preflight = found->second;
    return {true,
            preflight.checkedAt.secondsSince1970(),
            static_cast<std::int64_t>(preflight.summaryLines.size()),
            static_cast<std::int64_t>(preflight.warnings.size()),
            static_cast<std::int64_t>(preflight.blockers.size()),
            static_cast<std::int64_t>(preflight.reviewItems.size()),
            preflight.blockers.empty()};
}

template <typename Map>
auto entryOr(const Map& map, DevProfileID id, typename Map::mapped_type fallback) {
    const auto found = map.find(id);
    return found == map.end() ? fallback : found->second;
}

} // namespace

DevProfileCardSignature makeCardSignature(const DevCleanupSlice& slice,
                                          const DevProfileDetection& detection, bool isExpanded) {
    const DevProfileID id = detection.profile.id;
    DevProfileCardSignature signature;
    signature.detection = detection;
    signature.isExpanded = isExpanded;
    signature.readinessState =
        entryOr(slice.devProfileReadinessStates(), id, DevProfileReadinessState::ready);
    signature.statusMessage = slice.devProfileStatusText(id);
    signature.guidedHint = slice.guidedApplyHint(id).value_or("");
    signature.isDryRunRunning = slice.devProfileDryRunInProgress().contains(id);
    signature.isApplyRunning = slice.devProfileApplyInProgress().contains(id);
    signature.isPreflightRunning = slice.devProfilePreflightInProgress().contains(id);
    signature.isDockerStopInProgress = slice.isDockerStopInProgress();
    signature.isRuntimeMissing = slice.devProfilesWithoutRuntime().contains(id);
    signature.dockerPresetRaw = std::string(rawValue(slice.dockerCleanupPreset()));
    signature.dockerIncludeStoppedContainerPrune = slice.dockerIncludeStoppedContainerPrune();
    signature.dockerIncludeVolumePrune = slice.dockerIncludeVolumePrune();
    std::vector<std::string> errors = entryOr(slice.devProfileErrorMessages(), id, {});
    errors.resize(std::min(errors.size(), previewedErrorCount));
    signature.errorMessagesPreview = std::move(errors);
    signature.selectedReviewPaths = entryOr(slice.devProfileSelectedPaths(), id, {});
    signature.canStartGuidedApply = slice.canStartGuidedApply(id);
    signature.canConfirmGuidedApply = slice.canConfirmGuidedApply(id);
    signature.canApplySafe = slice.canApplySafe(id);
    signature.requiresFreshDryRun = slice.requiresFreshDryRun(id);
    signature.dryRun = dryRunDigest(slice.devProfileDryRunResult(id));
    signature.guidedPreflight = preflightDigest(slice, id);
    return signature;
}

} // namespace kelvane
