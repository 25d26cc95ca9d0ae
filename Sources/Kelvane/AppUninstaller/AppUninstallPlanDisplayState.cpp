/*
 * Holds the decisions about what the uninstaller's columns show, as functions of their arguments
 * without any state of their own. Where several conditions hold at once, the order of the tests
 * sets the priority.
 */
#include "Kelvane/AppUninstaller/AppUninstallPlanDisplayState.h"

namespace kelvane {

// With A's plan cached, B selected and a build running in installed-app mode, the result is A's
// plan marked as retained. If A itself is being rebuilt, the ids match and nothing is shown. A
// current plan wins over both.
AppUninstallPlanDisplayState appUninstallPlanDisplayState(const AppUninstallPlanDisplayInputs& in) {
    if (in.currentPlan)
        return {in.currentPlan, false};
    const bool rebuildsForAnotherApp =
        in.mode == AppUninstallTargetMode::installedApp && in.isPlanBuilding && in.cachedPlan &&
        in.selectedInstalledAppID && *in.selectedInstalledAppID != in.cachedPlan->app.bundlePath;
    if (rebuildsForAnotherApp)
        return {in.cachedPlan, true};
    return {};
}

std::optional<AppUninstallPlan> syncedCachedDisplayPlan(const AppUninstallPlanDisplayInputs& in) {
    if (in.currentPlan)
        return in.currentPlan;
    // Asks the display function instead of repeating its conditions, so the cache cannot drop a
    // plan that is still on screen.
    if (appUninstallPlanDisplayState(in).retainsPreviousPlanDuringSelectionRebuild)
        return in.cachedPlan;
    return std::nullopt;
}

bool hasInventoryContent(const AppUninstallInventoryActivity& a) {
    if (a.mode == AppUninstallTargetMode::removedAppLeftovers)
        return a.hasFilteredRemovedPlans || a.hasRemovedRefreshDate || a.isRemovedRefreshing;
    return a.hasInstalledApps || a.hasSelectedInstalledApp || a.hasInstalledRefreshDate ||
           a.isInstalledRefreshing || a.isLoadingSizes;
}

AppUninstallIntroSlot appUninstallIntroSlot(AppUninstallerLayoutClass layoutClass,
                                            bool hasVisiblePlan, bool isIntroDismissed,
                                            bool hasActivity) {
    if (hasVisiblePlan)
        return AppUninstallIntroSlot::none;
    // Inventory content rules out the full introduction even if it was not dismissed. Layouts
    // other than spacious get the card in either case.
    const bool wantsFull = !isIntroDismissed && !hasActivity;
    if (wantsFull && layoutClass == AppUninstallerLayoutClass::spacious)
        return AppUninstallIntroSlot::fullIntroduction;
    return AppUninstallIntroSlot::refresherCard;
}

AppUninstallPlanColumnContent appUninstallPlanColumnContent(bool hasCompletion, bool hasVisiblePlan,
                                                            bool isPlanBuilding) {
    if (hasCompletion)
        return AppUninstallPlanColumnContent::completion;
    if (hasVisiblePlan)
        return AppUninstallPlanColumnContent::plan;
    if (isPlanBuilding)
        return AppUninstallPlanColumnContent::building;
    return AppUninstallPlanColumnContent::empty;
}

// Access readiness is the one condition that suppresses when false; a default situation therefore
// lets the tip through.
bool isReviewPlanTipSuppressed(const AppUninstallTipSituation& s) {
    return s.hasPendingApplyAction || s.isPlanBuilding || s.isAccessRefreshing ||
           s.isDryRunRunning || s.isApplyRunning || s.hasDisplayedPermissionPlan ||
           !s.isAccessReady || s.hasDeniedApplicationBundle || s.hasPartialSuccess ||
           s.showsCompletion;
}

} // namespace kelvane
