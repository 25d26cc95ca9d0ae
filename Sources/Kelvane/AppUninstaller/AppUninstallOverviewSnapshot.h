#pragma once

#include "Kelvane/AppUninstaller/AppInventoryFootprint.h"
#include "Kelvane/AppUninstaller/AppUninstallAccessState.h"
#include "Kelvane/AppUninstaller/AppUninstallCandidatePartition.h"
#include "Kelvane/AppUninstaller/AppUninstallCandidateSections.h"
#include "Kelvane/AppUninstaller/AppUninstallCompletionState.h"
#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "ActionsEngine/CleanupResult.h"
#include "AppUninstaller/AppUninstallPlan.h"
#include "DomainModels/PermissionActionStep.h"
#endif

namespace kelvane {

/// What the plan overview reads of the uninstaller at one moment: the plan on screen and the
/// selection, preview, access and running state around it. Every overview rule is a function of
/// one snapshot, so the hero, the next step and the cards never disagree.
struct AppUninstallOverviewSnapshot {
    AppUninstallPlan plan;
    AppUninstallTargetMode mode = AppUninstallTargetMode::installedApp;
    AppUninstallAccessState accessState = AppUninstallAccessState::idle;
    bool isAccessRefreshing = false;
    bool includesCautionPaths = false;
    /// The last Preview Removal's result, whatever selection it covered.
    std::optional<CleanupResult> preview;
    /// The last preview's paths are exactly the selected candidates' paths.
    bool isSelectionPreviewed = false;
    bool hasSelectedCautionCandidates = false;
    std::int64_t selectedCount = 0;
    /// Negative estimates counted as 0.
    std::int64_t selectedBytes = 0;
    std::int64_t errorMessageCount = 0;
    /// The first step of the permission plan that blocks the current action.
    std::optional<PermissionActionStep> blockingPermissionStep;
    /// The user's real home folder, standardised.
    std::string home;
    bool isDryRunRunning = false;
    bool canRetryMoveToTrash = false;
    std::optional<AppUninstallPartialSuccessState> partialSuccess;
    bool isPlanAppRunning = false;
    bool isPlanSizeBlocked = false;
    std::optional<std::string> deniedApplicationBundlePath;
    /// The inventory's footprint of the plan's application.
    AppInventoryFootprint footprint;

    bool isRemovedMode() const { return mode == AppUninstallTargetMode::removedAppLeftovers; }
    /// A re-check runs, or the user is back from the settings and has not re-checked yet.
    bool isAccessCheckPending() const {
        return isAccessRefreshing || accessState == AppUninstallAccessState::returnedFromSettings;
    }
    /// Review-first files are selected and the last preview did not cover this selection.
    bool hasUnpreviewedCautionSelection() const {
        return hasSelectedCautionCandidates && !isSelectionPreviewed;
    }
    /// The bytes the safe step moves: the selection as last measured, the figure the confirmation
    /// shows. A preview's estimate is not used, since it goes stale when the disk or the
    /// selection changes after it.
    std::int64_t safeStepBytes() const { return std::max<std::int64_t>(selectedBytes, 0); }
    /// Whether the plan has a candidate in `group`, without copying the group.
    bool hasCandidatesIn(AppUninstallCandidateGroup group) const {
        return std::ranges::any_of(plan.candidates, [group](const UninstallCandidate& candidate) {
            return appUninstallCandidateGroup(candidate) == group;
        });
    }
    /// Nothing removable or to review, and something unavailable.
    bool isOnlyUnavailable() const {
        return !hasCandidatesIn(AppUninstallCandidateGroup::removable) &&
               !hasCandidatesIn(AppUninstallCandidateGroup::review) &&
               hasCandidatesIn(AppUninstallCandidateGroup::unavailable);
    }
};

} // namespace kelvane
