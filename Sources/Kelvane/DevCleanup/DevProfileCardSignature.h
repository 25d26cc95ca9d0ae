#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include "DevProfiles/DevProfileDetection.h"
#include "Kelvane/DevCleanupSlice/DevProfileReadinessState.h"
#endif

namespace kelvane {

class DevCleanupSlice;

/// Everything one profile card shows, reduced to flags, counts and short texts: a card is drawn
/// again exactly when its signature changes.
struct DevProfileCardSignature {
    /// The counts of the profile's last dry run.
    struct DryRunDigest {
        bool isPresent = false;
        std::int64_t attemptedCount = 0;
        std::int64_t successfulCount = 0;
        std::int64_t estimatedFreedBytes = 0;
        std::int64_t errorCount = 0;

        friend bool operator==(const DryRunDigest&, const DryRunDigest&) = default;
    };

    /// The counts of the profile's last guided preflight; its check time makes a repeated
    /// preflight a change.
    struct PreflightDigest {
        bool isPresent = false;
        double checkedAtEpoch = 0;
        std::int64_t summaryCount = 0;
        std::int64_t warningCount = 0;
        std::int64_t blockerCount = 0;
        std::int64_t reviewItemCount = 0;
        bool canProceed = false;

        friend bool operator==(const PreflightDigest&, const PreflightDigest&) = default;
    };

    DevProfileDetection detection;
    bool isExpanded = false;
    /// Ready when the slice has no state for the profile.
    DevProfileReadinessState readinessState = DevProfileReadinessState::ready;
    std::string statusMessage;
    /// Empty without a hint.
    std::string guidedHint;
    bool isDryRunRunning = false;
    bool isApplyRunning = false;
    bool isPreflightRunning = false;
    bool isDockerStopInProgress = false;
    /// A container runtime whose command-line tool or daemon was missing at the last estimate.
    bool isRuntimeMissing = false;
    std::string dockerPresetRaw;
    bool dockerIncludeStoppedContainerPrune = false;
    bool dockerIncludeVolumePrune = false;
    /// The first three error messages.
    std::vector<std::string> errorMessagesPreview;
    std::set<std::string> selectedReviewPaths;
    bool canStartGuidedApply = false;
    bool canConfirmGuidedApply = false;
    bool canApplySafe = false;
    bool requiresFreshDryRun = false;
    DryRunDigest dryRun;
    PreflightDigest guidedPreflight;

    friend bool operator==(const DevProfileCardSignature&,
                           const DevProfileCardSignature&) = default;

    DevProfileID id() const { return detection.profile.id; }
    bool isReady() const { return readinessState == DevProfileReadinessState::ready; }
    /// A failed estimate lets only the preflight of a missing runtime start: its blockers say
    /// what to install or start.
    bool keepsPreflightWhileUnready() const {
        return readinessState == DevProfileReadinessState::failedEstimate && isRuntimeMissing;
    }
    bool isDocker() const { return id() == DevProfileID::dockerData; }
};

DevProfileCardSignature makeCardSignature(const DevCleanupSlice& slice,
                                          const DevProfileDetection& detection, bool isExpanded);

} // namespace kelvane
