#pragma once

#include "Kelvane/AppUninstaller/AppUninstallTargetMode.h"
#include "Kelvane/AppUninstaller/AppUninstallerLayoutClass.h"

#include <optional>
#include <string>

#ifndef Q_MOC_RUN
#include "AppUninstaller/AppUninstallPlan.h"
#endif

namespace kelvane {

/// The plan the plan column draws. While another application's plan builds, the last plan stays
/// on screen, disabled, so the column does not go blank.
struct AppUninstallPlanDisplayState {
    std::optional<AppUninstallPlan> visiblePlan;
    bool retainsPreviousPlanDuringSelectionRebuild = false;
};

/// What the display state is computed from.
struct AppUninstallPlanDisplayInputs {
    const std::optional<AppUninstallPlan>& currentPlan;
    const std::optional<AppUninstallPlan>& cachedPlan;
    AppUninstallTargetMode mode;
    bool isPlanBuilding;
    const std::optional<std::string>& selectedInstalledAppID;
};

AppUninstallPlanDisplayState appUninstallPlanDisplayState(const AppUninstallPlanDisplayInputs& in);

/// The cache after a change: the current plan when there is one, else kept only while it is
/// the retained plan, else none.
std::optional<AppUninstallPlan> syncedCachedDisplayPlan(const AppUninstallPlanDisplayInputs& in);

/// Whether the inventory column has anything to show, judged for the current mode only.
struct AppUninstallInventoryActivity {
    AppUninstallTargetMode mode = AppUninstallTargetMode::installedApp;
    bool hasFilteredRemovedPlans = false;
    bool hasRemovedRefreshDate = false;
    bool isRemovedRefreshing = false;
    bool hasInstalledApps = false;
    bool hasSelectedInstalledApp = false;
    bool hasInstalledRefreshDate = false;
    bool isInstalledRefreshing = false;
    bool isLoadingSizes = false;
};

bool hasInventoryContent(const AppUninstallInventoryActivity& activity);

/// What the introduction slot above the inventory holds.
enum class AppUninstallIntroSlot { none, fullIntroduction, refresherCard };

AppUninstallIntroSlot appUninstallIntroSlot(AppUninstallerLayoutClass layoutClass,
                                            bool hasVisiblePlan, bool isIntroDismissed,
                                            bool hasActivity);

/// What the plan column shows, the first that applies.
enum class AppUninstallPlanColumnContent { completion, plan, building, empty };

AppUninstallPlanColumnContent appUninstallPlanColumnContent(bool hasCompletion, bool hasVisiblePlan,
                                                            bool isPlanBuilding);

/// The review-plan tip stays hidden while anything asks for the user's attention first.
struct AppUninstallTipSituation {
    bool hasPendingApplyAction = false;
    bool isPlanBuilding = false;
    bool isAccessRefreshing = false;
    bool isDryRunRunning = false;
    bool isApplyRunning = false;
    bool hasDisplayedPermissionPlan = false;
    bool isAccessReady = true;
    bool hasDeniedApplicationBundle = false;
    bool hasPartialSuccess = false;
    /// The completion panel, with its Undo, stands where the tip would point.
    bool showsCompletion = false;
};

bool isReviewPlanTipSuppressed(const AppUninstallTipSituation& situation);

} // namespace kelvane
